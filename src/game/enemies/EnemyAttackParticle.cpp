/*
 * Delivers one blow for each call of AddDamageToPlayer. An object is taken from the pool, or built
 * from the template, and placed at the muzzle. A ranged enemy then loads it with damage and a call
 * back and pushes it off, leaving the harm to the bullet's own hit; a melee enemy deals its damage
 * at once and puts the effect on a timer. Both ways lead back to AddBullet, which deactivates the
 * object for the next GetBullet.
 */
#include "game/enemies/EnemyAttackParticle.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/enemies_internal.h"
#include "game/player/Information.h"
#include "game/world/SoundManager.h"

namespace {
// A melee hit effect shows this long before it goes back to the pool, seconds of game time.
constexpr float kMeleeEffectSeconds = 3;

bool IsBoss(const engine::GameObject& enemy) {
  const EnemyInformation* info = enemy.get<EnemyInformation>();
  return info && info->IsBoss;
}
}  // namespace

using enemies_internal::LeadInformation;
using enemies_internal::LeadObject;
using enemies_internal::TimeRunDic;

void EnemyAttack粒子::on_destroy() { BulletPoor.clear(); }

void EnemyAttack粒子::AddDamageToPlayer() {
  engine::GameObject* b = GetBullet();
  // With no template set the strike ends here, so a melee blow does no damage either.
  if (!b) return;
  engine::Transform& self = transform();
  engine::Vec3 me = self.position();
  engine::GameObject* player = LeadObject();
  // Without a lead animal both x values are equal, and the comparisons below fall to the -x side.
  float player_x = player ? player->transform().position().x : me.x;
  int dic = TimeRunDic();

  engine::Vec3 at = me;
  if (engine::GameObject* muzzle = BulletPos.get()) {
    engine::Vec3 world = muzzle->transform().position();
    float scale_y = self.local_scale().y != 0 ? self.local_scale().y : 1;
    // The height comes from the muzzle's local offset, turned over when dic is negative: me.y 2,
    // local y 1, scale 2 and dic -1 give 2 - 0.5 = 1.5.
    at = {world.x, me.y + muzzle->transform().local_position().y * float(dic) / scale_y, world.z};
  }
  engine::Transform& bt = b->transform();
  bt.set_position(at);
  // This facing lasts only for a melee effect; a bullet is turned again below, along its flight.
  bt.set_euler({dic > 0 ? 0.0f : 180.0f, me.x < player_x ? 0.0f : 180.0f, 0});
  bt.set_local_scale(self.local_scale());

  if (combatRange == CombatRange::远程) {
    if (auto* bullet = b->get<EnemyBullet>()) {
      bullet->Damage = Damage;
      bullet->Shooter = game_object().name();
      bullet->ShooterIsBoss = IsBoss(game_object());
      bullet->SoundName = SoundName;
      // Holds a Ref instead of a bare pointer, because a bullet in flight can outlive its shooter.
      bullet->CallBack = [self_ref = ref<EnemyAttack粒子>()](engine::GameObject& g) {
        if (EnemyAttack粒子* shooter = self_ref.get()) {
          shooter->AddBullet(g);
        } else {
          g.set_active(false);  // its shooter is gone: it simply rests
        }
      };
    }
    engine::Vec3 way{player_x - me.x > 0 ? 1.0f : -1.0f, 0, 0};
    bt.set_rotation(enemies_internal::LookRotation(way));
    if (auto* body = b->get<engine::Rigidbody>()) {
      // A pooled bullet may still carry the velocity of its last flight, which would add to the
      // new push.
      body->velocity = {};
      body->add_force(bt.forward() * BulletSpeed, engine::ForceMode::Force);
    }
    return;
  }
  if (Information* lead = LeadInformation()) {
    // Must live until AddDamage returns, so that the hit is put down to this creature.
    HitByCreature by(game_object().name(), IsBoss(game_object()));
    lead->AddDamage(Damage);
  }
  if (SoundManager::instance) SoundManager::instance->PlayAudioEffect(game_object().ref(), SoundName);
  TimerToAddBullet(b->ref(), kMeleeEffectSeconds);
}

engine::GameObject* EnemyAttack粒子::GetBullet() {
  while (!BulletPoor.empty()) {
    engine::Ref<engine::GameObject> last = BulletPoor.back();
    BulletPoor.pop_back();
    // An entry whose object has gone is dropped and the next one tried.
    if (engine::GameObject* g = last.get()) {
      g->set_active(true);
      return g;
    }
  }
  if (攻击粒子特效.empty()) return nullptr;
  const engine::Json* tmpl = engine::Resources::json(攻击粒子特效.path);
  if (!tmpl) throw engine::ContentError("strike template \"" + 攻击粒子特效.path + "\" not found");
  return &engine().instantiate(*tmpl, 攻击粒子特效.path);
}

void EnemyAttack粒子::AddBullet(engine::GameObject& g) {
  engine::GameObject* target = &g;
  // A repeated return is ignored: listed twice, one object would be handed out for two strikes at
  // once.
  if (std::any_of(BulletPoor.begin(), BulletPoor.end(),
                  [target](const engine::Ref<engine::GameObject>& r) { return r.get() == target; }))
    return;
  g.set_active(false);
  BulletPoor.push_back(g.ref());
}

void EnemyAttack粒子::TimerToAddBullet(engine::Ref<engine::GameObject> g, float time) {
  after(time, [this, g] {
    if (engine::GameObject* o = g.get()) AddBullet(*o);
  });
}

void RegisterEnemyAttackParticle(engine::Registry& registry) {
  registry.add<EnemyAttack粒子>("EnemyAttack粒子")
      .field("combatRange", &EnemyAttack粒子::combatRange)
      .field("BulletSpeed", &EnemyAttack粒子::BulletSpeed)
      .field("攻击粒子特效", &EnemyAttack粒子::攻击粒子特效)
      .field("BulletPos", &EnemyAttack粒子::BulletPos)
      .field("Damage", &EnemyAttack粒子::Damage)
      .field("SoundName", &EnemyAttack粒子::SoundName)
      .field("BulletPoor", &EnemyAttack粒子::BulletPoor)
      .op("AddDamageToPlayer", &EnemyAttack粒子::AddDamageToPlayer);
}
