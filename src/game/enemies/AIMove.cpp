/*
 * Moves an enemy along routes towards its target. A repeating timer asks PathRequester for a
 * route, the answer replaces the stored path, and on_fixed_step walks its waypoints while AICt is
 * set. When AICt is cleared, one sideways hop is made and walking stops. Movement and route
 * requests both rest while Halted() holds, and facing is kept in NowForWard and shown by a tween.
 */
#include "game/enemies/AIMove.h"

#include "engine/registry.h"
#include "engine/tween_system.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/PathRequester.h"
#include "game/enemies/enemies_internal.h"

namespace {
// Routes are asked for this often, seconds of game time.
constexpr float kRouteInterval = 1;
// Turning to face the other way takes this long.
constexpr float kTurnSeconds = 0.5f;
// The hop on entering the attack mode reaches this far either way, units.
constexpr float kAttackHop = 1;
}  // namespace

using enemies_internal::TimeRunDic;

void AIMove::on_start() {
  engine::GameObject& o = game_object();
  if (auto* a = o.get_in_parent<engine::Animator>()) animator = a->ref<engine::Animator>();
  if (auto* s = o.get<PathRequester>()) seeker = s->ref<PathRequester>();
  if (auto* i = o.get_in_parent<EnemyInformation>()) info = i->ref<EnemyInformation>();
  // Links both ways, and replaces any Speed set earlier with the enemy's MaxSpeed.
  if (EnemyInformation* i = info.get()) {
    i->aimove = ref<AIMove>();
    Speed = i->MaxSpeed;
  }
  if (PathRequester* s = seeker.get()) s->Fly = CanFly;
  updateTimer_ = every(kRouteInterval, [this] { UpdatePath(); }, kRouteInterval);
  // The last angle is 0 when TimeRunDic() is 1 and 180 when it is -1; Turn() uses the same
  // formula.
  transform().set_euler({0, 90, 90.0f - 90.0f * float(TimeRunDic())});
}

void AIMove::on_destroy() { cancel(updateTimer_); }

// Without an EnemyInformation the component counts as halted, so it never moves.
bool AIMove::Halted() const {
  const EnemyInformation* i = info.get();
  return !i || i->bloodvolume <= 0 || !i->CanDoAnyThing || i->IsDead;
}

void AIMove::UpdatePath() {
  if (Halted()) return;
  PathRequester* s = seeker.get();
  // One request at a time: a slow answer delays the next question instead of piling up more.
  if (!s || s->Pending()) return;
  engine::GameObject* t = target.get();
  if (!t) return;
  // The callback holds a Ref rather than `this`, because the route may arrive after this component
  // is gone.
  s->StartPath(transform().position(), t->transform().position(),
               [self = ref<AIMove>()](const EnemyRoute& p) {
                 if (AIMove* m = self.get()) m->OnPathComplete(p);
               });
}

void AIMove::OnPathComplete(const EnemyRoute& p) {
  // A failed search keeps the previous route in use.
  if (p.error) return;
  path = p;
  hasPath_ = true;
  currentWaypoint = 0;
}

void AIMove::on_fixed_step() {
  if (Halted() || !hasPath_) return;
  engine::Transform& t = transform();
  if (AICt) {
    // Armed on each step of following, so the hop below happens once when AICt goes false.
    NeedRFY = true;
    if (currentWaypoint < int(path.vectorPath.size())) {
      reachedEndOfPath = false;
      engine::Vec3 next = path.vectorPath[size_t(currentWaypoint)];
      float d = (next - t.position()).length();
      // The distance includes height, but a walker keeps its own y and cannot close a vertical
      // gap, so it gets twice the reach. The step that reaches a waypoint only moves the index on.
      float r = CanFly ? NextWayPointDistance : NextWayPointDistance * 2;
      if (d < r) {
        currentWaypoint += 1;
        return;
      }
      t.set_position(AVGMove(t.position(), next));
    } else {
      reachedEndOfPath = true;
    }
    return;
  }
  if (NeedRFY) {
    engine::Vec3 p = t.position();
    float hop = engine().random().range(-kAttackHop, kAttackHop);
    float y = p.y;
    // Fliers also jump to the target's height; walkers keep theirs.
    if (CanFly)
      if (engine::GameObject* tg = target.get()) y = tg->transform().position().y;
    t.set_position({p.x + hop, y, 0});
  }
  NeedRFY = false;
}

engine::Vec3 AIMove::AVGMove(engine::Vec3 Start, engine::Vec3 End) {
  Play(CanFly ? "Fly" : "Walk");
  SetDic(End.x - Start.x);
  // The direction is normalized with height included, so a walker slows on steep legs: for an
  // offset of (3, 4, 0) it covers 0.6 of a step along x.
  engine::Vec3 u = (End - Start).normalized();
  float step = Speed * engine().time().fixed_delta;
  if (CanFly) return Start + u * step;
  return {Start.x + u.x * step, Start.y, Start.z};
}

void AIMove::Play(const std::string& state) {
  if (engine::Animator* a = animator.get()) a->Play(state);
  // Remembered even without an animator, so RefreshAni can replay it.
  LastAniName = state;
}

void AIMove::SetTareget(engine::Ref<engine::GameObject> m_target) {
  target = m_target;
  engine::GameObject* t = target.get();
  if (!t) return;
  // Faces 1 when the target is at a larger or equal x, otherwise -1. Turn() runs even if the
  // facing is unchanged.
  NowForWard = transform().position().x - t->transform().position().x > 0 ? -1 : 1;
  Turn();
}

void AIMove::SetDic(float i) {
  // Opposite signs give a negative product and flip the facing; an offset of 0 leaves it alone, so
  // purely vertical movement causes no turn.
  if (float(NowForWard) * i < 0) {
    NowForWard = -NowForWard;
    Turn();
  }
}

void AIMove::Turn() {
  engine().tweens().rotate_local(game_object(),
                                 {0, 90.0f * float(NowForWard), 90.0f - 90.0f * float(TimeRunDic())},
                                 kTurnSeconds);
}

void AIMove::RefreshAni() {
  if (engine::Animator* a = animator.get()) a->Play(LastAniName);
}

void RegisterAIMove(engine::Registry& registry) {
  registry.add<AIMove>("AIMove")
      .field("target", &AIMove::target)
      .field("Speed", &AIMove::Speed)
      .field("NextWayPointDistance", &AIMove::NextWayPointDistance)
      .field("AICt", &AIMove::AICt)
      .field("LastAniName", &AIMove::LastAniName)
      .field("CanFly", &AIMove::CanFly)
      .field("path", &AIMove::path)
      .field("currentWaypoint", &AIMove::currentWaypoint)
      .field("reachedEndOfPath", &AIMove::reachedEndOfPath)
      .field("NeedRFY", &AIMove::NeedRFY)
      .field("NowForWard", &AIMove::NowForWard)
      .op("SetTareget", &AIMove::SetTareget)
      .op("GetTarget", &AIMove::GetTarget)
      .op("SetSpeed", &AIMove::SetSpeed)
      .op("SetDic", &AIMove::SetDic)
      .op("RefreshAni", &AIMove::RefreshAni)
      .op("UpdatePath", &AIMove::UpdatePath);
}
