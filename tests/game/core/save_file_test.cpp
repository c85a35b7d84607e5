// The save on disk: atomic replacement, the backup of the last good file, damaged files set aside and
// never overwritten, and a crash just before the rename leaving the old file intact.
#include "game/core/save_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/core/save_format.h"

#include "../../support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = SaveFile::LoadResult::Outcome;

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch_.ok()); }

  std::string at(const std::string& name) const { return scratch_.at(name); }
  static void put(const std::string& path, const std::string& bytes) { ScratchDir::put(path, bytes); }
  static std::string get(const std::string& path) { return ScratchDir::get(path); }

  static SaveData record(int32_t diamonds) {
    SaveData d;
    d.DiamondNum = diamonds;
    d.AnimalsDic["1"] = true;
    return d;
  }

  ScratchDir scratch_;
};

// Stands for the game being killed after the new file is on disk but before it replaces the old one.
class CrashingSaveFile : public SaveFile {
 public:
  using SaveFile::SaveFile;

 protected:
  void before_rename(const std::string&) override { throw std::runtime_error("killed"); }
};

TEST_F(SaveFileTest, MissingSaveGivesAFreshRecordAndCreatesNothing) {
  SaveFile file(scratch_.path());
  EXPECT_EQ(file.path(), at("SaveData"));
  const auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::Missing);
  EXPECT_EQ(r.data, SaveData{});
  EXPECT_TRUE(fs::is_empty(scratch_.path()));
}

TEST_F(SaveFileTest, WritesTheRecordAndKeepsThePreviousOneAsBackup) {
  SaveFile file(scratch_.path());
  file.write(record(10));
  EXPECT_EQ(get(at("SaveData")), encode_save(record(10)));
  EXPECT_FALSE(fs::exists(at("SaveData.bak")));
  file.write(record(20));
  file.write(record(30));
  EXPECT_EQ(get(at("SaveData")), encode_save(record(30)));
  EXPECT_EQ(get(at("SaveData.bak")), encode_save(record(20)));
  EXPECT_FALSE(fs::exists(at("SaveData.tmp")));
  const auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::Loaded);
  EXPECT_EQ(r.data, record(30));
  EXPECT_EQ(r.message, "");
}

TEST_F(SaveFileTest, CrashBeforeTheRenameLeavesTheOldSaveIntact) {
  SaveFile(scratch_.path()).write(record(10));
  CrashingSaveFile crashing(scratch_.path());
  EXPECT_THROW(crashing.write(record(99)), std::runtime_error);
  EXPECT_EQ(get(at("SaveData")), encode_save(record(10)));
  EXPECT_TRUE(fs::exists(at("SaveData.tmp")));  // what the killed write left

  SaveFile file(scratch_.path());
  const auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::Loaded);
  EXPECT_EQ(r.data, record(10));
  EXPECT_FALSE(fs::exists(at("SaveData.tmp")));
}

TEST_F(SaveFileTest, DamagedSaveIsSetAsideAndTheBackupRestored) {
  SaveFile file(scratch_.path());
  file.write(record(10));
  file.write(record(20));
  const std::string garbage = encode_save(record(20)).substr(0, 50);
  put(at("SaveData"), garbage);

  const auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::LoadedBackup);
  EXPECT_EQ(r.data, record(10));
  EXPECT_EQ(r.set_aside_path, at("SaveData.damaged-1"));
  EXPECT_EQ(get(r.set_aside_path), garbage);
  EXPECT_NE(r.message.find("moved to " + r.set_aside_path), std::string::npos) << r.message;
  EXPECT_EQ(get(at("SaveData")), encode_save(record(10)));
  EXPECT_EQ(file.load().outcome, Outcome::Loaded);
}

TEST_F(SaveFileTest, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
  put(at("SaveData.damaged-1"), "first");
  put(at("SaveData"), "second");
  SaveFile file(scratch_.path());
  const auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::Damaged);
  EXPECT_EQ(r.data, SaveData{});
  EXPECT_EQ(r.set_aside_path, at("SaveData.damaged-2"));
  EXPECT_EQ(get(at("SaveData.damaged-1")), "first");
  EXPECT_EQ(get(at("SaveData.damaged-2")), "second");
  EXPECT_FALSE(fs::exists(at("SaveData")));
}

TEST_F(SaveFileTest, DamagedBackupIsSetAsideToo) {
  put(at("SaveData"), "not a save");
  put(at("SaveData.bak"), "nor this");
  SaveFile file(scratch_.path());
  const auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::Damaged);
  EXPECT_EQ(r.backup_set_aside_path, at("SaveData.bak.damaged-1"));
  EXPECT_EQ(get(r.backup_set_aside_path), "nor this");
  EXPECT_NE(r.message.find("the backup is unusable too"), std::string::npos) << r.message;
}

TEST_F(SaveFileTest, EmptyOrMissingSaveFallsBackOnTheBackup) {
  SaveFile file(scratch_.path());
  put(at("SaveData"), "");
  EXPECT_EQ(file.load().outcome, Outcome::Empty);
  file.write(record(10));
  file.write(record(20));
  put(at("SaveData"), "");
  auto r = file.load();
  EXPECT_EQ(r.outcome, Outcome::LoadedBackup);
  EXPECT_EQ(r.data, record(10));
  EXPECT_EQ(r.set_aside_path, "");  // an empty file holds nothing to keep

  fs::remove(at("SaveData"));
  r = file.load();
  EXPECT_EQ(r.outcome, Outcome::LoadedBackup);
  EXPECT_EQ(get(at("SaveData")), encode_save(record(10)));
}

TEST_F(SaveFileTest, WritingOverADamagedSaveSetsItAsideFirst) {
  put(at("SaveData"), "damaged after it was loaded");
  SaveFile file(scratch_.path());
  file.write(record(5));
  EXPECT_EQ(file.last_set_aside_path(), at("SaveData.damaged-1"));
  EXPECT_EQ(get(at("SaveData.damaged-1")), "damaged after it was loaded");
  EXPECT_EQ(get(at("SaveData")), encode_save(record(5)));
  EXPECT_FALSE(fs::exists(at("SaveData.bak")));  // a damaged file is no backup
}

TEST_F(SaveFileTest, OversizedSaveIsDamagedAndNotRead) {
  put(at("SaveData"), std::string(kMaxSaveFileBytes + 1, '\0'));
  const auto r = SaveFile(scratch_.path()).load();
  EXPECT_EQ(r.outcome, Outcome::Damaged);
  EXPECT_NE(r.message.find("larger than any save"), std::string::npos) << r.message;
}

TEST_F(SaveFileTest, CreatesTheFolderAndReportsWhatItCannotWrite) {
  SaveFile nested(at("a/b"), "Other");
  nested.write(record(1));
  EXPECT_EQ(get(at("a/b/Other")), encode_save(record(1)));

  put(at("plain-file"), "x");
  SaveFile blocked(at("plain-file/inside"));
  EXPECT_THROW(blocked.write(record(1)), SaveFileError);
}

}  // namespace
