// For a while the lead animal takes no hits but stores their damage; at the end the store bursts on
// every enemy near it as an ordinary hit.
#pragma once

#include <string>

#include "game/skills/SkillBase.h"

class StoreUpEnergySkill : public SkillBase {
 public:
  float EnergyDamage = 0;                  // damage stored so far, dealt by the burst
  float AllTime = 5;                       // seconds the storing lasts
  float SlowTime = 0;                      // seconds of game time left in the running effect
  bool needHuifu = false;                  // the effect runs and has still to be ended
  std::string SoundName = "SkillPowerUp";  // clip played when the storing starts; "" for none
  std::string BurstSound = "SkillBurst";   // clip played with the burst; "" for none

  void on_start() override;
  void on_frame() override;
  void on_destroy() override;
  void AndOne() override;

  void SkillDo();
  void AddEnergy(float f);

 private:
  void Burst();
};

void RegisterStoreUpEnergySkill(engine::Registry& registry);
