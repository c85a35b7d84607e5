// A level's screens are laid out again only for what changed on them: a frame in which nothing on
// the panels moves lays nothing out, the loading cover's climbing bar lays out only itself, a new
// health figure is only drawn anew, and a bar that comes into view lays its screen out once.
#include <gtest/gtest.h>

#include <string>


#include "../../support/game_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/screens/LoadingView.h"
#include "game/screens/MainView.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class LevelLayout : public GameFixture {
 protected:
  void SetUp() override {
    load("Start");
    EventManager::DispatchEvent(Events::ChoosePlayerNum, 1);
    MainManager::instance->demon = false;
    e.random().force(2);
    MainManager::instance->NextLevel();
    e.step_frame(kFrame);
    for (auto* v : e.find_components<MainView>()) v->ShowUI();
    e.step_frame(kFrame);
    lead = PlayerManager::instance->GetInformation();
    ASSERT_NE(lead, nullptr);
    lead->DamageImmunity = true;  // stands still in the level; nothing may end the run
  }
  engine::UISystem& ui() { return *e.system<engine::UISystem>(); }
  engine::GameObject& loading_bar() {
    return e.find_components<LoadingView>().at(0)->Loadslider->game_object();
  }
  bool cover_up() { return e.find_components<LoadingView>().at(0)->BgImage->game_object().active_self(); }
  Information* lead = nullptr;
};

int ObjectsUnder(const engine::GameObject& o) {
  int n = 1;
  for (const engine::Transform* t : o.transform().children())
    if (t->game_object().active_self()) n += ObjectsUnder(t->game_object());
  return n;
}

TEST_F(LevelLayout, WhileTheCoverClimbsOnlyItsBarIsLaidOutAgain) {
  ASSERT_TRUE(cover_up());
  int bar = ObjectsUnder(loading_bar());
  for (int i = 0; i < 60; ++i) {
    long placed = ui().objects_placed();
    e.step_frame(kFrame);
    ASSERT_LE(ui().objects_placed() - placed, bar) << "frame " << i;
  }
}

TEST_F(LevelLayout, OnlyAChangeTheLayoutReadsLaysTheScreensOut) {
  for (int i = 0; i < 400 && cover_up(); ++i) e.step_frame(kFrame);
  ASSERT_FALSE(cover_up());
  e.step_frame(kFrame);
  long made = ui().layouts_made();
  e.step_seconds(2);
  EXPECT_EQ(ui().layouts_made(), made) << "nothing on the screens changed";

  engine::Text* health = UIManager::instance->Find("InformationViewUI")->transform().find("Health/Numbers")
                             ->game_object().get<engine::Text>();
  std::string before = health->text;
  lead->DamageImmunity = false;
  lead->AddDamage(3);
  lead->DamageImmunity = true;
  e.step_frame(kFrame);
  EXPECT_NE(health->text, before);
  EXPECT_EQ(ui().layouts_made(), made) << "a new health figure is drawn, not laid out";

  EventManager::DispatchEvent(Events::BossBloodChange, 0.5f);
  e.step_frame(kFrame);
  EXPECT_EQ(ui().layouts_made(), made + 1) << "the boss's bar came into view";
  e.step_seconds(1);
  EXPECT_EQ(ui().layouts_made(), made + 1) << "and then stays";
}

}  // namespace
