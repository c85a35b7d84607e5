/*
 * Looks up the chosen animal's record once, at start, and points the image at its skill icon. With
 * no image, no player manager or no animal chosen yet, the sprite is left as it was.
 */
#include "game/screens/ActiveSkillImage.h"

#include "engine/registry.h"
#include "engine/ui/image.h"
#include "game/core/ConfigManager.h"
#include "game/player/PlayerManager.h"

void ActiveSkillImage::on_start() {
  engine::Image* image = game_object().get<engine::Image>();
  if (!image || !PlayerManager::instance) return;
  int id = PlayerManager::instance->GetChooseId();
  if (id <= 0) return;
  image->sprite = "Image/Skill/" + ConfigManager::GetConfigById("Animals", id).GetString("ActiveIcon");
}

void RegisterActiveSkillImage(engine::Registry& registry) { registry.add<ActiveSkillImage>("ActiveSkillImage"); }
