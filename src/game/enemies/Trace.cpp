/*
 * Flies a homing bullet that starts on a random heading and bends towards a registered enemy until
 * it is close enough to strike. A frame does one thing: pick a target, move, or hit and vanish. If
 * the target disappears in flight another is drawn, and the bullet is destroyed when the draw
 * yields none.
 */
#include "game/enemies/Trace.h"

#include <algorithm>

#include "engine/registry.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/enemies_internal.h"

namespace {
// The first heading's components are drawn from this range either way.
constexpr float kFirstHeading = 100;
// Within this squared distance the bullet strikes.
constexpr float kStrikeDistanceSq = 2;
// The steering weight is this over the distance: a tenth at 20 units, full within 2.
constexpr float kSteer = 2;
}  // namespace

void Trace::on_start() {
  engine::Random& r = engine().random();
  float x = r.range(-kFirstHeading, kFirstHeading);
  float y = r.range(-kFirstHeading, kFirstHeading);
  float z = r.range(-kFirstHeading, kFirstHeading);
  Direction = {x, y, z};
}

void Trace::on_frame() {
  engine::GameObject* target = Target.get();
  if (!target) {
    engine::GameObject* next = EnemyManager::instance ? EnemyManager::instance->RandomGetEnemy() : nullptr;
    if (next) {
      Target = next->ref();
    } else {
      engine().destroy(game_object());
    }
    return;
  }
  engine::Transform& t = transform();
  engine::Vec3 to = target->transform().position() - t.position();
  float distance_sq = to.x * to.x + to.y * to.y + to.z * to.z;
  if (distance_sq > kStrikeDistanceSq) {
    // At 8 units the weight is 2 / 8 = 0.25. The length cannot be zero here, since the squared
    // distance is above 2.
    float w = std::clamp(kSteer / to.length(), 0.0f, 1.0f);
    // Direction keeps its length, so a long first heading takes several frames to bend; it is
    // normalized only for the step, which leaves the speed at BulletSpeed.
    Direction = Direction + (to - Direction) * w;
    t.set_rotation(enemies_internal::LookRotation(Direction));
    t.set_position(t.position() + Direction.normalized() * (engine().time().delta * BulletSpeed));
    return;
  }
  if (auto* info = target->get<EnemyInformation>()) {
    DealtBySkill by{SkillType(Source)};
    // ExtraDamage does not announce the hit, so this bullet cannot set off further hit effects.
    info->ExtraDamage(Damage);
  }
  engine().destroy(game_object());
}

void RegisterTrace(engine::Registry& registry) {
  registry.add<Trace>("Trace")
      .field("Direction", &Trace::Direction)
      .field("Target", &Trace::Target)
      .field("BulletSpeed", &Trace::BulletSpeed)
      .field("Damage", &Trace::Damage);
}
