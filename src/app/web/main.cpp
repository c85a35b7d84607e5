// tailrun in a browser page: no command line; the content is the page's packed files, the data folder
// the browser's storage, and the page's frames run the game from the home scene.
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/web/web_platform.h"
#include "game/register.h"

int main() {
  engine::Resources::set_roots({engine::kWebContentDir});
  engine::run_in_browser([](engine::Engine& engine) {
    RegisterGame(engine);
    engine.load_scene("Start");
  });
  return 0;
}
