// The component types of the skills and the tail.
#include "engine/registry.h"
#include "game/skills/TailManager.h"

void RegisterSkillTypes(engine::Registry& registry) { RegisterTailManager(registry); }
