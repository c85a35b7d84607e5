// Art asked for ahead of its first drawing: the sprites a template can show at the sizes it shows
// them (its objects' scales, its animator's frames with their keys, its particles over their life,
// the templates its fields name), and the requests that reach the backend, one per raster size.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "../../support/temp_content.h"
#include "engine/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_listing.h"

namespace {

class SpriteListing : public ::testing::Test {
 protected:
  void SetUp() override {
    content.write("Animation/TestWalker.json", R"({"entry": "Walk", "states": [
      {"name": "Walk", "frames": {"pattern": "{dir}/Walk_{i}", "count": 2, "first": 1}, "length": 1},
      {"name": "Hit", "frames": ["{dir}/Hit_1"], "length": 0.3, "loop": false,
       "keys": [{"time": 0, "scale": [1, 0.5, 1.5]}, {"time": 1, "scale": 1}]}]})");
    content.write("Prefab/Test/Shot.json",
                  R"({"name": "Shot", "scale": 3, "components": [{"type": "SpriteRenderer", "sprite": "Image/Test/Shot", "size": [0.5, 0.25]}]})");
  }
  // The uses listed, by sprite.
  static std::map<std::string, engine::SpriteUse> by_sprite(const std::vector<engine::SpriteUse>& uses) {
    std::map<std::string, engine::SpriteUse> out;
    for (auto& u : uses) {
      EXPECT_EQ(out.count(u.sprite), 0u) << u.sprite << " listed twice";
      out[u.sprite] = u;
    }
    return out;
  }

  TempContent content;
  engine::Engine e;
};

TEST_F(SpriteListing, ATemplateListsItsCardsFramesParticlesAndTheTemplatesItNames) {
  engine::Json walker = engine::Json::parse(R"({
    "name": "Walker", "scale": 2,
    "components": [
      {"type": "Animator", "controller": "Animation/TestWalker", "frames_dir": "Image/Test/W", "keys_target": "Model"},
      {"type": "Gun", "Bullet": "Prefab/Test/Shot", "Spare": ["Prefab/Test/Shot", "Prefab/Test/Missing"]}
    ],
    "children": [
      {"name": "Model", "scale": [1, 1, 0.5],
       "components": [{"type": "SpriteRenderer", "sprite": "Image/Test/W/Idle", "size": [2, 1]}]},
      {"name": "Sparks", "components": [{"type": "ParticleEffect", "emitters": [
        {"sprite": "Image/Test/Spark", "start_size": [0.1, 0.2], "end_size": 0.6}]}]}
    ]})");
  std::vector<engine::SpriteUse> uses;
  engine::list_template_sprites(walker, uses);  // as it stands, at its own scale of 2
  auto got = by_sprite(uses);

  struct Want {
    const char* sprite;
    float smallest, largest;
  };
  // The model's card is 2 across (its z, scaled by 2 x 0.5) and 1 up (scaled by 2): 2 at most.
  const Want wants[] = {
      {"Image/Test/W/Idle", 2, 2},  {"Image/Test/W/Walk_1", 2, 2}, {"Image/Test/W/Walk_2", 2, 2},
      {"Image/Test/W/Hit_1", 1, 3},  // its keys squash it to half and stretch it by half again
      {"Image/Test/Spark", 0.2f, 1.2f},
      {"Image/Test/Shot", 1.5f, 1.5f},  // spawned on its own at its own scale, listed once
  };
  EXPECT_EQ(got.size(), std::size(wants));
  for (const Want& w : wants) {
    SCOPED_TRACE(w.sprite);
    ASSERT_EQ(got.count(w.sprite), 1u);
    EXPECT_FLOAT_EQ(got[w.sprite].smallest, w.smallest);
    EXPECT_FLOAT_EQ(got[w.sprite].largest, w.largest);
  }
}

TEST_F(SpriteListing, RequestsReachTheBackendOncePerRasterSizeAndOnlyWhereOneDraws) {
  auto* rs = e.system<engine::RenderSystem>();
  ASSERT_NE(rs, nullptr);
  const std::vector<engine::SpriteUse> uses{{"Image/Test/Spark", 0.2f, 1.2f}, {"Image/Test/Spark", 0.5f, 0.5f}};
  engine::prepare_sprites(e, uses, 100);
  EXPECT_EQ(rs->pending_prepares(), 0u) << "headless: nobody draws, nothing is kept";

  rs->set_prepares_drawn(true);
  engine::prepare_sprites(e, uses, 100);
  std::vector<int> buckets;
  for (const engine::PrepareRequest& r : rs->take_prepare_requests()) {
    EXPECT_EQ(r.sprite, "Image/Test/Spark");
    buckets.push_back(engine::raster_bucket(r.pixels));
  }
  std::sort(buckets.begin(), buckets.end());
  // 20 to 120 pixels across: each size it passes through once, the second use's 50 among them.
  EXPECT_EQ(buckets, (std::vector<int>{24, 32, 48, 64, 96, 128}));
  EXPECT_EQ(rs->pending_prepares(), 0u) << "taken";
}

