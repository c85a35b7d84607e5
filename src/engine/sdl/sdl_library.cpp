// Opening a library when it is first needed (see sdl_library.h).
#include "engine/sdl/sdl_library.h"

namespace engine {

bool LoadedLibrary::open(std::initializer_list<const char*> files) {
  for (const char* file : files)
    if ((handle_ = SDL_LoadObject(file))) return true;
  return false;
}

bool LoadedLibrary::whole() {
  if (!whole_) close();
  return whole_ && handle_;
}

void LoadedLibrary::close() {
  if (handle_) SDL_UnloadObject(handle_);
  handle_ = nullptr;
}

}  // namespace engine
