// The active skills: each fires when the player presses the active-skill button.
#include "engine/registry.h"

void RegisterActiveSkillTypes(engine::Registry& registry) { (void)registry; }
