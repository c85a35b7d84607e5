// The status panel: health numbers and the trailing bar, experience and levels, the boss bar.
#include <gtest/gtest.h>

#include "../../support/game_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/screens/InformationView.h"
#include "game/screens/MainView.h"

namespace {

// Feeds damage, experience and a boss event into a running level and reads the status panel's
// texts and bar fills. ShowUI has to come before the panel is looked up, since starting play is
// what opens it. The tests never call the panel directly: changes reach it through Information and
// the event manager.
class StatusPanel : public GameFixture {
 protected:
  void SetUp() override {
    load("Start");
    MainManager::instance->demon = false;
    MainManager::instance->LoadLevel("1");
    step(0.05f);
    e.find_components<MainView>().at(0)->ShowUI();
    e.step_frame(1.0f / 60);
    panel = e.find_components<InformationView>().at(0);
    info = PlayerManager::instance->GetInformation();
  }
  InformationView* panel = nullptr;
  Information* info = nullptr;
};

TEST_F(StatusPanel, HealthShowsAsNumbersAndTheTrailingBarLandsOnIt) {
  // 20 - 7 leaves 13, and 13 / 20 is a fill of 0.65. Number and main bar change within the call,
  // with no frame stepped.
  info->AddDamage(7);
  EXPECT_EQ(panel->BloodText->text, "13/20");
  EXPECT_FLOAT_EQ(panel->BloodBar->fill_amount, 0.65f);
  EXPECT_FLOAT_EQ(panel->SlowBloodBar->fill_amount, 1.0f) << "the trailing bar waits";
  // One second of waiting, ten steps of 0.1 s and a small margin: 2.02 s in all.
  step(1.0f + 10 * 0.1f + 0.02f);
  EXPECT_FLOAT_EQ(panel->SlowBloodBar->fill_amount, 0.65f) << "and lands exactly after its ten steps";
  EXPECT_FALSE(panel->NeedSlow);
}

TEST_F(StatusPanel, ExperienceAndLevelsAndTheBossBar) {
  // From an empty bar, 77 filling half of it means the first level takes 154.
  info->AddExp(77);
  EXPECT_EQ(panel->StartLV->text, "LV1");
  EXPECT_EQ(panel->EndLV->text, "LV2");
  EXPECT_FLOAT_EQ(panel->ExpBar->fill_amount, 0.5f);
  EXPECT_FALSE(panel->BossBar->game_object().active_self());
  // The event carries the boss's health as a fraction, and the first one also brings up the hidden
  // bar.
  EventManager::DispatchEvent(Events::BossBloodChange, 0.75f);
  EXPECT_TRUE(panel->BossBar->game_object().active_self());
  EXPECT_FLOAT_EQ(panel->BossBar->fill_amount, 0.75f);
}

}  // namespace
