// Game objects: a name, tag, layer, active flag, a transform with parent and children, and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Component;
class Engine;
class GameObject;
namespace detail {
struct PhysicsLink;
}

// Position, rotation and scale relative to the parent; world values derived on request.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p) {
    local_position_ = p;
    edited();
  }
  Quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(Quat q) {
    local_rotation_ = q.normalized();
    edited();
  }
  // Local Euler angles in degrees.
  Vec3 local_euler() const { return local_rotation_.to_euler(); }
  void set_local_euler(Vec3 degrees) {
    local_rotation_ = Quat::euler(degrees);
    edited();
  }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) {
    local_scale_ = s;
    edited();
  }

  Vec3 position() const;
  void set_position(Vec3 world);
  Quat rotation() const;
  void set_rotation(Quat world);
  Vec3 euler() const { return rotation().to_euler(); }
  void set_euler(Vec3 degrees) { set_rotation(Quat::euler(degrees)); }
  // Product of the scales up the parent chain (rotation ignored, as the game only scales uniformly).
  Vec3 lossy_scale() const;

  // Local +z, +y and +x in world space.
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }

  // Point from this transform's local space into world space, and back.
  Vec3 transform_point(Vec3 local) const;
  Vec3 inverse_transform_point(Vec3 world) const;

  Transform* parent() const { return parent_; }
  // Re-parents; with keep_world the world pose stays where it is.
  void set_parent(Transform* parent, bool keep_world = true);
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by a path of names separated by "/", or nullptr.
  Transform* find(const std::string& path) const;
  Transform* root();

  GameObject& game_object() const { return owner_; }
  // Changes whenever its local pose, scale or parent changes (not when a parent moves).
  uint32_t version() const { return version_; }
  // Changes whenever its world pose or scale may have: a key over its own and its parents' versions.
  uint64_t world_key() const;
  // How many edits of any transform's pose, scale or parent there have been so far: the same count
  // twice means no transform anywhere changed in between.
  static uint64_t edits() { return edits_; }

  // For the physics: how many bodies and colliders sit on this transform and below it. While there
  // are any, each edit tells the engine which object moved (once between two of its looks), so that
  // a query re-reads only what moved instead of the whole world.
  int physics_below() const { return physics_below_; }
  void add_physics_below(int n);
  // The children with bodies or colliders on them or below them: a move walks these alone.
  const std::vector<Transform*>& physics_children() const { return physics_children_; }
  // Whether this transform waits among the moves of the engine's current round.
  bool physics_move_noted(uint64_t round) const { return physics_noted_ == round; }
  // The physics' own list of the bodies and colliders on this object itself.
  detail::PhysicsLink*& physics_here() { return physics_here_; }

 private:
  void edited() {
    ++version_;
    ++edits_;
    if (physics_below_ > 0) note_physics_move();
  }
  void note_physics_move();
  void note_physics_child(Transform* child, bool has_physics);

  GameObject& owner_;
  Vec3 local_position_{};
  Quat local_rotation_{};
  Vec3 local_scale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t version_ = 0;
  int physics_below_ = 0;
  uint64_t physics_noted_ = 0;  // the engine's round of moves this transform was last noted in
  detail::PhysicsLink* physics_here_ = nullptr;
  std::vector<Transform*> physics_children_;
  static inline uint64_t edits_ = 0;
};

class GameObject {
 public:
  GameObject(Engine& engine, std::string name, int instance_id);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  // Physics and camera layer, 0 to 31.
  int layer() const { return layer_; }
  void set_layer(int l) {
    layer_ = l;
    if (transform_.physics_here()) note_relayered();
  }
  int instance_id() const { return instance_id_; }

  // Own flag, and whether this object and all its parents are active.
  bool active_self() const { return active_; }
  bool active_in_hierarchy() const;
  void set_active(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }

  // Components in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Whether any of its components may take a contact or trigger hook (Hooks::Bits): a contact
  // between two creatures that nobody listens to is passed over without a look at every component.
  bool may_take(uint16_t hook) const;
  // The first component of type T that is not being destroyed, or nullptr.
  template <class T>
  T* get() const;
  // The first component of type T on this object or its descendants (depth first).
  template <class T>
  T* get_in_children(bool include_inactive = false) const;
  template <class T>
  T* get_in_parent() const;
  template <class T>
  std::vector<T*> get_all_in_children(bool include_inactive = false) const;

  // Adds a component of a registered or plain type; on_create runs now if the object is active.
  template <class T, class... Args>
  T* add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  Component* attach(std::unique_ptr<Component> c);

  // Internal, for the template builder: holds lifecycle calls until the whole tree exists, and sets
  // the active flag without notifications while it does.
  void mark_in_instantiation() { in_instantiation_ = true; }
  void set_active_flag_only(bool a) { active_ = a; }

  Ref<GameObject> ref() const { return Ref<GameObject>(const_cast<GameObject*>(this), token_); }
  bool destroyed() const { return destroy_requested_; }
  // Survives scene changes (only meaningful on a root object).
  bool persistent() const { return persistent_; }

 private:
  friend class Engine;
  friend class Component;
  // The physics' queries keep colliders by layer: the next one reads this object's colliders again.
  void note_relayered();

  // What every frame reads (the flags, the transform, the components) comes first, the names last:
  // a crowd's objects do not fit the cache, and each line less is a miss less per object.
  Engine& engine_;
  int layer_ = 0;
  int instance_id_;
  bool active_ = true;
  bool destroy_requested_ = false;
  bool persistent_ = false;
  bool in_instantiation_ = false;  // components wait for the whole tree before on_create
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // The hooks its components take, as known when ComponentKind::hooks_learned() was hooks_known_
  // (0: not known since a component came or went).
  mutable uint16_t hooks_taken_ = 0;
  mutable uint64_t hooks_known_ = 0;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
  std::string name_;
  std::string tag_ = "Untagged";
};

}  // namespace engine
