// The game's publish/subscribe bus: named events with no argument or one, delivered to listeners in
// the order they subscribed. It belongs to the running engine and outlives every scene; each
// listener lives only as long as the component that subscribed it.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/component.h"
#include "game/core/EventNames.h"

// A dispatch whose payload type differs from what a listener takes.
class EventTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A readable name for a payload type in errors ("none", "integer", ...).
std::string EventPayloadName(std::type_index type);

class EventManager {
 public:
  // A listener is an owner and one of its handlers; a listener built afresh from the same pair is
  // equal. It is called only while its owner is alive.
  struct Listener {
    const engine::Component* owner = nullptr;
    std::weak_ptr<engine::LifeToken> life;
    const engine::LifeToken* token = nullptr;  // read only while `life` has not expired
    std::type_index handler_type = typeid(void);
    unsigned char handler[32] = {};
    size_t handler_size = 0;
    std::type_index payload = typeid(void);  // void: no argument
    std::function<void(const void*)> call;

    bool same_as(const Listener& o) const {
      return owner == o.owner && handler_type == o.handler_type && handler_size == o.handler_size &&
             std::memcmp(handler, o.handler, handler_size) == 0;
    }
    // The owner exists and its on_destroy has not run.
    bool alive() const { return !life.expired() && token->alive && !owner->destroyed(); }
  };

  // What the console shows of a name's listeners, in call order.
  struct ListenerInfo {
    int owner_id;
    std::string owner_type;
    std::string payload;
  };

  template <class O, class C>
  static Listener Make(O* owner, void (C::*handler)()) {
    Listener l = identity(owner, handler);
    l.call = [owner, handler](const void*) { (owner->*handler)(); };
    return l;
  }
  template <class O, class C, class A>
  static Listener Make(O* owner, void (C::*handler)(A)) {
    using T = std::remove_cv_t<std::remove_reference_t<A>>;
    Listener l = identity(owner, handler);
    l.payload = typeid(T);
    l.call = [owner, handler](const void* p) { (owner->*handler)(*static_cast<const T*>(p)); };
    return l;
  }

  // Appends the listener to the name's list; no check for duplicates. A known event name checks the
  // handler's parameter against the event's payload when it compiles.
  template <class P, class O, class H>
  static void AddEvent(const EventName<P>& name, O* owner, H handler) {
    check_payload<P>(handler);
    Add(owner, name.name, Make(owner, handler));
  }
  template <class O, class H>
  static void AddEvent(const std::string& name, O* owner, H handler) {
    Add(owner, name, Make(owner, handler));
  }
  // Removes the first listener equal to (owner, handler) from the name's list.
  template <class P, class O, class H>
  static void RemoveEvent(const EventName<P>& name, O* owner, H handler) {
    check_payload<P>(handler);
    Remove(owner, name.name, Make(owner, handler));
  }
  template <class O, class H>
  static void RemoveEvent(const std::string& name, O* owner, H handler) {
    Remove(owner, name, Make(owner, handler));
  }
  static void Add(const engine::Component* owner, const std::string& name, Listener listener);
  static void Remove(const engine::Component* owner, const std::string& name, const Listener& listener);

  // Calls every live listener of the name in order; nothing when it has none. A listener that takes
  // another payload type stops the dispatch with EventTypeError (the ones before it have run).
  static void DispatchEvent(const EventName<void>& name) { DispatchEvent(std::string(name.name)); }
  template <class P>
  static void DispatchEvent(const EventName<P>& name, const typename std::enable_if<!std::is_void_v<P>, P>::type& value) {
    Dispatch(name.name, typeid(P), &value);
  }
  static void DispatchEvent(const std::string& name);
  template <class T>
  static void DispatchEvent(const std::string& name, const T& value) {
    Dispatch(name, typeid(std::remove_cv_t<T>), &value);
  }
  static void DispatchEvent(const std::string& name, const char* text) { DispatchEvent(name, std::string(text)); }
  // The run-time form behind every dispatch (the console uses it with a decoded payload).
  static void Dispatch(const std::string& name, std::type_index payload, const void* value);
  static void RemoveAllEvents();

  // For tests and the console: the live listeners of a name (0 when it has no entry).
  static size_t ListenerCount(const std::string& name);
  static bool HasEntry(const std::string& name);
  static std::vector<ListenerInfo> Listeners(const std::string& name);
  // Every name that has an entry, in name order.
  static std::vector<std::string> Names();

 private:
  template <class P, class H>
  static void check_payload(H) {
    if constexpr (std::is_member_function_pointer_v<H>) check_handler<P>(static_cast<H>(nullptr));
  }
  template <class P, class C>
  static void check_handler(void (C::*)()) {
    static_assert(std::is_void_v<P>, "this event carries a payload: the handler must take it");
  }
  template <class P, class C, class A>
  static void check_handler(void (C::*)(A)) {
    static_assert(std::is_same_v<P, std::remove_cv_t<std::remove_reference_t<A>>>,
                  "the handler's parameter differs from the event's payload type");
  }
  template <class O, class H>
  static Listener identity(O* owner, H handler) {
    static_assert(std::is_base_of_v<engine::Component, O>, "listeners are components: they go when it goes");
    static_assert(sizeof(H) <= sizeof(Listener::handler), "handler pointer too large");
    Listener l;
    l.owner = owner;
    if (owner) {
      auto t = owner->ref().token();
      l.life = t;
      l.token = t.get();
    }
    l.handler_type = typeid(H);
    std::memcpy(l.handler, &handler, sizeof(H));
    l.handler_size = sizeof(H);
    return l;
  }
};
