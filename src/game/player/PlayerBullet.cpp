#include "game/player/PlayerBullet.h"

#include "engine/registry.h"
#include "game/enemies/EnemyInformation.h"
#include "game/world/SoundManager.h"

namespace {
// The look-back ray covers the stretch the bullet has just crossed, units.
constexpr float kLookBack = 2;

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
}

void PlayerBullet::on_fixed_step() {
  if (IsPierce || spent_) return;
  engine::Rigidbody* body = rigidbody.get();
  if (!body) return;
  engine::Vec3 v = body->velocity;
  if (body->affected_by_gravity()) v = v + engine().gravity() * (body->gravity_scale * engine().time().fixed_delta);
  engine::Vec3 d = v.normalized();
  if (d.length() == 0) return;
  engine::Engine& e = engine();
  engine::Vec3 at = transform().position();
  auto hit = engine::Physics::raycast(at - d * kLookBack, d, kLookBack, e.layers().mask({"Enemy", "Obstacles"}),
                                      false);
  if (!hit) return;
  if (hit->object->tag() == "Enemy") {
    if (IsAOE) {
      for (engine::GameObject* o : engine::Physics::overlap_sphere(at, Range, e.layers().mask({"Enemy"})))
        if (EnemyInformation* enemy = EnemyOf(*o)) enemy->AddDamage(Damage);
    } else if (EnemyInformation* enemy = EnemyOf(*hit->object)) {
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
