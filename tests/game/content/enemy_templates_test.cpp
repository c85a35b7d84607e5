// The creatures of the "Enemy" table as the content builds them: each a drawn creature with its states
// and its blow, walkers and flyers, melee and ranged, in several sizes; and a hit and a death that a
// player sees and hears on the creature, with its flash and its health bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../world/world_fixture.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/particle_effect.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/ConfigManager.h"
#include "game/enemies/AIMove.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyAttackParticle.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyInformation.h"

namespace {

const std::vector<std::string> kSprite = {".svg", ".png"};

class EnemyTemplates : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    lead->transform().set_position({100, 0, 0});
  }

  engine::GameObject& Make(const std::string& name, engine::Vec3 at) {
    return e.instantiate(*engine::Resources::json("Prefab/Enemy/" + name), "Prefab/Enemy/" + name, at,
                         engine::Quat::euler({0, 90, 0}));
  }
  std::string ClipOn(engine::GameObject& o) {
    auto* source = o.get<engine::AudioSource>();
    if (!source || !source->voice()) return "";
    auto& audio = dynamic_cast<engine::HeadlessAudio&>(engine::Audio::backend());
    auto voice = audio.voice(source->voice());
    return voice ? voice->clip : "";
  }
};

TEST_F(EnemyTemplates, EveryRecordIsACreatureWithItsStatesItsBlowAndItsReach) {
  std::set<std::string> kinds;
  float smallest = 1e9f, largest = 0;
  for (auto& [id, record] : ConfigManager::GetAllConfig("Enemy").items()) {
    std::string name = record["name"].get<std::string>();
    SCOPED_TRACE(name);
    engine::GameObject& o = Make(name, {0, 5, 0});
    EXPECT_EQ(o.tag(), "Enemy");
    EXPECT_EQ(o.layer(), e.layers().index("Enemy"));
    auto* stats = o.get<EnemyInformation>();
    auto* move = o.get<AIMove>();
    auto* strike = o.get<EnemyAttack粒子>();
    auto* anim = o.get<engine::Animator>();
    ASSERT_TRUE(stats && move && strike && anim);
    EXPECT_GT(stats->MaxSpeed, 0);

    // The states the game plays, each with frames that exist, and the blow inside the attack.
    for (const char* state : {move->CanFly ? "Fly" : "Walk", "Attack", "Hit", "Die"}) {
      ASSERT_TRUE(anim->has_state(state)) << state;
      for (auto& s : anim->resolved_states()) {
        if (s.name != state) continue;
        EXPECT_FALSE(s.frames.empty()) << state;
        for (auto& f : s.frames) EXPECT_TRUE(engine::Resources::exists(f, kSprite)) << f;
        if (s.name == "Attack") {
          auto blow = std::find_if(s.events.begin(), s.events.end(), [](const engine::AnimationEvent& ev) {
            return ev.call == "EnemyAttack粒子.AddDamageToPlayer()";
          });
          ASSERT_NE(blow, s.events.end()) << "the attack strikes";
          EXPECT_GT(blow->time, 0) << "the blow comes after the wind-up";
        }
      }
    }

    // What a blow shows: a bullet for a shooter, an effect where a melee blow lands.
    bool ranged = strike->combatRange == CombatRange::远程;
    ASSERT_FALSE(strike->攻击粒子特效.empty());
    auto& shown = e.instantiate_resource(strike->攻击粒子特效.path);
    if (ranged) {
      EXPECT_NE(shown.get<EnemyBullet>(), nullptr);
      EXPECT_GT(strike->BulletSpeed, 0);
    } else {
      EXPECT_NE(shown.get_in_children<engine::ParticleEffect>(), nullptr);
    }
    e.destroy(shown);
    EXPECT_NE(strike->BulletPos.get(), nullptr);

    // The reach that starts an attack lies off the "Enemy" layer: shots and blasts find the body only.
    auto* reach = o.get_in_children<EnemyAttack>();
    ASSERT_NE(reach, nullptr);
    EXPECT_NE(reach->game_object().layer(), e.layers().index("Enemy"));
    auto* trigger = reach->game_object().get<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->is_trigger);

    kinds.insert(std::string(move->CanFly ? "flyer" : "walker") + (ranged ? " shooter" : " fighter"));
    auto* art = o.get_in_children<engine::SpriteRenderer>();
    ASSERT_NE(art, nullptr);
    smallest = std::min(smallest, art->size.y);
    largest = std::max(largest, art->size.y);
    e.destroy(o);
    e.step_frame(1.0f / 60);
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"flyer fighter", "flyer shooter", "walker fighter", "walker shooter"}));
  EXPECT_GT(largest, smallest * 1.4f) << "creatures in several sizes";
}

