#include "engine/headless/headless_platform.h"

#include <cstdlib>
#include <string>

namespace engine {

std::string HeadlessPlatform::default_data_dir() {
  // The same folder the window's backend gets from SDL on the desktop, so a headless run, the save
  // tools and the game in a window share one save.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/TailRun/TailRun";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/TailRun/TailRun";
  return ".";
}

std::vector<std::string> HeadlessPlatform::preferred_locales() {
  // The POSIX locale variables, in their order of precedence.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return {v};
  }
  return {};
}

}  // namespace engine
