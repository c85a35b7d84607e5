// Opening a library when it is first needed (see sdl_library.h).
#include "engine/sdl/sdl_library.h"

namespace engine {

bool LoadedLibrary::open(std::initializer_list<const char*> files) {
  for (const char* file : files)
    if ((handle_ = SDL_LoadObject(file))) return true;
  return false;
}

bool LoadedLibrary::whole() {
  if (!whole_ && handle_) {
    SDL_UnloadObject(handle_);
    handle_ = nullptr;
  }
  return whole_ && handle_;
}

}  // namespace engine
