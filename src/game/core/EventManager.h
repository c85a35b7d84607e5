// The game's publish/subscribe bus: named events with no argument or one, delivered to listeners in
// the order they subscribed. Static and process-wide; it outlives every scene.
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

// A dispatch whose payload type differs from what a listener takes.
class EventTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A readable name for a payload type in errors ("none", "integer", ...).
std::string EventPayloadName(std::type_index type);

class EventManager {
 public:
  // A listener is an owner and one of its handlers; a listener built afresh from the same pair is equal.
  struct Listener {
    const void* owner = nullptr;
    std::type_index handler_type = typeid(void);
    unsigned char handler[32] = {};
    size_t handler_size = 0;
    std::type_index payload = typeid(void);  // void: no argument
    std::function<void(const void*)> call;

    bool same_as(const Listener& o) const {
      return owner == o.owner && handler_type == o.handler_type && handler_size == o.handler_size &&
             std::memcmp(handler, o.handler, handler_size) == 0;
    }
  };

  template <class O>
  static Listener Make(O* owner, void (O::*handler)()) {
    Listener l = identity(owner, handler);
    l.call = [owner, handler](const void*) { (owner->*handler)(); };
    return l;
  }
  template <class O, class A>
  static Listener Make(O* owner, void (O::*handler)(A)) {
    using T = std::remove_cv_t<std::remove_reference_t<A>>;
    Listener l = identity(owner, handler);
    l.payload = typeid(T);
    l.call = [owner, handler](const void* p) { (owner->*handler)(*static_cast<const T*>(p)); };
    return l;
  }

  // Appends the listener to the name's list; no check for duplicates.
  template <class O, class H>
  static void AddEvent(const std::string& name, O* owner, H handler) {
    Add(name, Make(owner, handler));
  }
  // Removes the first listener equal to (owner, handler) from the name's list.
  template <class O, class H>
  static void RemoveEvent(const std::string& name, O* owner, H handler) {
    Remove(name, Make(owner, handler));
  }
  static void Add(const std::string& name, Listener listener);
  static void Remove(const std::string& name, const Listener& listener);

  // Calls every listener of the name in order; nothing when it has none. A listener that takes another
  // payload type stops the dispatch with EventTypeError (the ones before it have run).
  static void DispatchEvent(const std::string& name);
  template <class T>
  static void DispatchEvent(const std::string& name, const T& value) {
    Dispatch(name, typeid(std::remove_cv_t<T>), &value);
  }
  static void DispatchEvent(const std::string& name, const char* text) { DispatchEvent(name, std::string(text)); }
  static void RemoveAllEvents();

  // For tests and the console: how many listeners a name has (0 when it has no entry).
  static size_t ListenerCount(const std::string& name);
  static bool HasEntry(const std::string& name);

 private:
  template <class H>
  static Listener identity(const void* owner, H handler) {
    static_assert(sizeof(H) <= sizeof(Listener::handler), "handler pointer too large");
    Listener l;
    l.owner = owner;
    l.handler_type = typeid(H);
    std::memcpy(l.handler, &handler, sizeof(H));
    l.handler_size = sizeof(H);
    return l;
  }
  static void Dispatch(const std::string& name, std::type_index payload, const void* value);
  static std::map<std::string, std::vector<std::shared_ptr<const Listener>>>& events();
};
