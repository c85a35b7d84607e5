// A library opened when first needed: the first file name that loads is taken, and a library that
// lacks one of the functions asked for is refused rather than half used.
#include <gtest/gtest.h>

#include <SDL.h>

#include <initializer_list>
#include <string>

#include "engine/sdl/sdl_library.h"

namespace {

using SdlGetTicks = Uint32 (*)();

struct LibraryCase {
  const char* label;
  std::initializer_list<const char*> files;
  std::initializer_list<const char*> functions;
  bool opens, whole;
};

TEST(LoadedLibrary, TakesTheFirstFileThatLoadsAndRefusesOneLackingAFunction) {
  const LibraryCase cases[] = {
      {"no such file", {"libtailrun-none.so.9"}, {}, false, false},
      {"second name loads", {"libtailrun-none.so.9", "libSDL2-2.0.so.0"}, {"SDL_GetTicks"}, true, true},
      {"a function missing", {"libSDL2-2.0.so.0"}, {"SDL_GetTicks", "SDL_NoSuchFunction"}, true, false},
  };
  for (const LibraryCase& c : cases) {
    SCOPED_TRACE(c.label);
    engine::LoadedLibrary library;
    ASSERT_EQ(library.open(c.files), c.opens);
    if (!c.opens) continue;
    SdlGetTicks ticks = nullptr;
    for (const char* name : c.functions) library.find(ticks, name);
    EXPECT_EQ(library.whole(), c.whole);
    if (c.whole) {
      EXPECT_NE(ticks, nullptr);
    }
  }
}

}  // namespace
