// The component types of the skills, family by family, and the tail.
#include "engine/registry.h"
#include "game/skills/NewSkill.h"
#include "game/skills/TailManager.h"

void RegisterOnHitSkillTypes(engine::Registry& registry);
void RegisterActiveSkillTypes(engine::Registry& registry);
void RegisterPassiveSkillTypes(engine::Registry& registry);

void RegisterSkillTypes(engine::Registry& registry) {
  RegisterTailManager(registry);
  registry.add<NewSkill>("NewSkill");
  RegisterOnHitSkillTypes(registry);
  RegisterActiveSkillTypes(registry);
  RegisterPassiveSkillTypes(registry);
}
