/*
 * Checks when a camera's picture goes through the full-screen material held by EffectManager: a
 * material must be set and NeedEffect must be true. The fixture loads the home scene first,
 * because the managers come with it, then adds its own camera carrying a CameraEffect. Its drawn()
 * steps one frame, builds the camera passes and returns the material of that camera's pass for the
 * tests to compare. The last test runs no scene and reads the level files as JSON.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../../support/game_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/world/BuffManager.h"
#include "game/world/CameraEffect.h"
#include "game/world/EffectManager.h"

namespace {

// The home scene's managers and a camera of our own that draws through the death effect.
class ScreenEffects : public GameFixture {
 protected:
  void SetUp() override {
    load("Start");
    ASSERT_NE(EffectManager::instance, nullptr);
    auto& o = e.create_object("Effect Camera");
    // The camera must outlive scene loads, because one test loads the home scene again and then
    // calls drawn().
    e.dont_destroy_on_load(o);
    camera = o.add<engine::Camera>();
    camera->main = true;
    camera->depth = 100;
    o.add<CameraEffect>();
  }
  // The full-screen pass the camera's picture goes through this frame.
  engine::Material drawn() {
    e.step_frame(1.0f / 60);
    for (const engine::CameraPass& p : engine::build_camera_passes(e, {1920, 1080}))
      if (p.camera == camera) return p.material;
    // ADD_FAILURE records the failure and lets the function go on to return a value; the ASSERT
    // macros work only in functions returning void.
    ADD_FAILURE() << "the camera drew nothing";
    return {};
  }
  engine::Camera* camera = nullptr;
};

TEST_F(ScreenEffects, ThePictureGoesThroughTheMaterialOnlyWhenOneIsSetAndAskedFor) {
  const engine::Material death{engine::MaterialKind::Desaturate, {1, 0.5f, 0.5f, 1}, 0.8f};
  struct Case {
    bool material, need;
    bool through;
  };
  for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, false},
                       Case{true, true, true}}) {
    SCOPED_TRACE(std::string(c.material ? "material" : "no material") + (c.need ? ", asked" : ", not asked"));
    EffectManager::instance->EffectMaterial = c.material ? death : engine::Material{};
    EffectManager::instance->NeedEffect = c.need;
    EXPECT_EQ(drawn(), c.through ? death : engine::Material{});
  }
}

TEST_F(ScreenEffects, TheHomeSceneCarriesADeathMaterialAndTheFlagOutlivesSceneLoads) {
  EXPECT_NE(EffectManager::instance->EffectMaterial.kind, engine::MaterialKind::None);
  EffectManager* effects = EffectManager::instance;
  BuffManager* buffs = BuffManager::instance;
  ASSERT_NE(buffs, nullptr);
  effects->NeedEffect = true;
  // Loading the home scene a second time must leave one manager of each kind, the same objects as
  // before, with the flag still set.
  load("Start");
  e.step_frame(1.0f / 60);
  EXPECT_EQ(EffectManager::instance, effects);
  EXPECT_EQ(BuffManager::instance, buffs);
  EXPECT_EQ(e.find_components<EffectManager>().size(), 1u);
  EXPECT_EQ(e.find_components<BuffManager>().size(), 1u);
  EXPECT_TRUE(effects->NeedEffect);
  EXPECT_EQ(drawn(), effects->EffectMaterial);
  effects->NeedEffect = false;
  EXPECT_EQ(drawn(), engine::Material{});
}

TEST(ScreenEffectsContent, EveryLevelCameraDrawsThroughTheEffect) {
  for (const char* level :
       {"1", "2", "3", "4", "1Opposite", "2Opposite", "3Opposite", "4Opposite", "BossLV"}) {
    SCOPED_TRACE(level);
    std::ifstream in(std::string(TAILRUN_CONTENT_DIR) + "/Scenes/" + level + ".json");
    ASSERT_TRUE(in);
    const engine::Json scene = engine::Json::parse(in);
    int cameras = 0;
    for (const engine::Json& o : scene.at("objects")) {
      // Both flags are reset for each object, so an effect on some other object does not count for
      // the camera.
      bool camera = false, effect = false;
      for (const engine::Json& c : o.value("components", engine::Json::array())) {
        camera = camera || c.at("type") == "Camera";
        effect = effect || c.at("type") == "CameraEffect";
      }
      if (!camera) continue;
      ++cameras;
      EXPECT_TRUE(effect) << o.value("name", "");
    }
    // Without this a level with no camera at all would pass, since the check above would never
    // run.
    EXPECT_GE(cameras, 1);
  }
}

}  // namespace
