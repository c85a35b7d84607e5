// The claw: while the player drags on the level screen the claw's line reaches from the lead animal
// towards the finger; when the drag ends the line pulls the lead animal to its far end.
#pragma once

#include "engine/engine.h"
#include "game/skills/SkillBase.h"

namespace engine {
class SpriteRenderer;
}

class FalculaSkill : public SkillBase {
 public:
  float NeedTime = 0.3f;                 // seconds a pull takes
  float MaxLength = 20;                  // longest reach, world units
  bool IsArrived = true;                 // no pull in progress
  engine::Ref<engine::GameObject> Line;  // the card drawn along the line (a sprite in its x-y plane)
  engine::Vec3 Point0{};                 // the line's moving end, which carries the lead animal
  engine::Vec3 Point1{};                 // the line's aimed end
  engine::Vec3 Del{};                    // velocity of Point0 during a pull, world units per second
  float LineWidth = 0.08f;               // thickness of the drawn line, world units

  void on_start() override;
  void on_frame() override;
  void on_destroy() override;
  void AndOne() override;
  // Aims the claw at a world point, at most MaxLength away, and holds the lead animal still.
  void SetTarget(engine::Vec3 Target);
  // A level change ends a pull: its point belongs to the level being left.
  void StopPull();
  // Aiming or pulling: the line shows.
  bool Showing() const { return aiming || !IsArrived; }

 private:
  void Arrive();
  void DrawLine();
  engine::Ref<engine::SpriteRenderer> card;
  bool aiming = false;
};
