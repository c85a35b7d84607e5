// The art a level may show after it has loaded, asked for behind its loading screen so that no frame
// of the fight waits for it: the creatures its spawner may make at the level counter (at the sizes
// it makes them) with their shots and blows, the lead animals' shots, the skills' shots, the
// effects, the props, and the screens a level opens (those it opens rarely, and the boss's bar in a
// level without a boss, made ready only as kept rasters: see SpriteUse::on_first_draw).
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/sprite_listing.h"

// What a scene may show after it has loaded besides its own objects (nothing for the home scene),
// on a screen of `screen` pixels.
void ListLevelArt(engine::Engine& engine, const std::string& scene, engine::Vec2 screen,
                  std::vector<engine::SpriteUse>& uses);

// Hands ListLevelArt to the engine's renderer, which asks for the art after each load.
void InstallLevelArt(engine::Engine& engine);
