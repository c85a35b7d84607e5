// Libraries the SDL backend opens when it first needs them instead of linking them: a linked library
// and the libraries it brings are loaded and mapped on every start, though a run may never call it.
#pragma once

#include <SDL.h>

#include <initializer_list>

namespace engine {

// One library opened by file name, its functions looked up one by one into the caller's table.
class LoadedLibrary {
 public:
  // Opens the first of the file names that loads; false when none does (SDL_GetError says why).
  bool open(std::initializer_list<const char*> files);
  // Points `slot` at the library's function `name`; a name it lacks makes the library not whole.
  template <class Function>
  void find(Function& slot, const char* name) {
    slot = reinterpret_cast<Function>(SDL_LoadFunction(handle_, name));
    whole_ = whole_ && slot;
  }
  // True when every function asked for was found; otherwise closes the library (SDL_GetError says
  // which function was missing).
  bool whole();
  // Closes the library, once nothing uses what was found in it.
  void close();

 private:
  void* handle_ = nullptr;
  bool whole_ = true;
};

}  // namespace engine
