// The lead animal's statistics for one run: health and its regeneration, attack, cooldowns, damage
// reduction, experience and levels, the difficulty that grows with time, the death sequence, and the
// skills it carries.
#pragma once

#include <map>
#include <vector>

#include "engine/engine.h"
#include "game/skills/SkillType.h"

class SkillBase;

class Information : public engine::Component {
 public:
  float bloodvolume = 20;           // current health; may fall below 0
  float MaxBlood = 20;              // full health
  float AttackDamage = 10;          // damage of one shot
  int MaxJumpNum = 1;               // jumps after each landing
  float slowAddBloodSpeed = 5;      // health regained per regeneration tick
  float AddBloodTime = 5;           // ticks to wait after any loss of health
  float RemainingTimeToAddBlood = 0;
  float AttackInterval = 1.5f;      // seconds between shots
  float 主动技能CD = 15;            // active skill cooldown, seconds
  float 冲刺CD = 5;                 // sprint cooldown, seconds
  bool DamageImmunity = false;      // damage taken is ignored
  std::map<SkillType, engine::Ref<SkillBase>> SkillDic;
  float DamageDiscount = 1;         // factor on every damage taken
  float GameDifficulty = 1;         // grows by 1 a minute; scales new enemies
  bool IsAddEnergy = false;         // damage taken is stored as energy instead
  int LV = 1;
  int Exp = 0;                      // experience towards the next level
  int DiamondFuHuoNum = 0;          // revives paid with diamonds this run
  float AllDamage = 0;              // damage dealt to enemies
  int KillEnemyNum = 0;
  float AcceptDamage = 0;           // damage taken, after the discount
  int SurvivalTime = 0;             // difficulty ticks, one a minute, the first at the start

  void on_create() override;

  void SetBlood(float bloodNow);
  void AddDamage(float Damage);
  void AddExp(int exp);
  void AddLevel();
  void AddInformation();
  void FullBlood() { SetBlood(MaxBlood); }
  void Resurgence();
  void AddSkill(SkillType skillType);
  void UpGradeSkill(SkillType skillType);
  // SkillDic for the console: each kind with its component's type and parameters (null: none).
  engine::Json SkillDicJson() const;
  // Experience needed to pass a level.
  static int ExpToPass(int level) { return level * 88 + 66; }

  int GetLV() const { return LV; }
  int GetExp() const { return Exp; }
  float GetBlood() const { return bloodvolume; }
  float GetMaxBlood() const { return MaxBlood; }
  void SetMaxBlood(float v) { MaxBlood = v; }
  float GetAttackDamage() const { return AttackDamage; }
  void SetDamage(float v) { AttackDamage = v; }
  float GetAttackInterval() const { return AttackInterval; }
  void SetAttackInterval(float v) { AttackInterval = v; }
  int GetMaxJumpNum() const { return MaxJumpNum; }
  void SetMaxJumpNum(int v) { MaxJumpNum = v; }
  float Get主动技能CD() const { return 主动技能CD; }
  void Set主动技能CD(float v) { 主动技能CD = v; }
  float Get冲刺CD() const { return 冲刺CD; }
  void Set冲刺CD(float v) { 冲刺CD = v; }
  void SetDamageImmunity(bool v) { DamageImmunity = v; }
  // Death sequence timers running now (tests and the console).
  int DeathTimers() const { return int(deathTimers.size()); }

 private:
  void AddDifficulty();
  void SlowAddBlood();
  void GameOver();
  void OpenDeathView();
  void RE();
  std::vector<int> deathTimers;
};

void RegisterInformation(engine::Registry& registry);
