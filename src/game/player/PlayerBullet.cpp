#include "game/player/PlayerBullet.h"

#include <algorithm>

#include "engine/registry.h"
#include "game/enemies/EnemyInformation.h"
#include "game/world/SoundManager.h"

namespace {
// The look-back ray covers the stretch the bullet has just crossed, units.
constexpr float kLookBack = 2;
// A shot leaves the muzzle about this far in front of the shooter's middle. The ray looks back no
// further than that: the 2 units behind a new shot lie behind the shooter, where a wall at its back
// would swallow the shot and a creature at its back would take a shot fired away from it.
constexpr float kMuzzleReach = 0.4f;

EnemyInformation* EnemyOf(engine::GameObject& o) { return o.get_in_parent<EnemyInformation>(); }

// Whether the object has a collider that is not a trigger: marker and reach volumes are not things a
// bullet strikes.
bool Solid(const engine::GameObject& o) {
  for (auto& c : o.components())
    if (auto* collider = dynamic_cast<const engine::Collider*>(c.get()); collider && !collider->is_trigger)
      return true;
  return false;
}
}  // namespace

void PlayerBullet::on_start() {
  if (auto* b = game_object().get<engine::Rigidbody>()) rigidbody = b->ref<engine::Rigidbody>();
  fired_from_ = transform().position();
  looks_for_ = engine().layers().mask({"Enemy", "Obstacles"});
  enemies_ = engine().layers().mask({"Enemy"});
}

void PlayerBullet::on_fixed_step() {
  if (IsPierce || spent_) return;
  engine::Rigidbody* body = rigidbody.get();
  if (!body) return;
  engine::Vec3 v = body->velocity;
  if (body->affected_by_gravity()) v = v + engine().gravity() * (body->gravity_scale * engine().time().fixed_delta);
  engine::Vec3 d = v.normalized();
  if (d.length() == 0) return;
  engine::Vec3 at = transform().position();
  const uint32_t mask = looks_for_;
  const float back = std::min(kLookBack, (at - fired_from_).length() + kMuzzleReach);
  const engine::Vec3 from = at - d * back;
  if (!looked_) {
    // A ray finds nothing around its own start: a creature pressed against the shooter is struck
    // point-blank.
    looked_ = true;
    for (engine::GameObject* o : engine::Physics::overlap_sphere(from, 0.01f, mask, false))
      if (o->tag() == "Enemy") return Strike(*o, at);
  }
  auto hit = engine::Physics::raycast(from, d, back, mask, false);
  if (!hit) return;
  Strike(*hit->object, at);
}

void PlayerBullet::Strike(engine::GameObject& hit, engine::Vec3 at) {
  engine::Engine& e = engine();
  if (hit.tag() == "Enemy") {
    if (IsAOE) {
      for (engine::GameObject* o : engine::Physics::overlap_sphere(at, Range, enemies_))
        if (EnemyInformation* enemy = EnemyOf(*o)) enemy->AddDamage(Damage);
    } else if (EnemyInformation* enemy = EnemyOf(hit)) {
      enemy->AddDamage(Damage);
    }
    // The bullet goes at the end of this frame: a sound of its own would be cut off with it.
    if (SoundManager::instance) SoundManager::instance->PlayLooseEffect(SoundName);
  }
  spent_ = true;
  e.destroy(game_object());
}

void PlayerBullet::on_trigger_enter(engine::GameObject& other) { Touch(other); }

void PlayerBullet::on_contact_enter(const engine::Collision& collision) {
  if (collision.other) Touch(*collision.other);
}

void PlayerBullet::Touch(engine::GameObject& other) {
  if (!IsPierce || spent_ || !Solid(other)) return;
  if (other.tag() != "Enemy") {
    spent_ = true;
    engine().destroy(game_object());
    return;
  }
  if (EnemyInformation* enemy = EnemyOf(other)) enemy->AddDamage(Damage);
}

void RegisterPlayerBullet(engine::Registry& registry) {
  registry.add<PlayerBullet>("PlayerBullet")
      .field("Damage", &PlayerBullet::Damage)
      .field("SoundName", &PlayerBullet::SoundName)
      .field("Range", &PlayerBullet::Range)
      .field("IsAOE", &PlayerBullet::IsAOE)
      .field("IsPierce", &PlayerBullet::IsPierce);
}
