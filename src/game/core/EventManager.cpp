#include "game/core/EventManager.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/engine.h"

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

namespace {

using ListenerPtr = std::shared_ptr<const EventManager::Listener>;
using List = std::vector<ListenerPtr>;
// A name's listeners. A list is never changed in place: a change makes a new one, so a dispatch walks
// the list it started with while listeners subscribe, unsubscribe or die under it.
using SharedList = std::shared_ptr<const List>;
using Map = std::map<std::string, SharedList, std::less<>>;

// The bus of one engine: made with its first subscription, gone with the engine.
struct EventBus {
  Map events;
  size_t adds_since_sweep = 0;
  size_t live_after_sweep = 0;

  // Drops the entries of destroyed owners; false when the name's list is left empty (and removed).
  bool prune(Map::iterator it) {
    const List& list = *it->second;
    if (std::all_of(list.begin(), list.end(), [](const ListenerPtr& l) { return l->alive(); })) return true;
    auto kept = std::make_shared<List>();
    for (const auto& l : list)
      if (l->alive()) kept->push_back(l);
    if (kept->empty()) {
      events.erase(it);
      return false;
    }
    it->second = std::move(kept);
    return true;
  }
  // Now and then every name is swept, so owners that died under names nobody dispatches any more
  // do not pile up.
  void sweep_if_due() {
    if (++adds_since_sweep <= std::max<size_t>(64, live_after_sweep)) return;
    adds_since_sweep = 0;
    live_after_sweep = 0;
    for (auto it = events.begin(); it != events.end();) {
      auto next = std::next(it);
      if (prune(it)) live_after_sweep += it->second->size();
      it = next;
    }
  }
};

EventBus& bus_of(const engine::Component*) {
  if (!engine::Engine::has_current()) throw std::logic_error("the event bus needs a running engine");
  return engine::Engine::current().state<EventBus>();
}

EventBus* current_bus() { return engine::Engine::has_current() ? &engine::Engine::current().state<EventBus>() : nullptr; }

}  // namespace

void EventManager::Add(const engine::Component* owner, const std::string& name, Listener listener) {
  auto& bus = bus_of(owner);
  bus.sweep_if_due();
  SharedList& slot = bus.events[name];
  auto grown = slot ? std::make_shared<List>(*slot) : std::make_shared<List>();
  grown->push_back(std::make_shared<const Listener>(std::move(listener)));
  slot = std::move(grown);
}

void EventManager::Remove(const engine::Component* owner, const std::string& name, const Listener& listener) {
  auto& bus = bus_of(owner);
  auto it = bus.events.find(name);
  if (it == bus.events.end()) return;
  const List& list = *it->second;
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l->same_as(listener); });
  if (found != list.end()) {
    auto rest = std::make_shared<List>(list.begin(), found);
    rest->insert(rest->end(), std::next(found), list.end());
    if (rest->empty()) {
      bus.events.erase(it);
      return;
    }
    it->second = std::move(rest);
  }
  bus.prune(it);
}

void EventManager::DispatchEvent(const std::string& name) { Dispatch(name, typeid(void), nullptr); }

void EventManager::Dispatch(const std::string& name, std::type_index payload, const void* value) {
  EventBus* bus = current_bus();
  if (!bus) return;
  auto it = bus->events.find(name);
  if (it == bus->events.end()) return;
  // Hold the list this walk started with; each owner is checked before its call.
  SharedList list = it->second;
  bool saw_dead = false;
  for (const auto& l : *list) {
    if (!l->alive()) {
      saw_dead = true;
      continue;
    }
    if (l->payload != payload)
      throw EventTypeError("event \"" + name + "\": a listener takes " + EventPayloadName(l->payload) +
                           " but the dispatch carries " + EventPayloadName(payload));
    l->call(value);
  }
  if (saw_dead) {
    auto again = bus->events.find(name);  // the walk may have changed the map
    if (again != bus->events.end()) bus->prune(again);
  }
}

void EventManager::RemoveAllEvents() {
  if (EventBus* bus = current_bus()) bus->events.clear();
}

size_t EventManager::ListenerCount(const std::string& name) {
  EventBus* bus = current_bus();
  if (!bus) return 0;
  auto it = bus->events.find(name);
  if (it == bus->events.end() || !bus->prune(it)) return 0;
  return it->second->size();
}

bool EventManager::HasEntry(const std::string& name) { return ListenerCount(name) > 0; }

std::vector<EventManager::ListenerInfo> EventManager::Listeners(const std::string& name) {
  std::vector<ListenerInfo> out;
  EventBus* bus = current_bus();
  if (!bus) return out;
  auto it = bus->events.find(name);
  if (it == bus->events.end() || !bus->prune(it)) return out;
  for (const auto& l : *it->second)
    out.push_back({l->owner->instance_id(), l->owner->type_name(), EventPayloadName(l->payload)});
  return out;
}

std::vector<std::string> EventManager::Names() {
  std::vector<std::string> out;
  EventBus* bus = current_bus();
  if (!bus) return out;
  for (auto it = bus->events.begin(); it != bus->events.end();) {
    auto next = std::next(it);
    if (bus->prune(it)) out.push_back(it->first);
    it = next;
  }
  return out;
}
