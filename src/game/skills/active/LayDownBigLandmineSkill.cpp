/*
 * Drops the big landmine prop where the animal stands when the active-skill event arrives. The
 * skill keeps no timer and changes no statistics.
 */
#include "game/skills/active/LayDownBigLandmineSkill.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/player/Information.h"
#include "game/skills/SkillSupport.h"

namespace {
// The big landmine's record in the "Prop" table.
constexpr int kBigLandmineProp = 5;
}  // namespace

void LayDownBigLandmineSkill::on_start() {
  EventManager::AddEvent(Events::ActiveSkill, this, &LayDownBigLandmineSkill::SkillDo);
}

void LayDownBigLandmineSkill::on_destroy() {
  // Must name the same event and handler as on_start, or the subscription would outlast the
  // component.
  EventManager::RemoveEvent(Events::ActiveSkill, this, &LayDownBigLandmineSkill::SkillDo);
}

void LayDownBigLandmineSkill::AndOne() { LandomDamagePercent += 1; }

void LayDownBigLandmineSkill::SkillDo() {
  // The position is read at the moment of firing, so the mine stays behind as the animal moves on.
  // Drop does nothing when there is no prop manager.
  Skills::Drop(kBigLandmineProp, transform().position());
}

void RegisterLayDownBigLandmineSkill(engine::Registry& registry) {
  // SkillClassName returns this same name for kind 31, so the two must be changed together.
  registry.add<LayDownBigLandmineSkill>("LayDownBigLandmineSkill")
      .field("LandomDamagePercent", &LayDownBigLandmineSkill::LandomDamagePercent)
      .op("SkillDo", &LayDownBigLandmineSkill::SkillDo)
      .op("AndOne", &LayDownBigLandmineSkill::AndOne);
}
