// Remembers the chosen animal, spawns the lead animal for a run and gives the rest of the game its
// object, controller, statistics, animation and gun position.
#pragma once

#include "engine/codec.h"
#include "engine/engine.h"

class Controller;
class Information;
class AnimationCtr;
class TailManager;

class PlayerManager : public engine::Component {
 public:
  static PlayerManager* instance;

  engine::TemplateRef 子弹;                       // the lead animal's projectile template
  engine::Ref<engine::GameObject> GunPosition;    // the muzzle point registered by Weapon
  engine::Ref<engine::GameObject> MainPlayer;     // the lead animal; empty between runs
  engine::Ref<Controller> MainController;
  engine::Ref<AnimationCtr> m_Animation;
  engine::Ref<Information> MainInformation;
  engine::Ref<TailManager> TailArry;
  int NowChooseId = 0;                            // chosen animal id in "Animals"; 0 until chosen

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  // Spawns the lead animal of the chosen animal (the level screen calls it when there is none).
  void MadeMainPlayer();
  // Destroys the lead animal (at the end of the frame) and empties MainPlayer.
  void DestoryMainPlayer();
  engine::Ref<engine::GameObject> GetMainPlayer() const { return MainPlayer; }
  Controller* GetMainControl() const;
  AnimationCtr* GetAnimation() const;
  Information* GetInformation() const;
  int GetChooseId() const { return NowChooseId; }
  void SetGun(engine::Ref<engine::GameObject> p) { GunPosition = p; }
  engine::Vec3 GetGunPos() const;

 private:
  void TestSingleton();
  void ChangeChooseId(int Id);
  void GameOver();
};

void RegisterPlayerManager(engine::Registry& registry);
