// The other passive skills: level-up and damage-taken reactions, statistic boosts and the claw.
#include "engine/registry.h"

void RegisterPassiveSkillTypes(engine::Registry& registry) { (void)registry; }
