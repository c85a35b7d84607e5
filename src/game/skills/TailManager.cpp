/*
 * Grows, places and clears the chain of models behind the lead animal. AddTail grants a passive
 * skill, spawns a model, links it to the previous last object and ends in PlaceTail, which lays
 * out the whole chain afresh. Models, links and the last object live in the engine's shared state,
 * while the list of ids belongs to the component. The game-over event leads to DesTail, which
 * destroys the models.
 */
#include "game/skills/TailManager.h"

#include <algorithm>

#include "engine/registry.h"
#include "engine/tween_system.h"
#include "game/core/AssetManager.h"
#include "game/core/ConfigManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameLookups.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"

TailManager::Shared& TailManager::shared() { return engine::Engine::current().state<Shared>(); }

namespace {
// Links stand this far apart behind the player, and shrink from half size to a floor.
constexpr float kLinkSpacing = 0.6f;
// Link 1 has scale 0.5, link 2 has 0.48, and link 11 reaches the floor of 0.3, which all later
// links keep.
constexpr float kFirstLinkScale = 0.5f;
constexpr float kScaleStepPerLink = 1.0f / 50.0f;
constexpr float kSmallestLinkScale = 0.3f;
constexpr float kLinkTension = 5;
}  // namespace

void TailManager::on_create() {
  // Seeds the chain so that the first model added is linked to the root.
  shared().LastGameObj = RootGameobj;
  if (engine::GameObject* root = RootGameobj.get())
    if (auto* d = root->get<engine::DragBone>()) drag = d->ref<engine::DragBone>();
  EventManager::AddEvent(Events::GameOver, this, &TailManager::DesTail);
}

void TailManager::on_frame() {
  // Waits until no tween runs on the lead animal; PlaceTail then clears the flag itself, so the
  // repeat happens once.
  if (!placedWhileTurning || engine().tweens().running(game_object())) return;
  PlaceTail();
}

void TailManager::on_destroy() { EventManager::RemoveEvent(Events::GameOver, this, &TailManager::DesTail); }

void TailManager::AddTail(int Id) {
  ConfigRecord record = ConfigManager::GetConfigById("Animals", Id);
  // Comes before the duplicate test, so an animal whose id is already in the tail still brings its
  // skill but no second model.
  if (auto* info = game_object().get<Information>()) info->AddSkill(SkillType(record.GetInt("PassiveSkill")));
  if (GetId(Id)) return;
  IdList.push_back(Id);
  std::string path = "Prefab/Animals/" + record.GetString("Animal");
  const engine::Json* tmpl = engine::Resources::json(path);
  if (!tmpl) throw engine::ContentError("animal model \"" + path + "\" not found");
  engine::GameObject& model = engine().instantiate(*tmpl, path, engine::Vec3{}, engine::Quat{});
  Shared& tail = shared();
  AddDrag(tail.LastGameObj, model.ref(), kLinkTension, kLinkTension);
  // The new model becomes the start of the next link, so this must follow AddDrag, which needs the
  // previous one.
  tail.LastGameObj = model.ref();
  tail.TailArry.push_back(model.ref());
  // The model outlives a scene load, so it stays until DesTail destroys it.
  engine().dont_destroy_on_load(model);
  PlaceTail();
}

void TailManager::RefreshTail() { PlaceTail(); }

void TailManager::PlaceTail() {
  const auto& DragList = shared().DragList;
  engine::DragBone* d = drag.get();
  if (d) d->set_links(DragList);
  engine::Vec3 player = transform().position();
  // Picks the side behind the player: at x = 10 facing right the first two links stand at 9.4 and
  // 8.8, facing left at 10.6 and 11.2.
  float f = transform().forward().x >= 0 ? 1.0f : -1.0f;
  int dic = Game::TimeRunDic();
  Controller* c = game_object().get<Controller>();
  int direction = c ? c->Direction : 1;
  for (size_t k = 0; k < DragList.size(); ++k) {
    engine::GameObject* o = DragList[k].dragged.get();
    // A link whose model is gone is skipped but still counts in k, so the others keep their
    // places.
    if (!o) continue;
    float i = float(k + 1);
    o->transform().set_position({player.x - kLinkSpacing * i * f, player.y, 0});
    o->transform().set_local_euler({float(1 - dic) * 90.0f, float(direction) * 90.0f, 0});
    float s = std::max(kFirstLinkScale - (i - 1) * kScaleStepPerLink, kSmallestLinkScale);
    o->transform().set_local_scale({s, s, s});
  }
  // Must follow the loop, because the chain takes its rest pose from the positions just set.
  if (d) d->init();
  placedWhileTurning = engine().tweens().running(game_object());
}

void TailManager::DesTail() {
  Shared& tail = shared();
  if (tail.TailArry.empty()) return;
  for (auto& r : tail.TailArry)
    if (engine::GameObject* o = r.get()) engine().destroy(*o);
  // Both lists are emptied together, since each model has one link.
  tail.TailArry.clear();
  tail.DragList.clear();
}

bool TailManager::GetId(int Id) const { return std::find(IdList.begin(), IdList.end(), Id) != IdList.end(); }

void TailManager::AddDrag(engine::Ref<engine::GameObject> start, engine::Ref<engine::GameObject> end, float f1,
                          float f2) {
  shared().DragList.push_back({start, end, f1, f2});
}

void RegisterTailManager(engine::Registry& registry) {
  registry.add<TailManager>("TailManager")
      .field("IdList", &TailManager::IdList)
      .field("RootGameobj", &TailManager::RootGameobj)
      .property("TailArry", [](const TailManager&) { return TailManager::shared().TailArry; })
      .op("AddTail", &TailManager::AddTail)
      .op("RefreshTail", &TailManager::RefreshTail)
      .op("DesTail", &TailManager::DesTail)
      .op("GetId", &TailManager::GetId);
}
