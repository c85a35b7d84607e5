// Scenes replace each other on a later frame; persistent objects stay; loaded callbacks run.
#include <gtest/gtest.h>

#include <fstream>

#include "../../support/temp_content.h"
#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/registry.h"

namespace {

class Marker : public engine::Component {
 public:
  static inline int ends = 0;
  void on_destroy() override { ++ends; }
};

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    e.registry().add<Marker>("Marker");
    content.write("Scenes/A.json", R"({"name": "A", "objects": [{"name": "a1"}, {"name": "a2", "components": [{"type": "Marker"}]}]})");
    content.write("Scenes/B.json", R"({"name": "B", "objects": [{"name": "b1"}]})");
  }
  // Must stay above the engine, so that the content roots are in place before the engine is built.
  TempContent content;
  engine::Engine e;
};

TEST_F(Scenes, LoadReplacesTheSceneOnTheNextFrame) {
  e.load_scene("A");
  EXPECT_EQ(e.active_scene(), "");
  e.step_frame(0.01f);
  EXPECT_EQ(e.active_scene(), "A");
  ASSERT_NE(e.find_object("a1"), nullptr);
  auto& keeper = e.create_object("keeper");
  e.dont_destroy_on_load(keeper);
  // Taken while scene A is still loaded. A weak handle can be tested after the object is gone,
  // where a plain pointer would dangle.
  auto a1 = e.find_object("a1")->ref();
  e.load_scene("B");
  e.step_frame(0.01f);
  EXPECT_FALSE(a1);
  EXPECT_NE(e.find_object("b1"), nullptr);
  EXPECT_NE(e.find_object("keeper"), nullptr);
}

TEST_F(Scenes, WhatWaitsForTheEndOfTheFrameAndGoesWithTheSceneBeforeItEndsOnce) {
  // A screen closed just before a level change: its end was asked for, then the new scene frees it
  // first. The end of that frame must not reach for it again (a sanitizer build reports it).
  e.load_scene("A");
  e.step_frame(0.01f);
  engine::GameObject* a2 = e.find_object("a2");
  ASSERT_NE(a2, nullptr);
  Marker::ends = 0;
  e.destroy(*e.find_object("a1"));
  e.destroy(*a2->get<Marker>());
  e.load_scene("B");
  e.step_frame(0.01f);
  EXPECT_EQ(Marker::ends, 1);
  EXPECT_EQ(e.find_object("a1"), nullptr);
  EXPECT_EQ(e.find_object("a2"), nullptr);
  e.step_frame(0.01f);
  EXPECT_EQ(Marker::ends, 1);
}

TEST_F(Scenes, ACallbackThatRemovesItselfRunsOnce) {
  int runs = 0;
  std::string seen;
  // Only the address matters: together with the name "once" it identifies the callback for
  // removal.
  int owner = 0;
  e.add_scene_loaded(&owner, "once", [&](const engine::Scene& s, engine::LoadSceneMode) {
    ++runs;
    seen = s.name;
    // The new scene is in place when the callback runs.
    EXPECT_NE(e.find_object("a2"), nullptr);
    // Removes the callback while it is running. The second load then finds none, which is why seen
    // stays "A".
    e.remove_scene_loaded(&owner, "once");
  });
  e.load_scene("A");
  e.step_frame(0.01f);
  e.load_scene("B");
  e.step_frame(0.01f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seen, "A");
  EXPECT_EQ(e.scene_loaded_count(), 0u);
}

TEST_F(Scenes, AMissingSceneNamesItself) {
  e.load_scene("Nowhere");
  try {
    // load_scene accepted the unknown name; the error comes out of the frame that carries out the
    // load.
    e.step_frame(0.01f);
    FAIL() << "expected an error";
  } catch (const engine::ContentError& err) {
    EXPECT_NE(std::string(err.what()).find("\"Nowhere\""), std::string::npos) << err.what();
  }
}

TEST(ResourcesOfAnEngine, EachEngineStartsFromTheRootsSetBeforeAndReadsTheContentAfresh) {
  TempContent content;  // sets the roots while no engine runs
  content.write("Scenes/C.json", R"({"name": "C", "objects": []})");
  {
    // The inner block ends this engine before the second one is built, so the two never run at the
    // same time.
    engine::Engine first;
    EXPECT_EQ(engine::Resources::roots().front(), content.dir());
    // This first read puts the file in the cache, which the check after the rewrite relies on.
    ASSERT_NE(engine::Resources::json("Scenes/C"), nullptr);
    // Changed behind the cache's back: the running engine keeps what it read.
    std::ofstream(content.dir() + "/Scenes/C.json") << R"({"name": "C2", "objects": []})";
    EXPECT_EQ(engine::Resources::json("Scenes/C")->at("name"), "C");
  }
  engine::Engine second;
  EXPECT_EQ(engine::Resources::roots().front(), content.dir());
  ASSERT_NE(engine::Resources::json("Scenes/C"), nullptr);
  EXPECT_EQ(engine::Resources::json("Scenes/C")->at("name"), "C2");
}

TEST(ResourcesOfAnEngine, JsonReadAheadIsWhatJsonReadsWithItsErrorsToldWhenAsked) {
  TempContent content;
  content.write("Config/Good.json", R"({"rows": [1, 2, 3]})");
  content.write("Config/Bad.json", R"({"rows": [1, 2,)");
  engine::Engine e;
  for (const char* path : {"Config/Good", "Config/Bad", "Config/Missing"}) engine::Resources::read_ahead(path);
  const engine::Json* good = engine::Resources::json("Config/Good");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->at("rows").size(), 3u);
  EXPECT_EQ(engine::Resources::json("Config/Good"), good) << "kept once taken";
  try {
    engine::Resources::json("Config/Bad");
    FAIL() << "expected an error";
  } catch (const engine::ContentError& err) {
    EXPECT_NE(std::string(err.what()).find("\"Config/Bad\""), std::string::npos) << err.what();
  }
  EXPECT_EQ(engine::Resources::json("Config/Missing"), nullptr);
  // The content changed and the cache cleared while a file was read ahead: the new content counts.
  content.write("Config/Later.json", R"({"v": 1})");
  engine::Resources::read_ahead("Config/Later");
  std::ofstream(content.dir() + "/Config/Later.json") << R"({"v": 2})";
  engine::Resources::clear_cache();
  ASSERT_NE(engine::Resources::json("Config/Later"), nullptr);
  EXPECT_EQ(engine::Resources::json("Config/Later")->at("v"), 2);
}

}  // namespace
