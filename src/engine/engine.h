// The engine: owns every object, runs the frame loop, time, timers, scenes, randomness and settings.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/component_list.h"
#include "engine/game_object.h"
#include "engine/layers.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace engine {

class Collider;
class DataDirLock;
class DataFileWriter;
class Registry;
class Scheduler;
class TweenSystem;

enum class LoadSceneMode { Single, Additive };

struct Scene {
  std::string name;
};

// A subsystem stepped with the objects: physics, animation, audio, rendering. Added by the backends.
class System {
 public:
  virtual ~System() = default;
  // One physics step of fixed_delta seconds, after the components' on_fixed_step.
  virtual void fixed_step(Engine&, float /*dt*/) {}
  // Once a frame after the components' on_frame and the timers, with scaled seconds.
  virtual void frame(Engine&, float /*dt*/) {}
  // Once a frame after on_late_frame: drawing.
  virtual void render(Engine&) {}
  // An object is about to be freed (its components already got on_destroy).
  virtual void object_destroyed(GameObject&) {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the game runs on; set while an Engine exists (tests make one per case).
  static Engine& current();
  static bool has_current();

  Time& time() { return time_; }
  Random& random() { return random_; }
  Layers& layers() { return layers_; }
  Registry& registry() { return *registry_; }
  TweenSystem& tweens() { return *tweens_; }

  // World gravity in units per second squared; the physics reads it every step.
  Vec3& gravity() { return gravity_; }
  // The application's private data directory (no trailing slash).
  const std::string& data_dir() const { return data_dir_; }
  void set_data_dir(std::string dir);
  // Takes the data directory for this run, so that a second copy of the game on the same folder
  // cannot write over this one's files: false, with the reason in `why_not`, when another holds it.
  // Asking again returns the same answer.
  bool claim_data_dir(std::string* why_not = nullptr);
  // The writer of the data directory's files: at once inside each call, or on a thread of the
  // engine's after set_background_writes(true) (desktop and phone; tests stay on the caller's thread).
  DataFileWriter& data_writer();
  void set_background_writes(bool background);
  // Preferred locales of the system, most preferred first ("zh_CN", "en_US", ...).
  const std::vector<std::string>& preferred_locales() const { return locales_; }
  void set_preferred_locales(std::vector<std::string> l) { locales_ = std::move(l); }
  // Headless: no window, no sound; screens still exist and are updated.
  bool headless() const { return headless_; }
  void set_headless(bool h) { headless_ = h; }

  // Objects.
  GameObject& create_object(std::string name, Transform* parent = nullptr);
  // Builds a copy of a template (a prefab or screen tree); `source` names it in errors.
  GameObject& instantiate(const Json& tmpl, std::string_view source, Transform* parent = nullptr);
  GameObject& instantiate(const Json& tmpl, std::string_view source, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);
  // Loads "path" as a template resource and instantiates it; ContentError when it is missing.
  GameObject& instantiate_resource(std::string_view path, Transform* parent = nullptr);
  // Destroys at the end of the frame, or after `delay` seconds of game time.
  void destroy(GameObject& object, float delay = 0);
  void destroy(Component& component);
  // Keeps a root object (and its children) across scene changes.
  void dont_destroy_on_load(GameObject& object);
  GameObject* find_object(int instance_id) const;
  GameObject* find_object(std::string_view name) const;
  std::vector<GameObject*> find_objects_with_tag(std::string_view tag) const;
  std::vector<GameObject*> root_objects() const;
  size_t object_count() const { return objects_.size(); }
  // Every live component, in creation order.
  std::vector<Component*> components() const;
  // Every live component of type T, in creation order, walked in place: the engine keeps a list
  // per type asked about, so nothing scans the world or allocates. Components added while it is
  // walked are not visited; components destroyed meanwhile are skipped.
  template <class T>
  ComponentRange<T> components_of() const {
    return ComponentRange<T>(list_for(detail::type_slot<T>(), &detail::converts_to<T>));
  }
  // The same, copied into a vector.
  template <class T>
  std::vector<T*> find_components() const {
    std::vector<T*> out;
    for (T* t : components_of<T>()) out.push_back(t);
    return out;
  }
  // The record of a component's concrete type.
  const ComponentKind& kind_of(const Component& c);
  int next_instance_id() { return next_id_++; }

  // Scenes: the request replaces the current scene at the start of the next frame.
  void load_scene(std::string name);
  const std::string& active_scene() const { return active_scene_; }
  bool scene_load_pending() const { return pending_scene_.has_value(); }
  // Scene-loaded callbacks, known by (owner, key) so that one can remove itself when it runs.
  using SceneLoaded = std::function<void(const Scene&, LoadSceneMode)>;
  void add_scene_loaded(const void* owner, std::string key, SceneLoaded fn);
  void remove_scene_loaded(const void* owner, const std::string& key);
  size_t scene_loaded_count() const { return scene_loaded_.size(); }

  // The loop: one frame of `dt` real seconds (scaled by the time scale for the game).
  void step_frame(float dt);
  // Frames of 1/60 s until `seconds` have passed (the last one shorter if needed).
  void step_seconds(float seconds, float frame = 1.0f / 60.0f);
  Scheduler& scheduler() { return *scheduler_; }

  // Application state.
  void set_focus(bool focused);
  void set_background(bool background);
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // State that the game keeps per engine (its event bus, its registries), one object per type: made on
  // first use and dropped with the engine after every object has gone, so a new engine starts clean.
  template <class T>
  T& state() {
    return state_in<T>(area_states_);
  }

  // Subsystems, stepped in the order added.
  void add_system(std::unique_ptr<System> system);
  template <class T>
  T* system() const {
    size_t slot = size_t(detail::type_slot<T>());
    if (slot < system_slots_.size() && system_slots_[slot]) return static_cast<T*>(system_slots_[slot]);
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        if (system_slots_.size() <= slot) system_slots_.resize(slot + 1, nullptr);
        system_slots_[slot] = t;
        return t;
      }
    return nullptr;
  }

