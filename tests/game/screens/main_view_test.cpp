// The level's control layer and its buttons: start of play, cooldowns, held flags, the boss button.
#include <gtest/gtest.h>

#include "../../support/game_fixture.h"
#include "engine/ui/button.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"
#include "game/player/InputManager.h"
#include "game/player/MainButton.h"
#include "game/player/PlayerManager.h"
#include "game/screens/ImageCD.h"
#include "game/screens/MainView.h"

namespace {

// Enters a level as the game does and works its control layer: the start button, held directions,
// cooldowns and the boss button. enter_level fills screen and view, so it comes first in each
// test, and the controls appear only after ShowUI. Presses go through the button components or
// through events, and the results are read from the managers, the lead's Information and the
// cooldown masks.
class LevelScreen : public GameFixture {
 protected:
  void SetUp() override {
    load("Start");
    EventManager::DispatchEvent(Events::ChoosePlayerNum, 1);
  }
  // Plays into a level the way the selection screen's go button does.
  void enter_level(bool upside_down, int level = 1) {
    // The mode and the draw are set before NextLevel, which uses both to choose the scene: level 1
    // is scene 1, or 1Opposite when upside_down is true.
    MainManager::instance->demon = upside_down;
    e.random().force(level);
    MainManager::instance->NextLevel();
    step(0.05f);
    screen = UIManager::instance->Find("MainViewUI");
    ASSERT_NE(screen, nullptr);
    view = screen->get<MainView>();
  }
  // The path starts below the level screen, as in Pad/Sprint/CDMask; null when there is no such
  // child.
  engine::GameObject* find(const std::string& path) {
    engine::Transform* t = screen->transform().find(path);
    return t ? &t->game_object() : nullptr;
  }
  engine::GameObject* screen = nullptr;
  MainView* view = nullptr;
};

TEST_F(LevelScreen, OpensWithOnlyTheStartButtonAndSpawnsTheLeadAnimal) {
  DataManager::instance->GetData().HaveMaxLV = 0;
  enter_level(false);
  ASSERT_TRUE(PlayerManager::instance->GetMainPlayer());
  EXPECT_TRUE(find("Start")->active_self());
  EXPECT_FALSE(find("Pad")->active_self());
  EXPECT_FALSE(find("Boss")->active_self());
  EXPECT_TRUE(UIManager::instance->IsOpen("StudyViewUI")) << "no level finished yet: the tutorial opens";
}

TEST_F(LevelScreen, TheLeadReadsItsCooldownAsWholeSecondsAndItsShotsAsReals) {
  // No skills on this animal, so nothing else touches the values read from its record.
  content.write("Config/Animals.json", R"({"1": {"id": 1, "Animal": "Cat", "Level": 1, "ActiveSkill": 0,
      "PassiveSkill": 0, "ActiveDescribe": 135, "PassiveDescribe": 221, "ActiveIcon": "StrafeSkill",
      "CD": 20.9, "AttackInterval": 1.25, "Damage": 8, "Bullet": "Pellet"}})");
  // Entered only after the table is rewritten, because the lead takes its values from the record
  // when it is spawned.
  enter_level(false);
  Information* info = PlayerManager::instance->GetInformation();
  ASSERT_NE(info, nullptr);
  EXPECT_FLOAT_EQ(info->主动技能CD, 20) << "an integer field truncates toward zero";
  EXPECT_FLOAT_EQ(info->AttackInterval, 1.25f);
  EXPECT_FLOAT_EQ(info->AttackDamage, 8) << "a real field takes an integer as it is";
}

TEST_F(LevelScreen, StartShowsTheControlsAndStartsPlay) {
  enter_level(true);
  view->ShowUI();
  EXPECT_TRUE(find("Pad")->active_self());
  EXPECT_FALSE(find("Start")->active_self());
  EXPECT_TRUE(MainManager::instance->IsInGame);
  EXPECT_EQ(PlayerManager::instance->GetMainControl()->G, -1) << "G takes the gravity sign";
  EXPECT_TRUE(UIManager::instance->IsOpen("InformationViewUI"));
}

