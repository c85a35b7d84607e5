/*
 * Keeps a map from screen name to a reference to the object built from that screen's template. A
 * screen can be destroyed without going through Close, so an entry alone proves nothing: Open,
 * SetVisiable and Find also check that the object is still alive.
 */
#include "game/core/UIManager.h"

#include "engine/registry.h"
#include "game/core/AssetManager.h"
#include "game/core/Singleton.h"

UIManager* UIManager::instance = nullptr;

void UIManager::on_create() { TestSingleton(); }

void UIManager::TestSingleton() { TestSingletonOf(this, instance); }

void UIManager::on_destroy() { ReleaseSingleton(this, instance); }

void UIManager::Open(const std::string& UIName) {
  auto it = UIMap.find(UIName);
  // A dead entry falls through and is overwritten below with the new copy.
  if (it != UIMap.end() && it->second && !it->second->destroyed()) return;
  const engine::Json* tmpl = AssetManager::LoadUI(UIName);
  // Thrown before the map is touched, so a missing template leaves no entry behind.
  if (!tmpl) throw engine::ContentError("screen \"UI/" + UIName + "\" not found");
  engine::GameObject& screen = engine().instantiate(*tmpl, "UI/" + UIName, engine::Vec3{}, engine::Quat{});
  UIMap[UIName] = screen.ref();
}

void UIManager::Close(const std::string& UIName) {
  auto it = UIMap.find(UIName);
  if (it == UIMap.end()) return;
  if (engine::GameObject* o = it->second.get()) engine().destroy(*o);
  UIMap.erase(it);
}

void UIManager::SetVisiable(const std::string& UIName, bool able) {
  auto it = UIMap.find(UIName);
  if (it == UIMap.end()) return;
  if (engine::GameObject* o = it->second.get(); o && !o->destroyed()) o->set_active(able);
}

engine::GameObject* UIManager::Find(const std::string& UIName) const {
  auto it = UIMap.find(UIName);
  if (it == UIMap.end()) return nullptr;
  engine::GameObject* o = it->second.get();
  // A hidden screen is still returned, so IsOpen is true for it as well.
  return o && !o->destroyed() ? o : nullptr;
}

void RegisterUIManager(engine::Registry& registry) {
  registry.add<UIManager>("UIManager")
      .singleton(&UIManager::instance)
      .op("Open", &UIManager::Open)
      .op("Close", &UIManager::Close)
      .op("SetVisiable", &UIManager::SetVisiable)
      .op("IsOpen", &UIManager::IsOpen);
}
