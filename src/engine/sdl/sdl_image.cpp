// Opening the image library on first use (see sdl_image.h).
#include "engine/sdl/sdl_image.h"

#include <cstdio>
#include <string>

#include "engine/sdl/sdl_library.h"

namespace engine {
namespace {

// Fills a table of image functions on the first request and keeps the outcome, good or bad, in one
// static record, so later requests neither load nor look up anything again.
struct ImageLibrary {
  ImageApi api;
  bool tried = false, found = false;
  std::string why;
};

// On false, `api` may hold pointers into a library that whole() has closed, so use it only after
// true.
bool open_image_library(ImageApi& api) {
#ifdef __EMSCRIPTEN__
#define TAILRUN_IMAGE_LINKED(name) api.name = &IMG_##name;
  TAILRUN_IMAGE_FUNCTIONS(TAILRUN_IMAGE_LINKED)
#undef TAILRUN_IMAGE_LINKED
  return true;
#else
  // LoadedLibrary has no destructor, so the library stays open after this local goes and the
  // pointers stay valid.
  LoadedLibrary library;
  if (!library.open({"libSDL2_image-2.0.so.0", "libSDL2_image.so"})) return false;
#define TAILRUN_IMAGE_LOOKUP(name) library.find(api.name, "IMG_" #name);
  TAILRUN_IMAGE_FUNCTIONS(TAILRUN_IMAGE_LOOKUP)
#undef TAILRUN_IMAGE_LOOKUP
  return library.whole();
#endif
}

}  // namespace

const ImageApi* image_library() {
  static ImageLibrary library;
  if (!library.tried) {
    library.tried = true;
    library.found = open_image_library(library.api);
    if (library.found) {
      library.api.Init(IMG_INIT_PNG);
    } else {
      library.why = std::string("no image library: ") + SDL_GetError();
      std::fprintf(stderr, "tailrun: pictures cannot be decoded or written (%s)\n", library.why.c_str());
    }
  }
  if (!library.found) {
    // Set again on each call, since other SDL calls may have replaced the error since the failed
    // opening.
    SDL_SetError("%s", library.why.c_str());
    return nullptr;
  }
  return &library.api;
}

}  // namespace engine
