// The save record in memory and on disk: first start, diamonds, the reward track, focus, bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../support/game_fixture.h"
#include "engine/data_file.h"
#include "engine/errors.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/UIManager.h"
#include "game/core/save_format.h"

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Heard : engine::Component {
  int language_changes = 0;
  std::vector<std::string> diamonds;
  void Language() { ++language_changes; }
  void Diamond(const std::string& d) { diamonds.push_back(d); }
};

class Saves : public GameFixture {
 protected:
  void start(std::vector<std::string> locales) {
    first_run = true;
    e.set_preferred_locales(std::move(locales));
    EventManager::AddEvent(Events::LanguageChange, &heard, &Heard::Language);
    EventManager::AddEvent(Events::Diamond, &heard, &Heard::Diamond);
    load("Start");
    dm = DataManager::instance;
    ASSERT_NE(dm, nullptr);
  }
  std::string save_path() const { return data_dir + "/SaveData"; }
  SaveData on_disk() const { return decode_save(read_file(save_path())); }
  void write_save(const std::string& bytes) { write_save_at(save_path(), bytes); }
  static void write_save_at(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  Heard& heard = listener<Heard>("heard");
  DataManager* dm = nullptr;
};

TEST_F(Saves, AFirstStartFollowsTheSystemLanguage) {
  struct Case {
    std::vector<std::string> locales;
    LanguageType expected;
  } cases[] = {{{"zh_CN"}, LanguageType::Chinese},
               {{"en_US", "zh-Hant"}, LanguageType::Chinese},
               {{"en_GB"}, LanguageType::English},
               {{}, LanguageType::English}};
  start({"en_US"});
  for (auto& c : cases) {
    std::filesystem::remove_all(data_dir);
    std::filesystem::create_directories(data_dir);
    e.set_preferred_locales(c.locales);
    heard.language_changes = 0;
    EXPECT_FALSE(dm->RefreshData()) << "no stored record";
    EXPECT_EQ(dm->GetData().LanguageType, c.expected);
    EXPECT_EQ(heard.language_changes, 1);
    EXPECT_EQ(on_disk().LanguageType, c.expected);
    EXPECT_EQ(on_disk().DiamondNum, 0);
  }
}

TEST_F(Saves, AFreshRecordHasTheDefaults) {
  start({"en_US"});
  const SaveData& d = dm->GetData();
  EXPECT_EQ(d.PermitLevel, 1);
  EXPECT_EQ(d.PermitExp, 0);
  EXPECT_FLOAT_EQ(d.BgVlu, 1);
  EXPECT_FLOAT_EQ(d.EffectVlu, 1);
  EXPECT_EQ(d.HaveMaxLV, 0);
  // The home scene's preview of the selection starts with it and makes the first animal owned.
  EXPECT_EQ(d.AnimalsDic.size(), 1u);
  EXPECT_TRUE(d.AnimalsDic.count("1"));
}

TEST_F(Saves, SpendingDiamondsAnnouncesAndSavesTheBalance) {
  start({"en_US"});
  dm->DiamondChange(100);
  dm->DiamondChange(-30);
  EXPECT_EQ(dm->GetDiamondNum(), 70);
  EXPECT_EQ(heard.diamonds.back(), "70");
  EXPECT_EQ(on_disk().DiamondNum, 70);
  dm->DiamondChange(-80);
  EXPECT_EQ(heard.diamonds.back(), "-10") << "the balance is not checked here";
}

TEST_F(Saves, TrackExperienceAdvancesSeveralLevelsAndExactAmountsAdvanceOne) {
  content.write("Config/Permit.json", R"({"1": {"Exp": 100, "Free": 0, "Permit": 2},
                                          "2": {"Exp": 150, "Free": 0, "Permit": 3},
                                          "3": {"Exp": 1000, "Free": 0, "Permit": 4}})");
  start({"en_US"});
  dm->GetData().PermitExp = 90;
  dm->AddPermitExp(200);
  EXPECT_EQ(dm->GetData().PermitLevel, 3);
  EXPECT_EQ(dm->GetData().PermitExp, 40);
  EXPECT_EQ(on_disk().PermitLevel, 3);
  dm->GetData().PermitLevel = 1;
  dm->GetData().PermitExp = 0;
  dm->AddPermitExp(100);
  EXPECT_EQ(dm->GetData().PermitLevel, 2);
  EXPECT_EQ(dm->GetData().PermitExp, 0);
}

TEST_F(Saves, AMissingTrackRecordStopsBeforeTheWrite) {
  content.write("Config/Permit.json", R"({"1": {"Exp": 10, "Free": 0, "Permit": 2}})");
  start({"en_US"});
  dm->GetData().PermitLevel = 2;  // a level the table does not hold, as an old save might have
  EXPECT_THROW(dm->AddPermitExp(50), engine::ContentError);
  EXPECT_EQ(on_disk().PermitLevel, 1) << "nothing was written";
}

