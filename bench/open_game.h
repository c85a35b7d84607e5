// A game for a benchmark: the shipped content, the game's types, a bus without the listeners of an
// engine before it, a scratch data folder, and a scene in place after its first frame.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/resources.h"
#include "game/core/EventManager.h"
#include "game/register.h"

namespace bench {

// A seed the run needs goes into `e.random()` before this: the scene draws from it as it loads.
inline void OpenGame(engine::Engine& e, const std::string& scene) {
  engine::Resources::set_roots({TAILRUN_CONTENT_DIR});
  EventManager::RemoveAllEvents();
  RegisterGame(e);
  e.set_data_dir("/tmp");
  e.load_scene(scene);
  e.step_frame(1.0f / 60);
}

}  // namespace bench
