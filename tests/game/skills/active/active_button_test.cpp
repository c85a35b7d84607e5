// The active-skill button of the level screen fires the lead animal's active skill, then waits out
// its cooldown on game time.
#include <gtest/gtest.h>

#include "../../../support/game_fixture.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/Information.h"
#include "game/player/MainButton.h"
#include "game/player/PlayerManager.h"
#include "game/screens/ImageCD.h"
#include "game/screens/MainView.h"
#include "game/skills/active/StrafeSkill.h"

namespace {

class SkillButton : public GameFixture {
 protected:
  void SetUp() override {
    load("Start");
    EventManager::DispatchEvent(Events::ChoosePlayerNum, 1);  // the cat: fast firing, 20 s cooldown
    MainManager::instance->demon = false;
    // Fixes the random draw before the level is chosen, so that each run of the test plays the
    // same one.
    e.random().force(1);
    MainManager::instance->NextLevel();
    step(0.05f);
    engine::GameObject* screen = UIManager::instance->Find("MainViewUI");
    ASSERT_NE(screen, nullptr);
    screen->get<MainView>()->ShowUI();
    button = screen->transform().find("Pad/Skill")->game_object().get<MainButton>();
    cd = screen->transform().find("Pad/Skill/CDMask")->game_object().get<ImageCD>();
    info = PlayerManager::instance->GetInformation();
    strafe = info->game_object().get<StrafeSkill>();
    // A fatal failure in SetUp makes the test framework skip the test body, so the body can use
    // these four pointers unchecked.
    ASSERT_TRUE(button && cd && info && strafe);
  }
  MainButton* button = nullptr;
  ImageCD* cd = nullptr;
  Information* info = nullptr;
  StrafeSkill* strafe = nullptr;
};

TEST_F(SkillButton, FiresOnceAndAgainOnlyAfterTheCooldownOfGameTime) {
  ASSERT_FLOAT_EQ(info->主动技能CD, 20);
  button->ActiveSkill();
  // needHuifu is set while the effect is running, so it shows that the press reached the skill.
  EXPECT_TRUE(strafe->needHuifu);
  EXPECT_FLOAT_EQ(cd->NeedCD, 20);
  step(2);
  // The time the effect has left, 2 seconds into it. A second firing would put it back to the full
  // StrafeTime, so an unchanged value proves that the press was ignored.
  float left = strafe->SlowTime;
  button->ActiveSkill();
  EXPECT_FLOAT_EQ(strafe->SlowTime, left) << "a press during the cooldown fires nothing";
  e.time().time_scale = 0;
  // 30 seconds is more than the whole cooldown, yet it must not count while game time stands
  // still.
  step(30);
  EXPECT_FALSE(cd->CanDo());
  e.time().time_scale = 1;
  // With the 2 seconds before the stop this makes 20.1 seconds of game time, just past the 20 of
  // the cooldown.
  step(18.1f);
  EXPECT_TRUE(cd->CanDo());
  button->ActiveSkill();
  // Back at its full length, so this press did fire the skill.
  EXPECT_FLOAT_EQ(strafe->SlowTime, strafe->StrafeTime);
  EXPECT_FLOAT_EQ(cd->NeedCD, 20) << "the full cooldown again";
}

}  // namespace