// Sums stay inside the 32-bit fields: a balance stops at the largest or smallest value, and the track
// stops at its last level with the experience gathered there.
TEST_F(Saves, BalancesAndTrackExperienceStopAtTheEndsOfTheirRange) {
  content.write("Config/Permit.json", R"({"1": {"Exp": 100, "Free": 0, "Permit": 2},
                                          "2": {"Exp": 2147483647, "Free": 0, "Permit": 3}})");
  start({"en_US"});
  struct Case {
    int32_t balance, del;
    const char* after;
  } cases[] = {{2147483647, 1, "2147483647"},
               {2147483000, 2147483647, "2147483647"},
               {-2147483647 - 1, -1, "-2147483648"},
               {100, -30, "70"}};
  for (const Case& c : cases) {
    dm->GetData().DiamondNum = c.balance;
    dm->DiamondChange(c.del);
    EXPECT_EQ(heard.diamonds.back(), c.after);
    EXPECT_EQ(std::to_string(on_disk().DiamondNum), c.after);
  }
  dm->GetData().PermitExp = 2147483600;
  dm->AddPermitExp(2147483647);
  EXPECT_EQ(dm->GetData().PermitLevel, 2);
  EXPECT_EQ(dm->GetData().PermitExp, 2147483647 - 100);
  EXPECT_NO_THROW(dm->AddPermitExp(1000)) << "the top of the track is not passed";
  EXPECT_EQ(dm->GetData().PermitExp, 2147483647);
  EXPECT_EQ(on_disk().PermitLevel, 2);
  EXPECT_EQ(on_disk().PermitExp, 2147483647);
}

// A save that cannot be written is tried again at the next save point; the player is told once.
TEST_F(Saves, AFailedSaveIsTriedAgainAndToldOnce) {
  start({"en_US"});
  dm->DiamondChange(5);
  ASSERT_TRUE(dm->Saving);
  auto* ui = UIManager::instance;
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(ui->IsOpen(DataManager::kNoticeScreen));

  // The folder turns into something no file can be written in (as a full or read-only disk would).
  std::filesystem::remove_all(data_dir);
  write_save_at(data_dir, "in the way");
  dm->DiamondChange(1);
  EXPECT_FALSE(dm->Saving);
  EXPECT_TRUE(ui->IsOpen(DataManager::kNoticeScreen));
  step(10);
  EXPECT_FALSE(ui->IsOpen(DataManager::kNoticeScreen)) << "the notice goes by itself";
  dm->DiamondChange(1);
  EXPECT_FALSE(ui->IsOpen(DataManager::kNoticeScreen)) << "told once";

  std::filesystem::remove(data_dir);
  dm->DiamondChange(1);  // unchanged since the failures, and written all the same
  EXPECT_TRUE(dm->Saving);
  EXPECT_EQ(on_disk().DiamondNum, 8);
}

// A second copy of the game on the same folder plays from its save but never writes there.
TEST_F(Saves, ASecondCopyOnTheSameFolderPlaysWithoutSaving) {
  std::filesystem::create_directories(data_dir);
  write_save(encode_save([] {
    SaveData d;
    d.DiamondNum = 30;
    return d;
  }()));
  engine::DataDirLock other_copy(data_dir);
  ASSERT_TRUE(other_copy.held());
  start({"en_US"});
  EXPECT_EQ(dm->GetDiamondNum(), 30);
  EXPECT_FALSE(dm->Saving);
  EXPECT_TRUE(UIManager::instance->IsOpen(DataManager::kNoticeScreen));
  dm->DiamondChange(12);
  EXPECT_EQ(on_disk().DiamondNum, 30) << "the other copy's file is left alone";
}

// The game's own start hands its writes to the engine's writer thread and still sees them on disk
// after a flush, and a load after a write reads what was written.
TEST_F(Saves, WritesOffTheFramesThreadReachTheDisk) {
  e.set_background_writes(true);
  start({"en_US"});
  for (int i = 0; i < 10; ++i) dm->DiamondChange(3);
  EXPECT_TRUE(dm->RefreshData());
  EXPECT_EQ(dm->GetDiamondNum(), 30);
  e.data_writer().flush();
  EXPECT_EQ(on_disk().DiamondNum, 30);
}

TEST_F(Saves, FocusLossAndGainKeepEverything) {
  start({"en_US"});
  dm->GetData().AnimalsDic["1"] = true;
  dm->GetData().PermitDic["2"] = true;
  dm->GetData().PermitLevel = 4;
  dm->DiamondChange(12);
  e.set_focus(false);
  e.set_focus(true);
  const SaveData& d = DataManager::instance->GetData();
  EXPECT_EQ(d.DiamondNum, 12);
  EXPECT_TRUE(d.AnimalsDic.contains("1"));
  EXPECT_TRUE(d.PermitDic.contains("2"));
  EXPECT_EQ(d.PermitLevel, 4);
}

TEST_F(Saves, AnEmptyFileGivesDefaultsWithoutAskingTheSystem) {
  write_save("");
  start({"en_US"});
  EXPECT_EQ(dm->GetData().LanguageType, LanguageType::Chinese);
  EXPECT_EQ(heard.language_changes, 0);
  EXPECT_GT(read_file(save_path()).size(), 0u);
}

TEST_F(Saves, ADamagedFileIsSetAsideAndTheGameStarts) {
  const std::string garbage = "this is not a save file at all";
  write_save(garbage);
  start({"en_US"});
  EXPECT_EQ(dm->GetDiamondNum(), 0);
  bool kept = false;
  for (auto& entry : std::filesystem::directory_iterator(data_dir))
    if (entry.path().filename() != "SaveData" && read_file(entry.path().string()) == garbage) kept = true;
  EXPECT_TRUE(kept) << "the damaged bytes are kept under another name";
  EXPECT_NO_THROW(on_disk()) << "a readable fresh save took its place";
}

TEST_F(Saves, ADamagedFileFallsBackToTheLastGoodSave) {
  start({"en_US"});
  dm->DiamondChange(40);
  dm->DiamondChange(2);  // the second write keeps the first as the backup
  write_save("garbage");
  EXPECT_TRUE(dm->RefreshData());
  EXPECT_GE(dm->GetDiamondNum(), 40);
}

}  // namespace
