// A running game for tests: an engine with the game's types, the home scene loaded, and a private
// data directory and content overlay.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "game/core/DataManager.h"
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

  // Loads a scene and runs the frame that puts it in place. At home, unless the test plays a first
  // run, the player counts as one who has finished a level, so no tutorial card holds the game still
  // when a level opens.
  void load(const std::string& scene) {
    e.load_scene(scene);
    e.step_frame(1.0f / 60.0f);
    if (!first_run && scene == "Start" && DataManager::instance && DataManager::instance->GetData().HaveMaxLV == 0)
      DataManager::instance->GetData().HaveMaxLV = 1;
  }
  void step(float seconds) { e.step_seconds(seconds); }
  // A component on an object of its own that survives scene changes: a test's ear on the bus.
  template <class T>
  T& listener(const std::string& name = "listener") {
    auto& o = e.create_object(name);
    e.dont_destroy_on_load(o);
    return *o.add<T>();
  }

  bool first_run = false;  // the save is a new player's: the first level opens the tutorial card
  TempContent content;
  std::string data_dir;
  engine::Engine e;
};
