// The award at a level's end (its payment on record and other levels, the tail, the slow-down) and
// the death screen (its statistics and the revive whose diamond price doubles).
#include <gtest/gtest.h>

#include "../../support/game_fixture.h"
#include "../../support/save_on_disk.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/DataManager.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/screens/AwardView.h"
#include "game/screens/DeathView.h"
#include "game/skills/TailManager.h"
#include "game/world/EffectManager.h"

namespace {

// Plays the end of a run through the real screens and checks the outcome in memory, in the
// screen's text and in the save file. The fixture enters level 1 from the home scene and keeps the
// lead animal's Information; a test then opens the award or death screen and calls its methods
// directly. Time scale, diamond balance and save data are shared by game and screens, so each test
// puts them in place before the screen opens.
class EndOfLevel : public GameFixture {
 protected:
  // The choice of animal and the record are set before LoadLevel, and the step lets the load
  // finish so there is a lead to ask for. A failed assert here keeps the test body from running.
  void SetUp() override {
    load("Start");
    PlayerManager::instance->NowChooseId = 1;
    MainManager::instance->demon = false;
    DataManager::instance->GetData().HaveMaxLV = 1;  // no tutorial card holding the game
    MainManager::instance->LoadLevel("1");
    step(0.1f);
    info = PlayerManager::instance->GetInformation();
    ASSERT_NE(info, nullptr);
  }
  // The draw is forced before Open so the animal that joins the tail is known. One frame then runs
  // so the opened screen has started by the time a test reads it. The result may be null, so
  // callers assert on it.
  AwardView* award(int drawn = 7) {
    e.random().force(drawn);
    UIManager::instance->Open("AwardViewUI");
    engine::GameObject* screen = UIManager::instance->Find("AwardViewUI");
    e.step_frame(1.0f / 60);
    return screen ? screen->get<AwardView>() : nullptr;
  }
  // Also called while the screen is already open, as the first round of the revive test does;
  // opening alone must not raise the price.
  DeathView* death() {
    UIManager::instance->Open("DeathViewUI");
    e.step_frame(1.0f / 60);
    engine::GameObject* screen = UIManager::instance->Find("DeathViewUI");
    return screen ? screen->get<DeathView>() : nullptr;
  }
  // Sets the balance instead of adding to it: with 106 held, give(100) passes -6 to DiamondChange.
  void give(int diamonds) { DataManager::instance->DiamondChange(diamonds - DataManager::instance->GetDiamondNum()); }
  Information* info = nullptr;
};

// lv, have_max and upside_down are the state before the award opens; paid and have_max_after are
// what it must leave behind.
struct AwardCase {
  const char* what;
  int lv, have_max;
  bool upside_down;
  int paid, have_max_after;
};

TEST_F(EndOfLevel, TheAwardPaysTheRecordBonusOnlyFromTheBestLevelOn) {
  // Two parts add up in these rows: the level's number when lv is at least have_max, and twice the
  // number when upside down. Level 6 over record 2 upside down gives 6 + 12 = 18, while level 3
  // under record 5 gives only the 6.
  const AwardCase cases[] = {
      {"the first level ever finished", 1, 0, false, 1, 1},
      {"level 3 upside down below the record", 3, 5, true, 6, 5},
      {"a level equal to the record pays its number again", 4, 4, false, 4, 4},
      {"a new record upside down pays both", 6, 2, true, 18, 6},
      {"below the record the right way up pays nothing", 2, 3, false, 0, 3},
  };
  for (const AwardCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one game, so the last award is closed and full speed restored; the slow-down
    // it started would otherwise carry into the next row.
    UIManager::instance->Close("AwardViewUI");
    e.time().time_scale = 1;
    // A negative TimeRunDic means upside down. The direction is changed only when it differs from
    // what the row wants.
    if ((MainManager::instance->TimeRunDic < 0) != c.upside_down) MainManager::instance->ChangeTimeDuc(c.upside_down ? -1 : 1);
    MainManager::instance->LV = c.lv;
    SaveData& save = DataManager::instance->GetData();
    save.HaveMaxLV = c.have_max;
    // Back to the start of the track, so each row's experience can be worked out without the rows
    // before it.
    save.PermitLevel = 1;
    save.PermitExp = 0;
    give(100);
    AwardView* v = award();
    ASSERT_NE(v, nullptr);
    // Only one frame has passed since opening: the whole sum is paid at once, and the number
    // counting up on screen is display only.
    EXPECT_EQ(DataManager::instance->GetDiamondNum(), 100 + c.paid);
    for (int i = 0; i < 60; ++i) e.step_frame(1.0f / 60);  // the count-up runs on while the game stops
    EXPECT_EQ(v->CoinNum->text, std::to_string(c.paid)) << "the screen shows what it paid";
    EXPECT_EQ(MainManager::instance->LV, c.lv + 1);
    SaveData disk = SaveOnDisk(data_dir);
    EXPECT_EQ(disk.HaveMaxLV, c.have_max_after);
    EXPECT_EQ(disk.DiamondNum, 100 + c.paid);
    // For lv 6 this is 6 + 1 + 10 = 17, under the step of 20, so the track stays at level 1 with
    // 17 experience.
    int exp = c.lv + 1 + 10;  // the raised counter plus ten
    EXPECT_EQ(v->PermitExpNum->text, "+" + std::to_string(exp));
    EXPECT_EQ(disk.PermitLevel, exp >= 20 ? 2 : 1);
    EXPECT_EQ(disk.PermitExp, exp >= 20 ? exp - 20 : exp) << "the first track step is 20";
  }
}

TEST_F(EndOfLevel, TheAwardGrowsTheTailHidesTheLevelAndSlowsToAStandstill) {
  // The panel is opened by hand because play was never started here, and the award needs it
  // visible to prove that it hides it.
  UIManager::instance->Open("InformationViewUI");
  AwardView* v = award(9);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->RandomId, 9);
  EXPECT_TRUE(PlayerManager::instance->TailArry->GetId(9)) << "the drawn animal joins the tail";
  EXPECT_FALSE(UIManager::instance->Find("MainViewUI")->active_self());
  EXPECT_FALSE(UIManager::instance->Find("InformationViewUI")->active_self());
  EXPECT_NEAR(e.time().time_scale, 0.9f, 1e-6) << "the first step comes at once";
  int frames = 0;
  // The limit of 3600 frames turns a slow-down that never ends into a failed check below instead
  // of a hang. That check wants exactly 0, so overshooting below zero fails too.
  while (e.time().time_scale > 0 && frames < 60 * 60) {
    e.step_frame(1.0f / 60);
    ++frames;
  }
  EXPECT_EQ(e.time().time_scale, 0.0f);
  v->NextLV();
  EXPECT_EQ(e.time().time_scale, 1.0f);
  step(0.2f);
  EXPECT_TRUE(UIManager::instance->IsOpen("MainViewUI")) << "the next level has its controls";
}

