// The settings screen as the pause screen of a level and from the home screen.
#include <gtest/gtest.h>

#include "../../support/game_fixture.h"
#include "engine/ui/slider.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/screens/MainView.h"
#include "game/screens/SetView.h"
#include "game/world/SoundManager.h"

namespace {

class Settings : public GameFixture {
 protected:
  void SetUp() override { load("Start"); }
  // Returns null when the settings screen is not open, so each test asserts the result before
  // using it.
  SetView* open_view() {
    e.step_frame(1.0f / 60);  // its first frame: the start that reads the volumes
    engine::GameObject* screen = UIManager::instance->Find("SetViewUI");
    return screen ? screen->get<SetView>() : nullptr;
  }
};

TEST_F(Settings, PauseStopsTheLevelAndBackLetsItRun) {
  MainManager::instance->demon = false;
  MainManager::instance->LoadLevel("2");
  step(0.05f);
  auto views = e.find_components<MainView>();
  ASSERT_EQ(views.size(), 1u);
  // Pause both opens the settings and stops game time. step_frame still runs the screen's first
  // frame at a time scale of 0.
  views[0]->Pause();
  SetView* settings = open_view();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(e.time().time_scale, 0.0f);
  EXPECT_TRUE(settings->Home->active_self()) << "inside a level the run can be ended";
  settings->Back();
  // Back is given one frame before the checks that the screen has closed and time runs at 1 again.
  e.step_frame(1.0f / 60);
  EXPECT_FALSE(UIManager::instance->IsOpen("SetViewUI"));
  EXPECT_EQ(e.time().time_scale, 1.0f);
}

TEST_F(Settings, FromHomeThereIsNoRunToEndAndTheSlidersSetTheVolumes) {
  // Set before the screen opens, because the slider takes its value from the sound manager in its
  // first frame. A later change would not test that reading.
  SoundManager::instance->SetBgVlu(0.4f);
  UIManager::instance->Open("SetViewUI");
  SetView* settings = open_view();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->Home->active_self());
  EXPECT_FLOAT_EQ(settings->Bgslider->value, 0.4f) << "the slider starts at the volume in force";
  // Moving the slider must reach the sound manager at once, with no frame run in between.
  settings->Effectslider->set_value(0.25f);
  EXPECT_FLOAT_EQ(SoundManager::instance->GetEffectVlu(), 0.25f);
}

}  // namespace
