// The on-hit passive skills: each reacts to every ordinary hit on an enemy.
#include "engine/registry.h"

void RegisterOnHitSkillTypes(engine::Registry& registry) { (void)registry; }
