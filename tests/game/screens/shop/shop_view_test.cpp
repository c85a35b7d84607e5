/*
 * Tests the reward track screen against a four-level table that is written before the game loads,
 * so the expected prizes and fills follow from kTrack. A test first edits the live save, then
 * calls open(), because the screen builds its rows and bar from the save when it starts. After
 * that it acts through the buttons or the view's methods and reads the result from the save and
 * from objects looked up by path. Claims and experience are also read back from the save file with
 * RefreshData.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../../support/game_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsNetworks.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"
#include "game/screens/ShopView.h"

namespace {

// A short track: level 1 needs 12 experience and has both prizes (animals 2 and 1), level 2 needs
// 20 and has no free prize, level 3 has both again, level 4 is the top.
constexpr const char* kTrack = R"({
  "1": {"Exp": 12, "Free": 1, "Permit": 2},
  "2": {"Exp": 20, "Free": 0, "Permit": 3},
  "3": {"Exp": 30, "Free": 4, "Permit": 5},
  "4": {"Exp": 2147483647, "Free": 0, "Permit": 6}
})";

class ShopViewTest : public GameFixture {
 protected:
  void SetUp() override {
    // The table has to be in place before load, so that the game starts with this track instead of
    // the shipped one.
    content.write("Config/Permit.json", kTrack);
    load("Start");
    ASSERT_NE(DataManager::instance, nullptr);
  }
  // A reference to the live save: what a test writes here before open() is what the screen shows.
  // Tests call it afresh each time and keep no reference across RefreshData.
  SaveData& save() { return DataManager::instance->GetData(); }
  // Opens the reward track with the save as it stands and runs its first frame.
  engine::GameObject& open() {
    UIManager::instance->Open(ShopView::kScreen);
    e.step_frame(1.0f / 60);
    engine::GameObject* screen = UIManager::instance->Find(ShopView::kScreen);
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // at(0) throws when no shop screen is open, so call open() first.
  ShopView& view() { return *e.find_components<ShopView>().at(0); }
  // An object of the screen by its path of names from the screen's root.
  engine::GameObject* at(const std::string& path) {
    engine::GameObject* o = UIManager::instance->Find(ShopView::kScreen);
    size_t from = 0;
    while (o && from <= path.size()) {
      size_t to = path.find('/', from);
      // The last name has no slash after it, so it runs to the end of the path. from then becomes
      // size + 1, which ends the loop.
      if (to == std::string::npos) to = path.size();
      const std::string name = path.substr(from, to - from);
      engine::GameObject* next = nullptr;
      for (engine::Transform* c : o->transform().children())
        if (c->game_object().name() == name) next = &c->game_object();
      o = next;
      from = to + 1;
    }
    return o;
  }
  // False both for a hidden object and for one that does not exist, so a false result alone does
  // not prove that the object is there.
  bool shown(const std::string& path) {
    engine::GameObject* o = at(path);
    return o && o->active_in_hierarchy();
  }
  // Ends in a slash so that a child's name can be appended directly.
  std::string row(int level) { return "List/Content/LV" + std::to_string(level) + "/"; }
  // Diamonds paid for an animal already owned: ten times its Level in the Animals table.
  int price(int animal) { return ConfigManager::GetConfigById("Animals", animal).GetInt("Level") * 10; }
  // A claimed prize shows its GetIt mark and has its icon at half opacity; both are required. The
  // icon must exist, since it is read before shown() is asked.
  bool claimed_look(const std::string& icon) {
    auto* image = at(icon)->get<engine::Image>();
    return shown(icon + "/GetIt") && image->color.a == 0.5f;
  }
};

TEST_F(ShopViewTest, ANewSaveCanClaimOnlyTheFirstLevelsPrizes) {
  open();
  EXPECT_TRUE(shown(row(1) + "PermitGet"));
  EXPECT_TRUE(shown(row(1) + "FreeGet"));
  for (int level : {2, 3, 4}) {
    SCOPED_TRACE(level);
    // The path is built without row(), whose closing slash would make at() look for one more child
    // below the row.
    EXPECT_TRUE(shown("List/Content/LV" + std::to_string(level)));
    EXPECT_FALSE(shown(row(level) + "PermitGet"));
    EXPECT_FALSE(shown(row(level) + "FreeGet"));
    EXPECT_EQ(at(row(level) + "Level")->get<engine::Text>()->text, "LV" + std::to_string(level));
  }
  EXPECT_FALSE(shown(row(2) + "FreeIcon")) << "no free prize on level 2";
  EXPECT_TRUE(shown(row(3) + "FreeIcon"));
  // In kTrack the Permit prize of level 1 is animal 2, so the icon must come from that animal's
  // record.
  EXPECT_EQ(at(row(1) + "PermitIcon")->get<engine::Image>()->sprite,
            "Image/Icon/" + ConfigManager::GetConfigById("Animals", 2).GetString("Animal"));
  EXPECT_FALSE(shown("List/Content/ItemBase")) << "the template stays hidden";
}

TEST_F(ShopViewTest, AClaimPaysOnceAndAnOwnedAnimalIsPaidInDiamonds) {
  save().AnimalsDic["1"] = true;  // the free prize of level 1 is owned, the track prize (2) is not
  save().DiamondNum = 5;
  open();
  // The buttons are kept from before the claim, because the test clicks the free one again after
  // it has been hidden.
  engine::Button* free = at(row(1) + "FreeGet")->get<engine::Button>();
  engine::Button* track = at(row(1) + "PermitGet")->get<engine::Button>();
  free->click();
  EXPECT_EQ(save().DiamondNum, 5 + price(1));
  EXPECT_EQ(save().AnimalsDic.size(), 1u) << "an owned animal stays as it was";
  EXPECT_TRUE(save().FreeDic.contains("1"));
  EXPECT_FALSE(shown(row(1) + "FreeGet"));
  EXPECT_TRUE(claimed_look(row(1) + "FreeIcon"));
  EXPECT_TRUE(shown(row(1) + "PermitGet")) << "the other prize of the level is claimed on its own";
  EXPECT_FALSE(claimed_look(row(1) + "PermitIcon"));

  // A repeat claim is tried both ways, through the view and through the hidden button. Neither may
  // pay, so the guard has to be in the claim itself and not just in hiding the button.
  view().GetFree(1);
  free->click();
  EXPECT_EQ(save().DiamondNum, 5 + price(1)) << "paid once";

  track->click();
  EXPECT_TRUE(save().AnimalsDic.contains("2"));
  EXPECT_EQ(save().DiamondNum, 5 + price(1)) << "a new animal is the prize itself";
  EXPECT_TRUE(claimed_look(row(1) + "PermitIcon"));

  // The claims are in the file, and a screen opened afresh offers them no more.
  ASSERT_TRUE(DataManager::instance->RefreshData());
  // These values now come from the reloaded save, so they show that the claims were written and
  // not just held in memory.
  EXPECT_TRUE(save().PermitDic.contains("1"));
  EXPECT_TRUE(save().FreeDic.contains("1"));
  EXPECT_EQ(save().DiamondNum, 5 + price(1));
  UIManager::instance->Close(ShopView::kScreen);
  // A frame runs between closing and opening again, so the checks below look at a newly built
  // screen.
  e.step_frame(1.0f / 60);
  open();
  EXPECT_FALSE(shown(row(1) + "PermitGet"));
  EXPECT_FALSE(shown(row(1) + "FreeGet"));
  EXPECT_TRUE(claimed_look(row(1) + "PermitIcon"));
  EXPECT_TRUE(claimed_look(row(1) + "FreeIcon"));
}

TEST_F(ShopViewTest, LevelsAheadOfTheTrackAndEmptyPrizesCannotBeClaimed) {
  // Three refusals follow: level 3 is ahead of the save's level 2, level 2 has 0 as its free
  // prize, and level 9 is not in the table at all.
  save().PermitLevel = 2;
  open();
  view().GetPermit(3);
  view().GetFree(2);
  view().GetPermit(9);
  EXPECT_TRUE(save().PermitDic.empty());
  EXPECT_TRUE(save().FreeDic.empty());
  // Level 2 itself has been reached, so its track prize is still offered after the refused claims.
  EXPECT_TRUE(shown(row(2) + "PermitGet"));
  EXPECT_FALSE(shown(row(2) + "FreeGet"));
}

TEST_F(ShopViewTest, TheBarShowsTheLevelsAndMarksEveryFourthLevel) {
  struct Case {
    int level, exp;
    float fill, end_scale;
  };
  // The fill is experience over the level's need: 6 / 12 and 15 / 30 both give 0.5. The end label
  // is at full size for level 2 and at 0.66 for level 4, the fourth level.
  const Case cases[] = {{1, 6, 0.5f, 1}, {3, 15, 0.5f, 0.66f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    save().PermitLevel = c.level;
    save().PermitExp = c.exp;
    open();
    EXPECT_FLOAT_EQ(at("Progress/Fill")->get<engine::Image>()->fill(), c.fill);
    EXPECT_EQ(at("Progress/Fill/StartLevel")->get<engine::Text>()->text, "LV" + std::to_string(c.level));
    EXPECT_EQ(at("Progress/Fill/EndLevel")->get<engine::Text>()->text, "LV" + std::to_string(c.level + 1));
    EXPECT_FLOAT_EQ(at("Progress/Fill/EndLevel")->transform().local_scale().x, c.end_scale);
    UIManager::instance->Close(ShopView::kScreen);
    e.step_frame(1.0f / 60);
  }
  // The top of the track has no next level: the bar stands full.
  save().PermitLevel = 4;
  // With no experience a plain ratio would give an empty bar, so a fill of 1 shows that the top
  // level is handled as a case of its own.
  save().PermitExp = 0;
  open();
  EXPECT_FLOAT_EQ(at("Progress/Fill")->get<engine::Image>()->fill(), 1);
  EXPECT_FALSE(shown("Progress/Fill/EndLevel"));
  EXPECT_TRUE(shown("Progress/Complete"));
}

TEST_F(ShopViewTest, ATrackLevelTheTableLacksIsADataError) {
  save().PermitLevel = 9;
  // Open stays outside the try: the error is expected from the screen's first frame, where the
  // save's level is looked up.
  UIManager::instance->Open(ShopView::kScreen);
  try {
    e.step_frame(1.0f / 60);
    FAIL() << "no error";
  } catch (const ConfigError& error) {
    // The message has to name the table, so that whoever edits the data knows where to look.
    EXPECT_NE(std::string(error.what()).find("Permit"), std::string::npos) << error.what();
  }
}

TEST_F(ShopViewTest, AWatchedVideoAddsTenExperienceAndCanRaiseTheLevel) {
  save().PermitExp = 5;
  open();
  step(1.1f);  // the networks have a video
  view().WatchVideo();
  step(3);
  EXPECT_EQ(save().PermitExp, 5) << "nothing until the video has been watched";
  step(5);
  // 5 + 10 = 15 experience; level 1 takes 12 of it, which leaves 3 towards the 20 of level 2.
  EXPECT_EQ(save().PermitLevel, 2);
  EXPECT_EQ(save().PermitExp, 3);
  // The target is set as soon as the experience is paid, while the bar on the screen moves towards
  // it over the next second.
  EXPECT_FLOAT_EQ(view().TargetFill(), 3.0f / 20);
  step(1);
  EXPECT_FLOAT_EQ(at("Progress/Fill")->get<engine::Image>()->fill(), 3.0f / 20) << "counted up by now";
  EXPECT_EQ(at("Progress/Fill/StartLevel")->get<engine::Text>()->text, "LV1")
      << "the labels wait for the next opening";
  ASSERT_TRUE(DataManager::instance->RefreshData());
  EXPECT_EQ(save().PermitLevel, 2);
}

TEST_F(ShopViewTest, NoVideoNoExperience) {
  // Both local sources are made to fail, so there is no other video to fall back on.
  AdsNetworks::Of(e).Local().placement().set_behaviour(adsdk::LocalBehaviour::NotReady);
  AdsNetworks::Of(e).Local().rewarded().set_behaviour(adsdk::LocalBehaviour::Fail);
  open();
  step(1.1f);
  view().WatchVideo();
  // Longer than the 8 seconds in which the watched video of the test above pays out, so a late
  // payment would be caught.
  step(10);
  EXPECT_EQ(save().PermitExp, 0);
  EXPECT_EQ(save().PermitLevel, 1);
}

TEST_F(ShopViewTest, BackShowsTheHomeScreenAgain) {
  UIManager::instance->Open("StartViewUI");
  // The home screen is left open but hidden, the state from which Back has to bring it back.
  UIManager::instance->SetVisiable("StartViewUI", false);
  open();
  view().Back();
  e.step_frame(1.0f / 60);
  EXPECT_FALSE(UIManager::instance->IsOpen(ShopView::kScreen));
  ASSERT_NE(UIManager::instance->Find("StartViewUI"), nullptr);
  EXPECT_TRUE(UIManager::instance->Find("StartViewUI")->active_self());
}

}  // namespace
