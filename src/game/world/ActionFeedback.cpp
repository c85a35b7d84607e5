#include "game/world/ActionFeedback.h"

#include "engine/registry.h"
#include "game/core/MainManager.h"
#include "game/world/SoundManager.h"

void ActionFeedback::PlaySound(const std::string& name) {
  if (SoundManager::instance) SoundManager::instance->PlayAudioEffect(game_object().ref(), name);
}

// The effect player scales its offset by the object's size, and the effect, a child, grows with the
// object once more; dividing once leaves the height growing with the object a single time.
void ActionFeedback::PlayEffect(const std::string& name, float seconds, float height) {
  if (!MainManager::instance) return;
  float scale = transform().local_scale().x;
  MainManager::instance->PLayEffect(game_object().ref(), name, seconds, {0, scale != 0 ? height / scale : height, 0});
}

void RegisterActionFeedback(engine::Registry& registry) {
  registry.add<ActionFeedback>("ActionFeedback")
      .op("PlaySound", &ActionFeedback::PlaySound)
      .op("PlayEffect", &ActionFeedback::PlayEffect);
}
