// Plays the lead animal's animation states by name and remembers the one last asked for.
#pragma once

#include <string>

#include "engine/engine.h"

namespace engine {
class Animator;
}

class AnimationCtr : public engine::Component {
 public:
  engine::Ref<engine::Animator> m_Animation;  // the model's state machine, found on start
  std::string NowPlayAniName = "Idle";         // the state last requested

  void on_start() override;
  // starttime -1: a state already playing continues; otherwise it plays from that normalized time.
  void PlayAnimation(const std::string& AnimationName, float starttime);
  void SetAnimationSpeed(float AnimationSpeed);

 private:
  engine::Animator* Find();
};

void RegisterAnimationCtr(engine::Registry& registry);
