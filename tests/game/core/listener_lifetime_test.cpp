// The managers that subscribe for as long as the application runs never unsubscribe: their
// listeners go with them, whether their objects are destroyed or the whole engine is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/game_fixture.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

namespace {

class ManagersOnTheBus : public GameFixture {};

TEST_F(ManagersOnTheBus, LongLivedListenersGoWithTheirManagers) {
  load("Start");
  step(0.05f);
  struct Heard {
    const char* event;
    const char* owner;
  } expected[] = {
      {Events::GameOver.name, "SoundManager"},   {Events::GameOver.name, "EnemyManager"},
      {Events::GameOver.name, "RayManager"},     {Events::GameOver.name, "FlyerManager"},
      {Events::IsInGame.name, "MainManager"},    {Events::StartChangeLevel.name, "InputManager"},
  };
  for (const auto& h : expected) {
    bool found = false;
    for (const auto& l : EventManager::Listeners(h.event)) found = found || l.owner_type == h.owner;
    EXPECT_TRUE(found) << h.owner << " listens to " << h.event;
  }
  // The home scene's objects go (the managers with them), then every event they heard is sent.
  for (auto* root : e.root_objects()) e.destroy(*root);
  e.step_frame(1.0f / 60);
  EventManager::DispatchEvent(Events::GameOver);
  EventManager::DispatchEvent(Events::IsInGame, true);
  EventManager::DispatchEvent(Events::StartChangeLevel);
  for (const auto& h : expected) EXPECT_FALSE(EventManager::HasEntry(h.event)) << h.event;
  EXPECT_EQ(EventManager::Names(), std::vector<std::string>{}) << "no listener outlives its owner";
}

TEST_F(ManagersOnTheBus, ReloadingHomeAddsNoSecondListener) {
  load("Start");
  step(0.05f);
  size_t game_over = EventManager::ListenerCount(Events::GameOver.name);
  load("Start");
  step(0.05f);
  EXPECT_EQ(EventManager::ListenerCount(Events::GameOver.name), game_over)
      << "the home scene's second copies remove themselves without subscribing";
  EventManager::DispatchEvent(Events::GameOver);
}

}  // namespace
