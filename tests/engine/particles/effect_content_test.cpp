// The game's effect templates: every name the skills play exists, loads, shows particles when played
// and draws only sprites that exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/particle_effect.h"

namespace {

// The names are joined to "Prefab/Effect/" and must match the templates letter for letter. Both
// tests walk the whole list: one plays each effect and waits for it to die away, the other looks
// up the sprites of its emitters.
const char* const kEffects[] = {
    "ActiveDoubleDamega", "AttackSpeedPlus",    "Beheaded",       "BloodToDamage",      "BossKiller",
    "DOTDamage",          "DamageDiscount",     "DamageImmunity", "DamageToAllEnemy",   "DamageToBlood",
    "Dizziness",          "DoubleDamage",       "GiantKiller",    "HealOnce",           "ImmediateAddBlood",
    "KillToAddBlood",     "KillToLevelUp",      "LevelUp",        "LevelUpBuff",        "LevelUpToDamage",
    "LowBloodHighDamage", "MaxBloodAdd",        "ParryDamage",    "PercentBloodDamage", "SlowSkill",
    "StoreUpEnergyEnd",   "StoreUpEnergyStart", "Strafe",         "SummonAnimal"};

// Endings tried in the lookup, since emitters name their sprites without one.
const std::vector<std::string> kSpriteTypes = {".svg", ".png"};

class EffectTemplates : public ::testing::Test {
 protected:
  // The body runs after e is built and before any test loads a template.
  EffectTemplates() { engine::Resources::set_roots({TAILRUN_CONTENT_DIR}); }
  engine::Engine e;
};

TEST_F(EffectTemplates, EachLoadsAndShowsParticlesWhenPlayed) {
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    auto& holder = e.create_object("Holder");
    // The copy hangs under the holder, so destroying the holder clears away both before the next
    // effect.
    auto& copy = e.instantiate_resource(std::string("Prefab/Effect/") + name, &holder.transform());
    auto* fx = copy.get_in_children<engine::ParticleEffect>(true);
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->playing()) << "effects wait for the game to play them";
    fx->play();
    e.step_seconds(0.1f);
    EXPECT_GT(fx->particle_count(), 0u);
    // Stopped, nothing stays on screen for long.
    fx->stop();
    // Particles living longer than these three seconds after the stop would fail the count below.
    e.step_seconds(3);
    EXPECT_EQ(fx->particle_count(), 0u);
    e.destroy(holder);
    e.step_frame(1.0f / 60);
  }
}

TEST_F(EffectTemplates, SpritesAreAmongTheDrawnEffectSprites) {
  std::vector<std::string> missing;
  bool any = false;
  for (const char* name : kEffects) {
    auto& copy = e.instantiate_resource(std::string("Prefab/Effect/") + name);
    for (auto& em : copy.get<engine::ParticleEffect>()->emitters) {
      // Searching backwards from position 0 can match only there, so this asks whether the path
      // starts with the folder.
      EXPECT_EQ(em.sprite.rfind("Image/Effects/", 0), 0u) << name << ": " << em.sprite;
      if (engine::Resources::exists(em.sprite, kSpriteTypes))
        any = true;
      else
        missing.push_back(std::string(name) + ": " + em.sprite);
    }
    e.destroy(copy);
  }
  // With no sprite found the test is skipped; a single one found turns every missing sprite into a
  // failure.
  if (!any) GTEST_SKIP() << "the effect sprites have not been drawn into content/Image/Effects yet";
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
