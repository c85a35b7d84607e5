// What the active skills share beyond the skills' own support: the timed window of the kinds whose
// effect lasts, and the sound a skill makes when it fires.
#pragma once

#include <string>

#include "engine/engine.h"
#include "game/player/Information.h"
#include "game/world/SoundManager.h"

namespace active_internal {

// Starts (or starts over) a timed effect of `length` seconds.
inline void StartWindow(float& SlowTime, bool& needHuifu, float length) {
  needHuifu = true;
  SlowTime = length;
}

// One frame of a timed effect: true in the first frame that starts with its time used up, which
// ends it; otherwise its time runs down by the frame's game time (so it stands still at time scale 0).
inline bool WindowEnds(float& SlowTime, bool& needHuifu, float dt) {
  if (SlowTime <= 0 && needHuifu) {
    needHuifu = false;
    return true;
  }
  SlowTime -= dt;
  return false;
}

// Takes `share` of full health as a skill's price; false, and nothing taken, when the lead animal
// cannot afford it.
inline bool PayBlood(Information& player, float share) {
  float left = player.bloodvolume - share * player.MaxBlood;
  if (left < 0) return false;
  player.SetBlood(left);
  return true;
}

// Plays the skill's sound on the animal that carries it; "" plays nothing.
inline void PlaySkillSound(const engine::Component& skill, const std::string& name) {
  if (!name.empty() && SoundManager::instance)
    SoundManager::instance->PlayAudioEffect(skill.game_object().ref(), name);
}

}  // namespace active_internal
