/*
 * Answers questions about the game flow from MainManager's instance, with fixed fallbacks while
 * there is none, and passes effects to the current engine's EffectPlayer.
 */
#include "game/core/GameLookups.h"

#include "game/core/EffectPlayer.h"
#include "game/core/MainManager.h"

namespace Game {

int TimeRunDic() { return MainManager::instance ? MainManager::instance->TimeRunDic : 1; }

bool IsInGame() { return MainManager::instance && MainManager::instance->IsInGame; }

void PlayEffect(engine::Ref<engine::GameObject> target, const std::string& name, float time, engine::Vec3 offset) {
  if (!engine::Engine::has_current()) return;
  EffectPlayer::Of(engine::Engine::current()).Play(std::move(target), name, time, offset);
}

}  // namespace Game