TEST_F(LevelScreen, HeldButtonsSetFlagsAndBothDirectionsStop) {
  enter_level(false);
  view->ShowUI();
  auto* left = find("Pad/Left")->get<MainButton>();
  // The code passed in, not the button it is called on, decides the direction, so one component
  // can press both.
  left->ButtonDown(0);
  left->ButtonDown(1);
  step(0.2f);
  EXPECT_FLOAT_EQ(PlayerManager::instance->GetMainControl()->Speed.x, 0) << "both held is nothing held";
  left->ButtonUp(0);
  step(0.2f);
  EXPECT_GT(PlayerManager::instance->GetMainControl()->Speed.x, 0) << "code 1 alone runs towards +x";
  left->ButtonDown(7);  // unknown codes do nothing
  // Code 1 is still down at this point and gets no ButtonUp, so the scene change alone has to
  // clear it.
  MainManager::instance->NextLevel();
  step(0.05f);
  EXPECT_FALSE(InputManager::instance->LeftDown) << "a scene change releases the held buttons";
}

TEST_F(LevelScreen, SprintAndSkillButtonsKeepTheirCooldowns) {
  enter_level(false);
  view->ShowUI();
  auto* sprint = find("Pad/Sprint")->get<MainButton>();
  auto* cd = find("Pad/Sprint/CDMask")->get<ImageCD>();
  Information* info = PlayerManager::instance->GetInformation();
  sprint->Sprint();
  EXPECT_TRUE(PlayerManager::instance->GetMainControl()->IsSprint);
  // NeedCD is the time left: it starts at the full cooldown and runs down to ready.
  EXPECT_FLOAT_EQ(cd->NeedCD, info->冲刺CD);
  step(1.0f);
  float left = cd->NeedCD;
  sprint->Sprint();
  EXPECT_FLOAT_EQ(cd->NeedCD, left) << "a press during the cooldown does not restart it";
  // The cooldown runs on scaled time, so even ten seconds of frames must not move it.
  e.time().time_scale = 0;
  step(10.0f);
  EXPECT_FALSE(cd->CanDo()) << "paused: the cooldown stands still";
  e.time().time_scale = 1;
  // A second had already run off before the pause, so a full cooldown more is enough to finish it.
  step(info->冲刺CD);
  EXPECT_TRUE(cd->CanDo());
  auto* skill = find("Pad/Skill")->get<MainButton>();
  auto* skill_cd = find("Pad/Skill/CDMask")->get<ImageCD>();
  skill->ActiveSkill();
  EXPECT_FLOAT_EQ(skill_cd->NeedCD, info->主动技能CD) << "restarted even with no skill listening";
  // A reset to 0 makes the button ready at once, with no frame in between.
  skill_cd->ResetCd(0);
  EXPECT_TRUE(skill_cd->CanDo());
}

TEST_F(LevelScreen, TheBossButtonTurnsGravityBackBeforeTheBossLevel) {
  enter_level(true);
  view->ShowUI();
  EventManager::DispatchEvent(Events::ShowBossButton, true);
  EXPECT_TRUE(find("Boss")->active_self());
  EventManager::DispatchEvent(Events::ShowBossButton, false);
  // Sent twice on purpose: the event states whether the button shows, it does not flip it, so a
  // repeat changes nothing.
  EventManager::DispatchEvent(Events::ShowBossButton, false);
  EXPECT_FALSE(find("Boss")->active_self());
  // Taken as the baseline before BossLV adds a callback of its own for the load. If that one
  // stayed registered, it would run again on later scene loads.
  size_t lasting = e.scene_loaded_count();  // the managers' own, for the whole run
  view->BossLV();
  // Checked before any frame is stepped: gravity is back to normal at the call, not once the boss
  // scene has loaded.
  EXPECT_EQ(MainManager::instance->TimeRunDic, 1);
  step(0.05f);
  EXPECT_EQ(e.active_scene(), "BossLV");
  EXPECT_TRUE(UIManager::instance->IsOpen("MainViewUI"));
  EXPECT_EQ(e.scene_loaded_count(), lasting) << "the boss callback ran once and went";
}

}  // namespace
