// A whole run played through the console the way a player presses the buttons: home, selection,
// a level with its tutorial card, the boss, the award, the next level, a death, a revive by video,
// a death, a paid revive, a death that cannot pay and home; then the save file holds what the run
// paid and spent.
#include <gtest/gtest.h>

#include "../../support/console_run.h"
#include "../../support/game_fixture.h"
#include "../../support/save_on_disk.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/PlayerManager.h"

namespace {

class WholeRun : public GameFixture {
 protected:
  void SetUp() override {
    first_run = true;
    load("Start");
  }
  // Runs console lines; a failing line fails the test with what the console said.
  std::string run(const std::string& script) {
    ConsoleRun r = ConsoleRun::of(e, script);
    EXPECT_EQ(r.code, 0) << r.errors;
    return r.out;
  }
};

TEST_F(WholeRun, HomeToBossToAwardToDeathsAndRevivesToHome) {
  run("call StartView.GameStart()\nframes 2\n"
      "call ChooseView.ClickCell(\"1\")\n"
      "call ChooseView.LetGo()\nstep 0.2\n");
  ASSERT_TRUE(UIManager::instance->IsOpen("StudyViewUI")) << "a first run opens the tutorial card";
  EXPECT_EQ(e.time().time_scale, 0.0f);
  run("call StudyView.Close()\ncall MainView.ShowUI()\nstep 1\n"
      "call MainView.BossLV()\nstep 4\n");
  ASSERT_EQ(e.active_scene(), "BossLV");
  EXPECT_EQ(run("get EnemyInformation.IsBoss\n"), "true\n") << "the boss comes first";
  run("call EnemyInformation.AddDamage(1000000)\nframes 2\n");
  ASSERT_TRUE(UIManager::instance->IsOpen("AwardViewUI"));
  EXPECT_EQ(MainManager::instance->LV, 2);
  run("step 2\ncall AwardView.NextLV()\nstep 0.5\n");
  EXPECT_NE(e.active_scene(), "BossLV");
  EXPECT_FALSE(UIManager::instance->IsOpen("StudyViewUI")) << "a level was finished: no card by itself";
  EXPECT_EQ(e.time().time_scale, 1.0f);

  run("call MainView.ShowUI()\nstep 1\ncall Information.AddDamage(100000)\nstep 3\n");
  ASSERT_TRUE(UIManager::instance->IsOpen("DeathViewUI"));
  EXPECT_FALSE(UIManager::instance->Find("MainViewUI")->active_self());
  run("ads thread off\ncall DeathView.AdsResurgence()\nstep 2\n");
  EXPECT_TRUE(UIManager::instance->IsOpen("DeathViewUI")) << "the video is still playing";
  run("step 6\n");
  EXPECT_FALSE(UIManager::instance->IsOpen("DeathViewUI")) << "a watched video revives, for free";
  EXPECT_EQ(run("get Information.DiamondFuHuoNum\n"), "0\n");
  run("step 3\ncall Information.AddDamage(100000)\nstep 3\n");
  ASSERT_TRUE(UIManager::instance->IsOpen("DeathViewUI"));
  run("call DeathView.DiamondFuHuo()\nframes 2\n");
  EXPECT_FALSE(UIManager::instance->IsOpen("DeathViewUI")) << "one diamond from the award pays the first revive";
  EXPECT_EQ(run("get Information.DiamondFuHuoNum\n"), "1\n");
  run("step 3\ncall Information.AddDamage(100000)\nstep 3\n");
  ASSERT_TRUE(UIManager::instance->IsOpen("DeathViewUI"));
  run("call DeathView.DiamondFuHuo()\nframes 2\n");
  EXPECT_TRUE(UIManager::instance->IsOpen("DeathViewUI")) << "the second costs 2, and the balance is 0";
  run("call DeathView.BackHome()\nstep 0.5\n");
  EXPECT_EQ(e.active_scene(), "Start");
  EXPECT_TRUE(UIManager::instance->IsOpen("StartViewUI"));
  EXPECT_FALSE(PlayerManager::instance->GetMainPlayer());

  SaveData saved = SaveOnDisk(data_dir);
  EXPECT_EQ(saved.HaveMaxLV, 1);
  EXPECT_EQ(saved.DiamondNum, 0) << "1 paid by the award, 1 spent on the revive";
  EXPECT_EQ(saved.PermitLevel, 1);
  EXPECT_EQ(saved.PermitExp, 12) << "level 1 pays 12 track experience";
  EXPECT_TRUE(saved.AnimalsDic.count("1"));
}

}  // namespace
