// Components: the behaviour attached to game objects, called by the engine through the hooks below.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/collision.h"
#include "engine/component_kind.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

struct TypeInfo;

class Component {
 public:
  virtual ~Component() = default;

  // Lifecycle, in the order the engine calls it.
  virtual void on_create() {}      // the object and its whole tree exist, fields are set
  virtual void on_enable() {}      // each time the component becomes enabled and active
  virtual void on_start() {}       // once, before its first frame or fixed step
  // The engine learns from the defaults of these five and of the contact hooks below which types
  // leave them as they are, and stops calling them; so an override does not call the default.
  virtual void on_fixed_step() { ignores(Hooks::FixedStep); }  // every physics step (fixed time)
  virtual void on_frame() { ignores(Hooks::Frame); }           // every frame
  virtual void on_late_frame() { ignores(Hooks::LateFrame); }  // every frame, after every on_frame and the timers
  virtual void on_disable() {}
  virtual void on_destroy() {}

  // Physics notifications, delivered after each step to the components of both objects.
  virtual void on_contact_enter(const Collision&) { ignores(Hooks::ContactEnter); }
  virtual void on_contact_stay(const Collision&) { ignores(Hooks::ContactStay); }
  virtual void on_contact_exit(const Collision&) { ignores(Hooks::ContactExit); }
  virtual void on_trigger_enter(GameObject&) { ignores(Hooks::TriggerEnter); }
  virtual void on_trigger_stay(GameObject&) { ignores(Hooks::TriggerStay); }
  virtual void on_trigger_exit(GameObject&) { ignores(Hooks::TriggerExit); }

  // Application notifications.
  virtual void on_application_focus(bool) {}
  virtual void on_application_pause(bool) {}  // true when the app goes to the background
  virtual void on_application_quit() {}

  GameObject& game_object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  Engine& engine() const { return object_->engine(); }
  int instance_id() const { return instance_id_; }
  bool enabled() const { return enabled_; }
  // on_destroy has run or is running: the component is going, whatever still points at it.
  bool destroyed() const { return destroy_notified_; }
  void set_enabled(bool e);
  // Enabled and on an object that is active in the hierarchy.
  bool is_active_and_enabled() const;
  // The registered type name, or the C++ type name when the type was never registered.
  std::string type_name() const;
  // Whether this component is a T (a dynamic_cast answered once per concrete type), and as one.
  template <class T>
  bool is() const {
    return kind_ ? kind_->template is<T>(*this) : detail::converts_to<T>(*this);
  }
  template <class T>
  T* as() {
    if (!is<T>()) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(this);
    else
      return dynamic_cast<T*>(this);
  }
  template <class T>
  const T* as() const {
    return const_cast<Component*>(this)->as<T>();
  }
  // Destroy was called on it (it goes at the end of the frame).
  bool being_destroyed() const { return dying_; }
  // What the engine knows of this component's concrete type; nullptr before it is attached.
  const ComponentKind* kind() const { return kind_; }

  template <class T = Component>
  Ref<T> ref() const {
    return Ref<T>(static_cast<T*>(const_cast<Component*>(this)), token_);
  }

  // Timers on scaled game time, owned by this component: they stop when it is destroyed.
  int after(float seconds, std::function<void()> fn);
  int every(float seconds, std::function<void()> fn, float first_delay = -1);
  // Same on unscaled time (a loading cover that must run while the game stands still).
  int after_unscaled(float seconds, std::function<void()> fn);
  int start_routine(Routine routine);
  void cancel(int timer_id);
  void cancel_all_timers();

 private:
  friend class GameObject;
  friend class Engine;
  void ignores(Hooks::Bits hook) const {
    if (kind_) kind_->learn_ignored(hook);
  }
  GameObject* object_ = nullptr;
  const ComponentKind* kind_ = nullptr;
  int instance_id_ = 0;
  size_t live_index_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabled_notified_ = false;  // on_enable ran and on_disable has not yet
  bool dying_ = false;
  bool destroy_notified_ = false;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

template <class T>
T* GameObject::get() const {
  for (auto& c : components_)
    if (!c->dying_ && c->is<T>()) return c->as<T>();
  return nullptr;
}

template <class T>
T* GameObject::get_in_children(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy()) return nullptr;
  if (auto* t = get<T>()) return t;
  for (auto* child : transform_.children())
    if (auto* t = child->game_object().get_in_children<T>(include_inactive)) return t;
  return nullptr;
}

template <class T>
T* GameObject::get_in_parent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->game_object().get<T>()) return c;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_all_in_children(bool include_inactive) const {
  std::vector<T*> out;
  if (!include_inactive && !active_in_hierarchy()) return out;
  for (auto& c : components_)
    if (c->is<T>()) out.push_back(c->as<T>());
  for (auto* child : transform_.children()) {
    auto more = child->game_object().get_all_in_children<T>(include_inactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

}  // namespace engine
