#include "game/core/EventManager.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

class EnemyInformation;

std::string EventPayloadName(std::type_index type) {
  if (type == typeid(void)) return "none";
  if (type == typeid(bool)) return "boolean";
  if (type == typeid(int)) return "integer";
  if (type == typeid(float)) return "float";
  if (type == typeid(std::string)) return "text";
  if (type == typeid(EnemyInformation*)) return "EnemyInformation";
  std::string name = type.name();
#if defined(__GNUG__)
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                   std::free);
  if (status == 0 && demangled) name = demangled.get();
#endif
  return name;
}

std::map<std::string, std::vector<std::shared_ptr<const EventManager::Listener>>>& EventManager::events() {
  static std::map<std::string, std::vector<std::shared_ptr<const Listener>>> map;
  return map;
}

void EventManager::Add(const std::string& name, Listener listener) {
  events()[name].push_back(std::make_shared<const Listener>(std::move(listener)));
}

void EventManager::Remove(const std::string& name, const Listener& listener) {
  auto& map = events();
  auto it = map.find(name);
  if (it == map.end()) return;
  auto& list = it->second;
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l->same_as(listener); });
  if (found != list.end()) list.erase(found);
  if (list.empty()) map.erase(it);
}

void EventManager::DispatchEvent(const std::string& name) { Dispatch(name, typeid(void), nullptr); }

void EventManager::Dispatch(const std::string& name, std::type_index payload, const void* value) {
  auto& map = events();
  auto it = map.find(name);
  if (it == map.end()) return;
  // Walk a copy: a listener may dispatch again or unsubscribe others while the walk goes on.
  auto snapshot = it->second;
  for (const auto& l : snapshot) {
    if (l->payload != payload)
      throw EventTypeError("event \"" + name + "\": a listener takes " + EventPayloadName(l->payload) +
                           " but the dispatch carries " + EventPayloadName(payload));
    l->call(value);
  }
}

void EventManager::RemoveAllEvents() { events().clear(); }

size_t EventManager::ListenerCount(const std::string& name) {
  auto it = events().find(name);
  return it == events().end() ? 0 : it->second.size();
}

bool EventManager::HasEntry(const std::string& name) { return events().count(name) > 0; }
