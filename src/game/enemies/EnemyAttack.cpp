/*
 * Switches an enemy between chasing and attacking as the lead animal touches or leaves its
 * trigger. Both handlers work through the references Find caches at start, and do nothing without
 * a path follower. They set LastAniName along with the state they play, because EnemyInformation
 * lets movement resume only while that name is not "Attack".
 */
#include "game/enemies/EnemyAttack.h"

#include "engine/registry.h"
#include "game/enemies/AIMove.h"
#include "game/enemies/EnemyInformation.h"

void EnemyAttack::on_start() { Find(); }

void EnemyAttack::Find() {
  engine::GameObject& o = game_object();
  if (auto* m = o.get_in_parent<::AIMove>()) AIMove = m->ref<::AIMove>();
  if (auto* a = o.get_in_parent<engine::Animator>()) animator = a->ref<engine::Animator>();
  if (auto* i = o.get_in_parent<EnemyInformation>()) info = i->ref<EnemyInformation>();
}

void EnemyAttack::on_trigger_stay(engine::GameObject& other) {
  if (other.tag() != "MainPlayer") return;
  EnemyInformation* i = info.get();
  // A stunned or dead enemy is left alone, so Attack does not cut off its Hit or Die animation.
  if (!i || !i->CanDoAnyThing || i->IsDead) return;
  ::AIMove* move = AIMove.get();
  if (!move) return;
  move->AICt = false;
  move->SetTareget(other.ref());
  if (engine::Animator* a = animator.get()) a->Play("Attack");
  move->LastAniName = "Attack";
}

void EnemyAttack::on_trigger_exit(engine::GameObject& other) {
  if (other.tag() != "MainPlayer") return;
  EnemyInformation* i = info.get();
  // Stun is not checked here: an enemy left during its stun must still lose the "Attack" name, or
  // it would stay halted afterwards.
  if (i && i->IsDead) return;
  ::AIMove* move = AIMove.get();
  if (!move) return;
  move->SetDic(other.transform().position().x - move->transform().position().x);
  move->AICt = true;
  if (engine::Animator* a = animator.get()) a->Play("Walk");
  move->LastAniName = "Walk";
}

void RegisterEnemyAttack(engine::Registry& registry) {
  registry.add<EnemyAttack>("EnemyAttack")
      .field("AIMove", &EnemyAttack::AIMove)
      .field("info", &EnemyAttack::info);
}
