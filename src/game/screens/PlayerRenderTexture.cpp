/*
 * Shows one animal model at a time under this object and keeps spawned ones for reuse. Starting
 * subscribes to ChoosePlayerNum, makes sure animal 1 has an entry in the save data, then
 * dispatches that event with 1, so the first model comes through the same handler as later
 * choices.
 */
#include "game/screens/PlayerRenderTexture.h"

#include "engine/registry.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

void PlayerRenderTexture::on_start() {
  // Subscribed before the dispatch below, or this object would miss its own first choice.
  EventManager::AddEvent(Events::ChoosePlayerNum, this, &PlayerRenderTexture::ChoosePlayer);
  if (DataManager* data = DataManager::instance) {
    // This is a copy, so the new entry counts only once SaveData hands it back.
    SaveData record = data->GetData();
    if (!record.AnimalsDic.count("1")) record.AnimalsDic["1"] = true;
    data->SaveData(record);
  }
  EventManager::DispatchEvent(Events::ChoosePlayerNum, 1);
}

void PlayerRenderTexture::on_destroy() {
  EventManager::RemoveEvent(Events::ChoosePlayerNum, this, &PlayerRenderTexture::ChoosePlayer);
}

void PlayerRenderTexture::ChoosePlayer(int id) {
  if (id == LastChosedPlayer) return;
  if (LastChosedPlayer != 0)
    if (auto it = RenderDic.find(LastChosedPlayer); it != RenderDic.end())
      if (engine::GameObject* shown = it->second.get()) shown->transform().set_local_scale({0, 0, 0});
  auto it = RenderDic.find(id);
  // A stored reference can have gone empty; the model is then spawned again and its entry
  // replaced.
  if (it != RenderDic.end() && it->second) {
    it->second->transform().set_local_scale({1, 1, 1});
  } else {
    std::string path = "Prefab/Animals/" + ConfigManager::GetConfigById("Animals", id).GetString("Animal");
    engine::GameObject& model = engine().instantiate_resource(path, &transform());
    model.transform().set_local_position({0, 0, 0});
    model.transform().set_local_rotation(engine::Quat{});
    RenderDic[id] = model.ref();
  }
  LastChosedPlayer = id;
}

void RegisterPlayerRenderTexture(engine::Registry& registry) {
  registry.add<PlayerRenderTexture>("PlayerRenderTexture")
      .field("LastChosedPlayer", &PlayerRenderTexture::LastChosedPlayer)
      .op("ChoosePlayer", &PlayerRenderTexture::ChoosePlayer);
}
