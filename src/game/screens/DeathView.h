// The death screen: the run's statistics and three ways on: revive after a rewarded video, revive
// for diamonds at a price that doubles with every paid revive of the run, or go home.
#pragma once

#include "engine/engine.h"

namespace engine {
class Text;
}

class DeathView : public engine::Component {
 public:
  engine::Ref<engine::Text> DiamondFuHuoNum;  // the price of the next paid revive
  engine::Ref<engine::Text> AllDamage;        // damage dealt this run
  engine::Ref<engine::Text> KillEnemyNum;     // enemies killed this run
  engine::Ref<engine::Text> AcceptDamage;     // damage taken this run
  engine::Ref<engine::Text> SurvivalTime;     // the run's minute counter
  engine::Ref<engine::Text> GameDifficulty;   // the run's difficulty
  engine::Ref<engine::Text> LVNum;            // the lead animal's level
  engine::Ref<engine::GameObject> DiamondButton;  // the diamond revive; greyed while the balance is short

  void on_start() override;

  void AdsResurgence();
  // Revives for 2 to the power of the paid revives so far; refused while the balance is short.
  void DiamondFuHuo();
  // The revive itself: full health, 2 s of immunity, the level's screens back.
  void FuhuoCallBack();
  void BackHome();
  // The price in diamonds of the next paid revive of this run.
  static int RevivePrice();
};

void RegisterDeathView(engine::Registry& registry);
