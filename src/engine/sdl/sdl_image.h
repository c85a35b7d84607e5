// The image library, opened when a picture must be decoded or written: with the rasters of the art
// at hand (shipped with the game and kept in the data folder) a run never needs it, and linked it
// brought a dozen image-format libraries into every start. The browser's build links it whole.
#pragma once

#include <SDL_image.h>

namespace engine {

#define TAILRUN_IMAGE_FUNCTIONS(X) X(Init) X(Load_RW) X(LoadSizedSVG_RW) X(SavePNG)

struct ImageApi {
#define TAILRUN_IMAGE_POINTER(name) decltype(&IMG_##name) name = nullptr;
  TAILRUN_IMAGE_FUNCTIONS(TAILRUN_IMAGE_POINTER)
#undef TAILRUN_IMAGE_POINTER
};

// The image library's functions, or nullptr when it cannot be opened (said once on stderr; each
// later call answers nullptr again and SDL_GetError says why).
const ImageApi* image_library();

}  // namespace engine
