#include "game/player/PlayerManager.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/Singleton.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"
#include "game/skills/TailManager.h"

PlayerManager* PlayerManager::instance = nullptr;

void PlayerManager::on_create() { TestSingleton(); }

void PlayerManager::TestSingleton() { TestSingletonOf(this, instance); }

void PlayerManager::on_start() {
  EventManager::AddEvent(Events::ChoosePlayerNum, this, &PlayerManager::ChangeChooseId);
  EventManager::AddEvent(Events::GameOver, this, &PlayerManager::GameOver);
}

void PlayerManager::on_destroy() {
  EventManager::RemoveEvent(Events::ChoosePlayerNum, this, &PlayerManager::ChangeChooseId);
  if (instance == this) EventManager::RemoveEvent(Events::GameOver, this, &PlayerManager::GameOver);
  ReleaseSingleton(this, instance);
}

void PlayerManager::ChangeChooseId(int Id) { NowChooseId = Id; }

void PlayerManager::GameOver() { DestoryMainPlayer(); }

void PlayerManager::DestoryMainPlayer() {
  if (engine::GameObject* p = MainPlayer.get()) engine().destroy(*p);
  MainPlayer.reset();
}

Controller* PlayerManager::GetMainControl() const { return MainController.get(); }
AnimationCtr* PlayerManager::GetAnimation() const { return m_Animation.get(); }
Information* PlayerManager::GetInformation() const { return MainInformation.get(); }

engine::Vec3 PlayerManager::GetGunPos() const {
  engine::GameObject* g = GunPosition.get();
  return g ? g->transform().position() : engine::Vec3{};
}

void RegisterPlayerManager(engine::Registry& registry) {
  registry.add<PlayerManager>("PlayerManager")
      .singleton(&PlayerManager::instance)
      .field("子弹", &PlayerManager::子弹)
      .field("GunPosition", &PlayerManager::GunPosition)
      .field("MainPlayer", &PlayerManager::MainPlayer)
      .field("NowChooseId", &PlayerManager::NowChooseId)
      .op("DestoryMainPlayer", &PlayerManager::DestoryMainPlayer)
      .op("GetMainPlayer", &PlayerManager::GetMainPlayer)
      .op("GetChooseId", &PlayerManager::GetChooseId)
      .op("GetGunPos", &PlayerManager::GetGunPos);
}
