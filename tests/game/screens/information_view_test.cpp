// The status panel: health numbers and the trailing bar, experience and levels, the boss bar.
#include <gtest/gtest.h>

#include "../../support/game_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/screens/InformationView.h"
#include "game/screens/MainView.h"

namespace {

// Drives the status panel from outside, through the lead animal's Information and the
// BossBloodChange event, and reads the result off the panel's own texts and bars. The setup enters
// level 1 and shows the main screen first; only then does it look up the panel, and at(0) throws
// if there is none.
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
  info->AddDamage(7);
  // 20 - 7 = 13, and 13 / 20 = 0.65.
  EXPECT_EQ(panel->BloodText->text, "13/20");
  EXPECT_FLOAT_EQ(panel->BloodBar->fill_amount, 0.65f);
  EXPECT_FLOAT_EQ(panel->SlowBloodBar->fill_amount, 1.0f) << "the trailing bar waits";
  // One second of waiting, ten steps of 0.1 s, and 0.02 s to spare for the last one.
  step(1.0f + 10 * 0.1f + 0.02f);
  EXPECT_FLOAT_EQ(panel->SlowBloodBar->fill_amount, 0.65f) << "and lands exactly after its ten steps";
  EXPECT_FALSE(panel->NeedSlow);
}

TEST_F(StatusPanel, ExperienceAndLevelsAndTheBossBar) {
  // 77 fills half the bar, so level 1 takes 154.
  info->AddExp(77);
  EXPECT_EQ(panel->StartLV->text, "LV1");
  EXPECT_EQ(panel->EndLV->text, "LV2");
  EXPECT_FLOAT_EQ(panel->ExpBar->fill_amount, 0.5f);
  EXPECT_FALSE(panel->BossBar->game_object().active_in_hierarchy());
  // The event carries a fraction from 0 to 1 that becomes the fill as it is; the first one also
  // brings the hidden bar into view.
  EventManager::DispatchEvent(Events::BossBloodChange, 0.75f);
  EXPECT_TRUE(panel->BossBar->game_object().active_in_hierarchy());
  EXPECT_FLOAT_EQ(panel->BossBar->fill_amount, 0.75f);
}

TEST_F(StatusPanel, NoPictureIsDrawnOverTheBossBarsFill) {
  // Only the label may lie over the fill: a frame or backdrop drawn after it hides the boss's health.
  EventManager::DispatchEvent(Events::BossBloodChange, 1.0f);
  e.step_frame(1.0f / 60);
  auto* ui = e.system<engine::UISystem>();
  const engine::GameObject& fill = panel->BossBar->game_object();
  bool after = false, drawn = false;
  // Nodes come in drawing order, so whatever follows the fill in its canvas is painted over it.
  for (const engine::CanvasLayout& canvas : ui->layouts_for_drawing(e, {1920, 1080}, {})) {
    engine::Rect under{};
    for (const engine::UINode& node : canvas.nodes) {
      if (node.object == &fill) {
        after = drawn = true;
        under = node.rect;
        continue;
      }
      if (!after || !node.object->active_in_hierarchy()) continue;
      const engine::Rect& r = node.rect;
      // Strict comparisons: pictures that only share an edge with the fill do not count as
      // covering it.
      bool overlaps = r.x0 < under.x1 && under.x0 < r.x1 && r.y0 < under.y1 && under.y0 < r.y1;
      if (overlaps && node.object->get<engine::Image>())
        ADD_FAILURE() << "\"" << node.object->name() << "\" is drawn over the boss bar's fill";
    }
    // Reset for each canvas, as the fill's rectangle is only compared with nodes of its own
    // canvas.
    after = false;
  }
  // Without this the test would pass with nothing checked if the fill were missing from the
  // layouts.
  EXPECT_TRUE(drawn);
}

}  // namespace