TEST_F(EnemyTemplates, AHitAndADeathShowAndSoundOnTheCreature) {
  for (const char* name : {"Slime", "Bat"}) {
    SCOPED_TRACE(name);
    engine::GameObject& o = Make(name, {0, 5, 0});
    engine::Ref<engine::GameObject> kept = o.ref();
    o.get<engine::Rigidbody>()->use_gravity = false;  // stays in the level while it is watched
    auto* stats = o.get<EnemyInformation>();
    stats->RefreshBlood(20);
    e.step_frame(1.0f / 60);
    engine::Transform* bar = o.transform().find("HealthBar");
    auto* body = o.transform().find("Model")->game_object().get<engine::SpriteRenderer>();
    auto* fill = o.transform().find("HealthBar/Fill")->game_object().get<engine::SpriteRenderer>();
    ASSERT_TRUE(bar && body && fill);
    const float full = fill->size.x;
    const engine::Color drawn = body->color;
    EXPECT_FALSE(bar->game_object().active_self()) << "no bar before a hit";
    stats->ExtraDamage(5);  // a secondary hit shows as well
    e.step_frame(1.0f / 60);
    EXPECT_TRUE(bar->game_object().active_self());
    EXPECT_NEAR(fill->size.x, full * 0.75f, 1e-4f) << "a quarter of the health gone";
    EXPECT_NE(body->color, drawn) << "the body flashes";
    e.step_seconds(0.3f);
    EXPECT_EQ(body->color, drawn) << "and the flash is brief";
    e.step_seconds(3);
    EXPECT_FALSE(bar->game_object().active_self()) << "the bar goes a while after the last hit";
    stats->RefreshBlood(20);
    stats->AddDamage(5);
    e.step_seconds(0.05f);
    EXPECT_EQ(o.get<engine::Animator>()->current_state(), "Hit");
    EXPECT_EQ(ClipOn(o), "Sound/EnemyHit");
    auto* flash = MainManager::instance->FindEffect(o.instance_id(), "EnemyHit");
    ASSERT_NE(flash, nullptr);
    EXPECT_GT(flash->particle_count(), 0u);

    stats->AddDamage(50);
    e.step_seconds(0.1f);
    EXPECT_EQ(o.get<engine::Animator>()->current_state(), "Die");
    EXPECT_EQ(ClipOn(o), "Sound/EnemyDie");
    EXPECT_FALSE(bar->game_object().active_self()) << "no bar on the dead";
    e.step_seconds(0.6f);
    auto* smoke = MainManager::instance->FindEffect(o.instance_id(), "EnemyDeath");
    ASSERT_NE(smoke, nullptr) << "the puff comes as the body falls";
    EXPECT_GT(smoke->particle_count(), 0u);
    e.step_seconds(4);
    EXPECT_EQ(kept.get(), nullptr) << "removed after its fall";
  }
}

// The camera keeps world up as screen up in both gravities: a creature hanging upside down still has
// its bar on the screen's upper side, as far from its body's middle as an upright one has.
TEST_F(EnemyTemplates, TheHealthBarShowsAboveTheCreatureOnScreenInBothGravities) {
  for (const char* name : {"Slime", "Bat", "Minotaur"}) {
    float upright_gap = 0;
    for (int dic : {1, -1}) {
      SCOPED_TRACE(std::string(name) + (dic > 0 ? " upright" : " upside down"));
      Gravity(dic);
      engine::GameObject& o = Make(name, {0, 5, 0});
      o.get<engine::Rigidbody>()->use_gravity = false;
      e.step_frame(1.0f / 60);
      o.get<EnemyInformation>()->ExtraDamage(1);
      e.step_frame(1.0f / 60);
      engine::Transform* bar = o.transform().find("HealthBar");
      ASSERT_TRUE(bar && bar->game_object().active_self());
      float middle_local = 0;
      for (auto& c : engine::Resources::json("Prefab/Enemy/" + std::string(name))->at("components"))
        if (c.value("type", "") == "EnemyHealthBar") middle_local = c.value("BodyMiddle", 0.0f);
      float middle = o.transform().transform_point({0, middle_local, 0}).y;
      float gap = bar->position().y - middle;
      EXPECT_GT(gap, 0.3f) << "over the body, not under it";
      if (dic > 0) upright_gap = gap;
      else EXPECT_NEAR(gap, upright_gap, 1e-3f);
      e.destroy(o);
      e.step_frame(1.0f / 60);
    }
  }
  Gravity(1);
}

}  // namespace
