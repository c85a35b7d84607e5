// A running game for tests: an engine with the game's types, the home scene loaded, and a private
// data directory and content overlay.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "game/register.h"
#include "temp_content.h"

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    RegisterGame(e);
    data_dir = content.dir() + "/data";
    std::filesystem::create_directories(data_dir);
    e.set_data_dir(data_dir);
    e.random().seed(1);
  }

  // Loads a scene and runs the frame that puts it in place.
  void load(const std::string& scene) {
    e.load_scene(scene);
    e.step_frame(1.0f / 60.0f);
  }
  void step(float seconds) { e.step_seconds(seconds); }
  // A component on an object of its own that survives scene changes: a test's ear on the bus.
  template <class T>
  T& listener(const std::string& name = "listener") {
    auto& o = e.create_object(name);
    e.dont_destroy_on_load(o);
    return *o.add<T>();
  }

  TempContent content;
  std::string data_dir;
  engine::Engine e;
};