TEST_F(EndOfLevel, NoSlowDownWhenTheGameIsNotAtFullSpeed) {
  // Set before the award opens: the slow-down starts only from a scale of 1, so 0.5 must still
  // stand two seconds later.
  e.time().time_scale = 0.5f;
  AwardView* v = award();
  ASSERT_NE(v, nullptr);
  step(2);
  EXPECT_EQ(e.time().time_scale, 0.5f);
  v->GoHome();
  EXPECT_EQ(e.time().time_scale, 1.0f);
  step(0.2f);
  EXPECT_EQ(e.active_scene(), "Start");
}

TEST_F(EndOfLevel, TheDeathScreenShowsTheRunAndThePaidReviveDoubles) {
  // The fractions are picked to tell truncation from rounding: 123.9 must show as 123 and 2.7 as
  // 2.
  info->AllDamage = 123.9f;
  info->KillEnemyNum = 7;
  info->AcceptDamage = 45.5f;
  info->SurvivalTime = 3;
  info->GameDifficulty = 2.7f;
  info->LV = 4;
  // Three diamonds cover the first two revives exactly, 1 + 2, and leave 0 against the third price
  // of 4.
  give(3);
  DeathView* v = death();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->AllDamage->text, "123");
  EXPECT_EQ(v->KillEnemyNum->text, "7");
  EXPECT_EQ(v->AcceptDamage->text, "45");
  EXPECT_EQ(v->SurvivalTime->text, "3");
  EXPECT_EQ(v->GameDifficulty->text, "2");
  EXPECT_EQ(v->LVNum->text, "4");
  EXPECT_EQ(v->DiamondFuHuoNum->text, "1");

  const int prices[] = {1, 2};
  for (int price : prices) {
    SCOPED_TRACE(price);
    // Each round rebuilds a lost run: no health, stopped time, the effect on and the controls
    // hidden. The revive has to undo all of them, so none may be left over from the round before.
    info->SetBlood(0);
    e.time().time_scale = 0;
    EffectManager::instance->NeedEffect = true;
    UIManager::instance->SetVisiable("MainViewUI", false);
    v = death();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->DiamondFuHuoNum->text, std::to_string(price));
    int before = DataManager::instance->GetDiamondNum();
    v->DiamondFuHuo();
    EXPECT_EQ(DataManager::instance->GetDiamondNum(), before - price);
    EXPECT_EQ(SaveOnDisk(data_dir).DiamondNum, before - price);
    EXPECT_EQ(e.time().time_scale, 1.0f);
    EXPECT_FALSE(EffectManager::instance->NeedEffect);
    EXPECT_FLOAT_EQ(info->bloodvolume, info->MaxBlood);
    EXPECT_TRUE(info->DamageImmunity) << "two seconds without harm";
    EXPECT_TRUE(UIManager::instance->Find("MainViewUI")->active_self());
    e.step_frame(1.0f / 60);
    EXPECT_FALSE(UIManager::instance->IsOpen("DeathViewUI"));
  }
  // Just past the two seconds of immunity given by the last revive.
  step(2.1f);
  EXPECT_FALSE(info->DamageImmunity);

  v = death();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->DiamondFuHuoNum->text, "4");
  EXPECT_EQ(DataManager::instance->GetDiamondNum(), 0);
  EXPECT_FALSE(v->DiamondButton->get<engine::Button>()->interactable) << "greyed while the balance is short";
  // Called directly, past the grey button, so the refusal has to come from the method itself.
  v->DiamondFuHuo();
  EXPECT_EQ(info->DiamondFuHuoNum, 2) << "refused: the count stays";
  EXPECT_TRUE(UIManager::instance->IsOpen("DeathViewUI"));
  v->FuhuoCallBack();  // what a watched video does: free, and the price stays
  e.step_frame(1.0f / 60);
  v = death();
  EXPECT_EQ(v->DiamondFuHuoNum->text, "4");
}

TEST_F(EndOfLevel, GoingHomeFromDeathEndsTheEffectAndTheRun) {
  EffectManager::instance->NeedEffect = true;
  e.time().time_scale = 0;
  DeathView* v = death();
  ASSERT_NE(v, nullptr);
  v->BackHome();
  EXPECT_FALSE(EffectManager::instance->NeedEffect) << "off before the home scene loads";
  EXPECT_EQ(e.time().time_scale, 1.0f);
  step(0.2f);
  EXPECT_EQ(e.active_scene(), "Start");
  EXPECT_FALSE(PlayerManager::instance->GetMainPlayer());
  EXPECT_TRUE(UIManager::instance->IsOpen("StartViewUI"));
}

}  // namespace
