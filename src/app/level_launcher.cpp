#include "app/level_launcher.h"

#include "engine/engine.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"

namespace {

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
