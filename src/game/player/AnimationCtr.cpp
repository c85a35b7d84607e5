/*
 * Requests animation states on the lead animal's model and sets their playback speed, looking the
 * animator up lazily because the model may join after start. Calls made before then do nothing.
 */
#include "game/player/AnimationCtr.h"

#include "engine/animation/animator.h"
#include "engine/registry.h"

void AnimationCtr::on_start() { Find(); }

engine::Animator* AnimationCtr::Find() {
  // The model joins the lead animal as a child when the tail takes it in.
  if (!m_Animation)
    if (auto* a = game_object().get_in_children<engine::Animator>(true)) m_Animation = a->ref<engine::Animator>();
  // Null while no animator hangs below the object, so callers test the result.
  return m_Animation.get();
}

void AnimationCtr::PlayAnimation(const std::string& AnimationName, float starttime) {
  engine::Animator* a = Find();
  if (!a) return;
  a->Play(AnimationName, starttime == -1 ? -1.0f : starttime);
  // Recorded only once an animator took the request; Controller reads it to choose the next state.
  NowPlayAniName = AnimationName;
}

void AnimationCtr::SetAnimationSpeed(float AnimationSpeed) {
  if (engine::Animator* a = Find()) a->speed = AnimationSpeed;
}

void RegisterAnimationCtr(engine::Registry& registry) {
  registry.add<AnimationCtr>("AnimationCtr")
      .field("m_Animation", &AnimationCtr::m_Animation)
      .field("NowPlayAniName", &AnimationCtr::NowPlayAniName)
      .op("PlayAnimation", &AnimationCtr::PlayAnimation)
      .op("SetAnimationSpeed", &AnimationCtr::SetAnimationSpeed);
}
