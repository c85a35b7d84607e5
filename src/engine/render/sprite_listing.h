// The sprites that objects and templates can show, with the sizes they will be drawn at, worked out
// before anything draws them: a level asks for them behind its loading screen, so that the frame
// that first shows an enemy, a shot or an effect does not wait for its art.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/resources.h"

namespace engine {

class Engine;

// A sprite and the range of sizes of its art's longest edge, in world units (a particle grows or
// shrinks over its life, an animation key scales a frame), or in pixels for a screen's images.
struct SpriteUse {
  std::string sprite;
  float smallest = 0;
  float largest = 0;
  bool pixels = false;  // the sizes are screen pixels, not world units
  // Art of a screen that opens rarely (pause, award, death): rasterised ahead like the rest, but
  // its texture is made from the kept raster only when it is first drawn.
  bool on_first_draw = false;
};

// Every sprite the live objects can show: cards (a whole repeat of tiled ones), every frame of
// their animators' states, their particle effects' particles from the smallest to the largest, and
// the images of the open screens, hidden parts included, on the picture the backend last drew.
void list_live_sprites(Engine& engine, std::vector<SpriteUse>& out);

// Every sprite a template can show, as its objects' scales make it (with `spawn_scale` in place of
// its root's own, for what code scales when it spawns), nested templates and the templates its
// fields name ("Prefab/..." paths, a creature's shots) included; each named template is walked once
// per call however often it is named. Nothing is built and nothing throws: what does not read is
// left out (the content check reports it).
void list_template_sprites(const Json& tmpl, std::vector<SpriteUse>& out,
                           std::optional<float> spawn_scale = std::nullopt);

// Every image a screen template can show, hidden parts included, at the size its layout gives it
// on a screen of `screen` pixels (the canvas rule, the safe area, the objects' scales and grids).
void list_screen_sprites(const Json& tmpl, Vec2 screen, std::vector<SpriteUse>& out);

// Pixels per world unit of the main camera on the picture the backend last drew; 0 without one.
float main_camera_pixels_per_unit(Engine& engine);

// Asks the backend to have every use ready at every raster size it passes through, at
// `pixels_per_unit` pixels per world unit (RenderSystem::prepare; nothing headless). A size that
// any use wants ready is made ready, even where other uses of it wait for their first draw.
void prepare_sprites(Engine& engine, const std::vector<SpriteUse>& uses, float pixels_per_unit);

}  // namespace engine