TEST_F(SpriteListing, ASizeWaitsForItsFirstDrawOnlyWhenEveryUseOfItWaits) {
  auto* rs = e.system<engine::RenderSystem>();
  rs->set_prepares_drawn(true);
  // A panel the pause screen shares with the controls, and a ribbon only the pause screen shows.
  const std::vector<engine::SpriteUse> uses{{"Image/Test/Panel", 100, 100, true, true},
                                            {"Image/Test/Ribbon", 200, 200, true, true},
                                            {"Image/Test/Panel", 100, 100, true, false},
                                            {"Image/Test/Panel", 300, 300, true, true}};
  engine::prepare_sprites(e, uses, 1);
  std::map<std::pair<std::string, int>, bool> waits;
  for (const engine::PrepareRequest& r : rs->take_prepare_requests())
    waits[{r.sprite, engine::raster_bucket(r.pixels)}] = r.on_first_draw;
  const std::map<std::pair<std::string, int>, bool> want{
      {{"Image/Test/Panel", 128}, false}, {{"Image/Test/Panel", 384}, true}, {{"Image/Test/Ribbon", 256}, true}};
  EXPECT_EQ(waits, want);
}

TEST_F(SpriteListing, AScreensImagesAreListedAtTheirLaidOutSizeAndASlicedPanelAtItsArtsOwn) {
  // A panel with borders stretches only its middle: more pixels than its art's own would be wasted.
  content.write("Image/manifest.json", R"({"sprites": {
    "Image/Test/Panel": {"size": [200, 100], "slice": [20, 20, 20, 20]},
    "Image/Test/Picture": {"size": [200, 100]}}})");
  const engine::Json screen = engine::Json::parse(R"({"name": "TestUI", "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Wide", "components": [{"type": "UIRect", "size": [1600, 800]}, {"type": "Image", "sprite": "Image/Test/Panel"}]},
      {"name": "Doubled", "scale": 2, "components": [{"type": "UIRect", "size": [1600, 800]}, {"type": "Image", "sprite": "Image/Test/Panel"}]},
      {"name": "Small", "components": [{"type": "UIRect", "size": [120, 60]}, {"type": "Image", "sprite": "Image/Test/Panel"}]},
      {"name": "Unsliced", "components": [{"type": "UIRect", "size": [1600, 800]}, {"type": "Image", "sprite": "Image/Test/Panel", "sliced": false}]},
      {"name": "Radial", "components": [{"type": "UIRect", "size": [1600, 800]}, {"type": "Image", "sprite": "Image/Test/Panel", "fill_method": "radial"}]},
      {"name": "Picture", "components": [{"type": "UIRect", "size": [1600, 800]}, {"type": "Image", "sprite": "Image/Test/Picture"}]}]})");
  std::vector<engine::SpriteUse> uses;
  // Half the reference size: half a canvas unit a pixel.
  engine::list_screen_sprites(screen, {960, 540}, uses);
  const float wants[] = {100, 200, 60, 800, 800, 800};
  ASSERT_EQ(uses.size(), std::size(wants));
  for (size_t i = 0; i < uses.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(uses[i].pixels);
    EXPECT_FLOAT_EQ(uses[i].largest, wants[i]);
  }
}

TEST_F(SpriteListing, ASlidersFillIsListedFromNothingToTheWholeTrackAndItsHandleAcrossIt) {
  const engine::Json screen = engine::Json::parse(R"({"name": "TestUI", "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Across", "components": [{"type": "UIRect", "size": [1200, 80]},
        {"type": "Slider", "fill": "Across/Fill", "handle": "Across/Knob"}],
       "children": [{"name": "Fill", "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [0.5, 1], "size": [0, 0]},
                                                    {"type": "Image", "sprite": "Image/Test/Fill"}]},
                    {"name": "Knob", "components": [{"type": "UIRect", "anchor_min": [0.5, 0.5], "anchor_max": [0.5, 0.5], "size": [60, 60]},
                                                    {"type": "Image", "sprite": "Image/Test/Knob"}]}]},
      {"name": "Up", "components": [{"type": "UIRect", "size": [80, 600]},
        {"type": "Slider", "fill": "Up/Bar", "direction": "bottom_to_top"}],
       "children": [{"name": "Bar", "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 0.25], "size": [0, 0]},
                                                   {"type": "Image", "sprite": "Image/Test/Bar"}]}]}]})");
  std::vector<engine::SpriteUse> uses;
  engine::list_screen_sprites(screen, {960, 540}, uses);  // half a canvas unit a pixel
  auto got = by_sprite(uses);
  ASSERT_EQ(got.size(), 3u);
  // The slider sets the handle's anchors across its whole height: its own 60 over the track's 80.
  EXPECT_FLOAT_EQ(got["Image/Test/Knob"].largest, 70);
  EXPECT_FLOAT_EQ(got["Image/Test/Fill"].smallest, 40) << "at nothing, as tall as the track";
  EXPECT_FLOAT_EQ(got["Image/Test/Fill"].largest, 600) << "at the full value, the whole track";
  EXPECT_FLOAT_EQ(got["Image/Test/Bar"].smallest, 40);
  EXPECT_FLOAT_EQ(got["Image/Test/Bar"].largest, 300);
}

}  // namespace