  // Changes whenever an object is re-parented, for what keeps a walk of the hierarchy and must
  // see it go stale. The physics does not read it: it hears of each re-parented body or collider
  // through physics_moves() below.
  uint64_t hierarchy_version() const { return hierarchy_version_; }
  void hierarchy_changed() { ++hierarchy_version_; }

  // The objects carrying a body or collider (on them or below them) whose transforms were edited in
  // this round, each once, and those of them given another parent; the physics reads them and
  // starts the next round.
  struct PhysicsMoves {
    uint64_t round = 1;
    std::vector<GameObject*> objects;  // each noted once per round, let go of when it is freed
    std::vector<Collider*> refixtured;  // colliders in the world whose fixture's fields were written
    std::vector<GameObject*> relayered;  // objects with colliders of their own whose layer was written
    std::vector<int> reparented;  // instance ids
  };
  PhysicsMoves& physics_moves() { return physics_moves_; }

  // The state of an engine area (input, audio, resources) that belongs to the current engine: made on
  // first use and gone with the engine, so that a new engine starts clean. While no engine exists one
  // standing state serves.
  template <class T>
  static T& area_state() {
    return state_in<T>(current_ ? current_->area_states_ : detached_area_states());
  }

  // Internal: called by GameObject and Component.
  void component_added(Component& c, GameObject& owner);
  void activation_changed(GameObject& object);
  void component_enabled_changed(Component& c);
  void finish_instantiation(GameObject& root);

 private:
  void run_pending_scene_load();
  void instantiate_scene(const Json& scene, const std::string& name);
  GameObject& instantiate_posed(const Json& tmpl, std::string_view source, Transform* parent, const Vec3* position,
                                const Quat* rotation);
  void forget_live(Component& c);
  const ComponentList& list_for(int slot, detail::TypeTest test) const;
  void catch_up(const ComponentKind& kind, const Component& sample) const;
  void compact_lists();
  void flush_starts();
  void fixed_step();
  void run_destroy_queue();
  void destroy_now(GameObject& object);
  void refresh_activation(GameObject& object, bool parent_active);
  void call_on_components(void (Component::*hook)(), Hooks::Bits bit);
  template <class F>
  void for_each_live(ComponentList& list, Hooks::Bits bit, F&& f);

  struct AreaStateBase {
    virtual ~AreaStateBase() = default;
  };
  template <class T>
  struct AreaState : AreaStateBase {
    T value{};
  };
  using AreaStates = std::vector<std::unique_ptr<AreaStateBase>>;
  static AreaStates& detached_area_states();
  // Each type has a fixed place (its type slot) in every engine's list, so a lookup is an index.
  template <class T>
  static T& state_in(AreaStates& states) {
    const size_t index = size_t(detail::type_slot<T>());
    if (states.size() <= index) states.resize(index + 1);
    if (!states[index]) states[index] = std::make_unique<AreaState<T>>();
    return static_cast<AreaState<T>&>(*states[index]).value;
  }

  static Engine* current_;
  AreaStates area_states_;  // first: made before, and gone after, everything that uses them
  Time time_;
  Random random_;
  Layers layers_;
  std::unique_ptr<Registry> registry_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<TweenSystem> tweens_;
  Vec3 gravity_{0, -9.81f, 0};
  std::string data_dir_ = ".";
  // Destroyed after the objects (declared before them), so a last save still has its writer.
  std::unique_ptr<DataFileWriter> writer_;
  std::unique_ptr<DataDirLock> data_dir_lock_;
  std::vector<std::string> locales_;
  bool headless_ = true;
  bool quit_requested_ = false;

  int next_id_ = 1;
  std::map<int, std::unique_ptr<GameObject>> objects_;  // roots and children alike, by instance id
  std::vector<Component*> live_;                        // creation order; nullptr where one was freed
  size_t live_holes_ = 0;
  std::vector<Ref<Component>> pending_start_;
  std::vector<GameObject*> destroy_queue_;
  std::vector<Component*> component_destroy_queue_;
  double fixed_accumulator_ = 0;

  std::string active_scene_;
  std::optional<std::string> pending_scene_;
  struct SceneLoadedEntry {
    const void* owner;
    std::string key;
    SceneLoaded fn;
  };
  std::vector<SceneLoadedEntry> scene_loaded_;
  std::vector<std::unique_ptr<System>> systems_;
  mutable std::vector<System*> system_slots_;  // by type slot, filled as systems are asked for

  // Per-type lists of live components, by type slot, made on first use; the slots in the order
  // they were made; one record per concrete component type.
  mutable std::vector<std::unique_ptr<ComponentList>> lists_;
  mutable std::vector<int> list_order_;
  uint64_t hierarchy_version_ = 0;
  PhysicsMoves physics_moves_;
  // The components that may take each frame hook (fixed step, frame, late frame), in creation
  // order; a type found to leave its hook alone drops out as it is met.
  ComponentList hook_lists_[3];
  std::unordered_map<const std::type_info*, std::unique_ptr<ComponentKind>> kinds_;
};

// The current engine; shorthand for game code.
inline Engine& engine() { return Engine::current(); }

}  // namespace engine
