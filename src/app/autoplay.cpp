#include "app/autoplay.h"

#include "engine/engine.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/player/InputManager.h"
#include "game/screens/MainView.h"

namespace {

// Seconds the demo stays on the home screen and in each level.
constexpr float kHomeSeconds = 2.0f;
constexpr float kLevelSeconds = 12.0f;
constexpr float kStartDelay = 0.5f;
constexpr float kJumpEvery = 1.3f;
constexpr float kSprintEvery = 5.0f;

class AutoplayDriver : public engine::Component {
 public:
  void on_start() override {
    after(kHomeSeconds, [this] { StartRun(); });
  }

 private:
  void StartRun() {
    if (!MainManager::instance) return;
    EventManager::DispatchEvent(Events::ChoosePlayerNum, 1 + engine().random().range(0, 22));
    MainManager::instance->demon = engine().random().value() < 0.5f;
    NextLevel();
    every(kLevelSeconds, [this] { NextLevel(); });
    // The pilot: run right, jump now and then, sprint when it can, and fire all the time.
    every(kJumpEvery, [] {
      if (InputManager::instance) InputManager::instance->Jump();
    });
    every(kSprintEvery, [] {
      if (InputManager::instance) InputManager::instance->Sprint();
    });
  }

  void NextLevel() {
    if (!MainManager::instance) return;
    MainManager::instance->NextLevel();
    // Press start once the level and its control layer are in place.
    start_routine(engine::Routine().wait(kStartDelay).then([this] {
      for (MainView* view : engine().find_components<MainView>()) view->ShowUI();
      if (InputManager::instance) {
        InputManager::instance->LeftDown = true;  // the right-hand button
        InputManager::instance->FireDown = true;
      }
    }));
  }
};

// Plays into one level the way the selection screen's go button does, without its draw.
class LevelLauncher : public engine::Component {
 public:
  std::string level;
  int animal = 1;
  void on_start() override {
    // One frame later every manager of the home scene has started and listens.
    start_routine(engine::Routine().wait_frames(1).then([this] { Launch(); }));
  }

 private:
  void Launch() {
    if (!MainManager::instance) return;
    EventManager::DispatchEvent(Events::ChoosePlayerNum, animal);
    const std::string twin = "Opposite";
    MainManager::instance->demon =
        level.size() > twin.size() && level.compare(level.size() - twin.size(), twin.size(), twin) == 0;
    MainManager::instance->LoadLevel(level);
    engine().destroy(game_object());
  }
};

}  // namespace

void StartInLevel(engine::Engine& engine, const std::string& level, int animal) {
  engine::GameObject& o = engine.create_object("LevelLauncher");
  engine.dont_destroy_on_load(o);
  auto* l = o.add<LevelLauncher>();
  l->level = level;
  l->animal = animal;
}

void StartAutoplay(engine::Engine& engine) {
  engine::GameObject& o = engine.create_object("Autoplay");
  engine.dont_destroy_on_load(o);
  o.add<AutoplayDriver>();
}
