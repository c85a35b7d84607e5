#include "app/autoplay.h"

#include "engine/engine.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"

namespace {

// Seconds the demo stays on the home screen and in each level.
constexpr float kHomeSeconds = 2.0f;
constexpr float kLevelSeconds = 8.0f;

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
    MainManager::instance->NextLevel();
    every(kLevelSeconds, [] {
      if (MainManager::instance) MainManager::instance->NextLevel();
    });
  }
};

}  // namespace

void StartAutoplay(engine::Engine& engine) {
  engine::GameObject& o = engine.create_object("Autoplay");
  engine.dont_destroy_on_load(o);
  o.add<AutoplayDriver>();
}
