// The lead animal's shots as the content makes them: each sounds at the muzzle when fired, flashes
// there, and carries a glow and a trail that go with it; and the sounds and effects that a
// creature's animation sets off on it.
#include <gtest/gtest.h>

#include <string>

#include "../../support/game_fixture.h"
#include "engine/audio/audio.h"
#include "engine/particle_effect.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/ConfigManager.h"
#include "game/core/MainManager.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/PlayerBullet.h"
#include "game/player/PublicFunction.h"
#include "game/player/PlayerManager.h"
#include "game/world/ActionFeedback.h"
#include "game/world/SoundManager.h"

namespace {

// Loads the Start scene, then checks the sounds and particle effects that shots and creatures give
// off. One test sets a muzzle object as the gun, instantiates the bullet template named by each
// animal record and lets short stretches of game time pass between its checks; the other drives an
// ActionFeedback component directly. Both read sounds from the headless audio backend through the
// voice of an object's AudioSource, so SetUp has to load the scene's managers first.
class Shots : public GameFixture {
 protected:
  void SetUp() override {
    load("Start");
    ASSERT_NE(PlayerManager::instance, nullptr);
    ASSERT_NE(SoundManager::instance, nullptr);
  }
  // The cast is to a reference, so a backend other than the headless one throws std::bad_cast here
  // instead of giving a null.
  engine::HeadlessAudio& audio() { return dynamic_cast<engine::HeadlessAudio&>(engine::Audio::backend()); }
  // The clip playing on an object's effect source, or "" for none.
  std::string clip_on(engine::GameObject& o) {
    auto* source = o.get<engine::AudioSource>();
    if (!source || !source->voice()) return "";
    auto voice = audio().voice(source->voice());
    // A voice that has stopped counts as silence, the same as having no source at all.
    return voice && voice->running ? voice->clip : "";
  }
};

TEST_F(Shots, EveryShotSoundsAtTheMuzzleFlashesThereAndGlowsOnItsWay) {
  auto& muzzle = e.create_object("Muzzle");
  muzzle.transform().set_position({3, 1, 0});
  // The gun has to be set before a shot is made: its sound is looked for on this object straight
  // after instantiation, with no frame in between.
  PlayerManager::instance->SetGun(muzzle.ref());
  for (auto& [id, record] : ConfigManager::GetAllConfig("Animals").items()) {
    std::string name = record["Bullet"].get<std::string>();
    SCOPED_TRACE(name);
    auto& shot = e.instantiate_resource("Prefab/Bullet/" + name);
    shot.transform().set_position({3, 1, 0});
    std::string sound = clip_on(muzzle);
    // rfind from position 0 is a prefix test; the "" of a silent muzzle fails it too.
    EXPECT_EQ(sound.rfind("Sound/Shot", 0), 0u) << "fired with a sound of its own: " << sound;
    EXPECT_TRUE(engine::Resources::exists(sound, {".wav", ".ogg"})) << sound;
    EXPECT_EQ(clip_on(shot), "") << "the sound stays with the gun, not with the shot";

    auto sprites = shot.get_all_in_children<engine::SpriteRenderer>();
    ASSERT_GE(sprites.size(), 2u) << "the shot and its glow";
    auto effects = shot.get_all_in_children<engine::ParticleEffect>();
    ASSERT_EQ(effects.size(), 2u) << "a trail and a muzzle flash";
    // At 12 units a second, 0.08 s carries the shot about 0.96, from x = 3 to 3.96: just past the
    // 3.9 asked below, while the flash's particles must stay under 3.5.
    if (auto* body = shot.get<engine::Rigidbody>()) body->velocity = {12, 0, 0};
    e.step_seconds(0.08f);
    for (auto* fx : effects) EXPECT_GT(fx->particle_count(), 0u);
    // The flash keeps to the place it was fired from while the shot flies on.
    engine::ParticleEffect* flash = effects[0]->loop ? effects[1] : effects[0];
    // The pick above takes either order of the two effects, but if both loop it still lands on a
    // looping one, which this catches.
    EXPECT_FALSE(flash->loop);
    for (auto& p : flash->particles()) EXPECT_LT(p.position.x, 3.5f);
    EXPECT_GT(shot.transform().position().x, 3.9f);
    e.step_seconds(0.5f);
    EXPECT_EQ(flash->particle_count(), 0u) << "a flash, not a lamp";
    e.destroy(shot);
    e.step_frame(1.0f / 60);
  }
}

// Each shot as the content makes it, through three creatures in a row: a plain shot finds the first by
// its ray (and an area shot also those within its reach), a piercing one strikes all three as it
// passes them and ends on the wall behind.
TEST_F(Shots, APlainShotStopsAtTheFirstCreatureAndAPiercingOneGoesThroughToTheWall) {
  auto& wall = e.create_object("Wall");
  wall.set_layer(e.layers().index("Obstacles"));
  wall.transform().set_position({14, 1, 0});
  wall.add<engine::BoxCollider>()->size = {0.5f, 6};
  std::vector<EnemyInformation*> row;
  for (float x : {4.0f, 7.5f, 11.0f}) {
    engine::GameObject* o = PublicFunction::FMadeEnemy(1, {x, 1, 0}, engine::Quat::euler({0, 90, 0}), false);
    o->get<engine::Rigidbody>()->use_gravity = false;
    row.push_back(o->get<EnemyInformation>());
  }
  for (auto& [id, record] : ConfigManager::GetAllConfig("Animals").items()) {
    std::string name = record["Bullet"].get<std::string>();
    SCOPED_TRACE(name);
    for (EnemyInformation* creature : row) creature->RefreshBlood(1000);
    auto& shot = e.instantiate_resource("Prefab/Bullet/" + name);
    const PlayerBullet* bullet = shot.get<PlayerBullet>();
    ASSERT_NE(bullet, nullptr);
    const bool pierces = bullet->IsPierce;
    shot.transform().set_position({1, 1, 0});
    shot.get<engine::Rigidbody>()->velocity = {20, 0, 0};
    engine::Ref<engine::GameObject> flying = shot.ref();
    e.step_seconds(1);
    EXPECT_FALSE(flying) << "ended on a creature or on the wall";
    EXPECT_LT(row[0]->bloodvolume, 1000);
    EXPECT_EQ(row[1]->bloodvolume < 1000, pierces);
    EXPECT_EQ(row[2]->bloodvolume < 1000, pierces);
    e.step_frame(1.0f / 60);
  }
}

TEST_F(Shots, ACreaturesAnimationSoundsAndShowsItsHitsOnIt) {
  auto& creature = e.create_object("Creature");
  creature.transform().set_local_scale({2, 2, 2});
  auto* feedback = creature.add<ActionFeedback>();
  feedback->PlaySound("EnemyHit");
  EXPECT_EQ(clip_on(creature), "Sound/EnemyHit");
  // The volume changes after the clip was started, so this covers a sound that already has its
  // voice.
  SoundManager::instance->SetEffectVlu(0.25f);
  EXPECT_FLOAT_EQ(audio().voice(creature.get<engine::AudioSource>()->voice())->volume, 0.25f)
      << "at the saved effect volume";

  for (const char* name : {"EnemyHit", "EnemyDeath"}) {
    SCOPED_TRACE(name);
    // The 0.2 is the effect's time and the 0.5 its height: at scale 2 that puts it at y = 1.0. The
    // checks below look 0.05 s in, within that time, and again 2 s later, well past it.
    feedback->PlayEffect(name, 0.2f, 0.5f);
    auto* fx = MainManager::instance->FindEffect(creature.instance_id(), name);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(&fx->transform().root()->game_object(), &creature) << "attached to the creature";
    EXPECT_FLOAT_EQ(fx->transform().position().y, 1.0f) << "half a unit up at scale 1, grown with the creature";
    e.step_seconds(0.05f);
    EXPECT_GT(fx->particle_count(), 0u);
    e.step_seconds(2);
    EXPECT_EQ(fx->particle_count(), 0u) << "stopped after its time";
  }
}

}  // namespace
