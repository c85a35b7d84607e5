/*
 * Runs the life of the lead animal behind a single shared instance. A choice event only stores an
 * id; MadeMainPlayer later spawns the template, loads the art and numbers of that id's "Animals"
 * record into it, and keeps references to its parts. Other code reaches the animal through those
 * references, while Weapon supplies the muzzle point separately. The game-over event, or a direct
 * call, destroys the animal and empties MainPlayer, which the Game lookups test to learn whether a
 * lead exists.
 */
#include "game/player/PlayerManager.h"

#include "engine/animation/animator.h"
#include "engine/registry.h"
#include "game/core/AssetManager.h"
#include "game/core/ConfigManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/Singleton.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"
#include "game/player/AnimationCtr.h"
#include "game/skills/TailManager.h"
#include "game/world/SoundManager.h"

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

// Takes effect at the next MadeMainPlayer; a lead already spawned keeps its art and numbers.
void PlayerManager::ChangeChooseId(int Id) { NowChooseId = Id; }

void PlayerManager::GameOver() { DestoryMainPlayer(); }

void PlayerManager::MadeMainPlayer() {
  if (SoundManager::instance) SoundManager::instance->PlayBGaudio("Bg1");
  const engine::Json* tmpl = engine::Resources::json("Prefab/Player/MainPlayer");
  if (!tmpl) throw engine::ContentError("template \"Prefab/Player/MainPlayer\" not found");
  engine::GameObject& lead =
      engine().instantiate(*tmpl, "Prefab/Player/MainPlayer", engine::Vec3{}, engine::Quat::euler({0, 90, 0}));
  // Set before the components below are added, because LeadController, LeadInformation and the
  // other Game lookups return null while MainPlayer is empty.
  MainPlayer = lead.ref();
  engine().dont_destroy_on_load(lead);
  // Before any choice the run takes animal 1, which every player owns and the selection screen picks first.
  if (NowChooseId == 0) NowChooseId = 1;
  ConfigRecord record = ConfigManager::GetConfigById("Animals", NowChooseId);
  // The template is every animal's body: its model takes the chosen animal's art.
  for (auto* animator : lead.get_all_in_children<engine::Animator>(true)) {
    // The art folder is set before Play. An animator with no state yet starts in "Idle"; any other
    // is told to play its present state again.
    animator->frames_dir = "Image/Animals/" + record.GetString("Animal");
    animator->Play(animator->current_state().empty() ? "Idle" : animator->current_state(), 0);
  }
  // Controller and Information are added here in code, while AnimationCtr and TailManager are
  // looked for on the spawned object and skipped when it has none.
  MainController = lead.add<Controller>()->ref<Controller>();
  if (auto* a = lead.get<AnimationCtr>()) m_Animation = a->ref<AnimationCtr>();
  MainInformation = lead.add<Information>()->ref<Information>();
  if (auto* t = lead.get<TailManager>()) {
    TailArry = t->ref<TailManager>();
    t->AddTail(NowChooseId);
  }
  MainInformation->AddSkill(SkillType(record.GetInt("ActiveSkill")));
  MainInformation->主动技能CD = float(record.GetInt("CD"));  // whole seconds
  MainInformation->AttackInterval = record.GetFloat("AttackInterval");
  MainInformation->AttackDamage = record.GetFloat("Damage");
  子弹 = AssetManager::LoadAsset<engine::TemplateRef>("Prefab/Bullet/" + record.GetString("Bullet"));
}

// The object lasts until the end of the frame, so emptying MainPlayer at once makes the lookups
// report no lead straight away. A second call finds nothing to destroy.
void PlayerManager::DestoryMainPlayer() {
  if (engine::GameObject* p = MainPlayer.get()) engine().destroy(*p);
  MainPlayer.reset();
}

Controller* PlayerManager::GetMainControl() const { return MainController.get(); }
AnimationCtr* PlayerManager::GetAnimation() const { return m_Animation.get(); }
Information* PlayerManager::GetInformation() const { return MainInformation.get(); }

// The zero vector stands for a missing muzzle, so a caller cannot tell it from a muzzle at the
// origin.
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
      .op("MadeMainPlayer", &PlayerManager::MadeMainPlayer)
      .op("DestoryMainPlayer", &PlayerManager::DestoryMainPlayer)
      .op("GetMainPlayer", &PlayerManager::GetMainPlayer)
      .op("GetChooseId", &PlayerManager::GetChooseId)
      .op("GetGunPos", &PlayerManager::GetGunPos);
}
