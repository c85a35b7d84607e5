/*
 * Casts a ray purely along x towards Target and damages the enemies it finds; a missing target, or
 * one at the same x, cancels the attack because no side can be told.
 */
#include "game/player/PlayerView.h"

#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/core/GameLookups.h"

void PlayerView::AddDamageToEnemy(float) {
  engine::GameObject* target = Target.get();
  if (!target) return;
  engine::Vec3 from = transform().position();
  // From x 3 to a target at x 1 this gives (-2, 0, 0): the ray runs left at this object's own
  // height.
  engine::Vec3 way{target->transform().position().x - from.x, 0, 0};
  if (way.x == 0) return;
  Information* lead = Game::LeadInformation();
  float damage = lead ? lead->AttackDamage : 0;
  for (const engine::RaycastHit& hit : engine::Physics::raycast_all(from, way, 射线长度, Lay))
    if (auto* enemy = hit.object->get_in_parent<EnemyInformation>()) enemy->AddDamage(damage);
}

void RegisterPlayerView(engine::Registry& registry) {
  registry.add<PlayerView>("PlayerView")
      .field("Lay", &PlayerView::Lay)
      .field("Target", &PlayerView::Target)
      .field("射线长度", &PlayerView::射线长度)
      .op("AddDamageToEnemy", &PlayerView::AddDamageToEnemy);
}
