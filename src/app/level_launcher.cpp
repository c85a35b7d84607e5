#include "app/level_launcher.h"

#include "engine/engine.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"

namespace {

// Plays into one level the way the selection screen's go button does, without its draw; with no
// level named, into the level the go button draws.
class LevelLauncher : public engine::Component {
 public:
  std::string level;
  int animal = 1;
  bool upside_down = false;  // with no level named
  void on_start() override {
    // One frame later every manager of the home scene has started and listens.
    start_routine(engine::Routine().wait_frames(1).then([this] { Launch(); }));
  }

 private:
  void Launch() {
    if (!MainManager::instance) return;
    EventManager::DispatchEvent(Events::ChoosePlayerNum, animal);
    if (level.empty()) {
      MainManager::instance->demon = upside_down;
      MainManager::instance->NextLevel();
      engine().destroy(game_object());
      return;
    }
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

void StartRun(engine::Engine& engine, int animal, bool upside_down) {
  engine::GameObject& o = engine.create_object("LevelLauncher");
  engine.dont_destroy_on_load(o);
  auto* l = o.add<LevelLauncher>();
  l->animal = animal;
  l->upside_down = upside_down;
}
