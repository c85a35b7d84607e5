// Who is dealing the hits being made, and which creature is hitting the lead animal: what the
// statistics of a run read to share the damage dealt out among the skills and to name the creature
// that dealt a killing blow. The game's own rules never look at it.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"
#include "game/skills/SkillType.h"

class EnemyInformation;

struct DamageSources {
  // A hit that no skill claims: the lead animal's own shot.
  static constexpr int kShot = -1;

  int dealer = kShot;           // the SkillType kind whose hits are being made now, or kShot
  std::string hitter;           // the kind of creature hitting the lead animal now; "" for none
  bool hitter_is_boss = false;  // ... and whether it is the boss
  // Hears of every hit on a creature: who dealt it and the health it took (never more than was left).
  std::function<void(int dealer, float dealt, const EnemyInformation& enemy)> on_hit;

  static DamageSources& Of(engine::Engine& engine) { return engine.state<DamageSources>(); }
};

// While it lives, the hits made on creatures are the skill's.
class DealtBySkill {
 public:
  explicit DealtBySkill(SkillType kind) : sources_(DamageSources::Of(engine::engine())), before_(sources_.dealer) {
    sources_.dealer = int(kind);
  }
  ~DealtBySkill() { sources_.dealer = before_; }
  DealtBySkill(const DealtBySkill&) = delete;
  DealtBySkill& operator=(const DealtBySkill&) = delete;

 private:
  DamageSources& sources_;
  int before_;
};

// While it lives, the lead animal is being hit by this kind of creature (its template's name).
class HitByCreature {
 public:
  HitByCreature(const std::string& kind, bool boss) : sources_(DamageSources::Of(engine::engine())) {
    sources_.hitter = kind;
    sources_.hitter_is_boss = boss;
  }
  ~HitByCreature() {
    sources_.hitter.clear();
    sources_.hitter_is_boss = false;
  }
  HitByCreature(const HitByCreature&) = delete;
  HitByCreature& operator=(const HitByCreature&) = delete;

 private:
  DamageSources& sources_;
};
