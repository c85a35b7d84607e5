// Rigid bodies, colliders, contact and trigger notifications and physics queries, simulated by Box2D in
// the world's x-y plane. z stays on the transforms but is never simulated.
//
// Bodies: a Rigidbody makes its object a body (dynamic, kinematic or static). A collider without a
// Rigidbody on its object or on a parent is a static body of its own; a collider on a child of a
// Rigidbody's object is part of that body. Code may move any body by setting its transform: the
// physics picks the new pose up before the next step (a dynamic body keeps its velocity).
//
// Shapes: a collider's size and offset are in its object's 2D frame, that is world x and y, turned
// by the object's roll about z (the visible tilt of its up axis) and scaled by its scale. Turning
// about the vertical axis (facing left or right) leaves the shape as it is.
//
// Contacts: after each step, every pair of colliders that touches gets enter (the first step),
// stay (each later step) and exit (the step it stops), delivered to the components of both
// colliders' objects (and of their bodies' objects, when a collider sits on a child). Within one step
// all enters come first, then the stays, then the exits. A pair where either collider is a trigger
// reports through the trigger hooks instead and never pushes. A collider that is disabled,
// deactivated or destroyed ends its contacts at once: the other side gets its exit right away (or
// right after the dispatch running at the time), with `other` still readable but possibly being
// destroyed, its components already gone from get<T>().
//
// Box2D makes contacts only where at least one body is dynamic: a kinematic body passes through
// static ones without a word. A body that code moves by hand but that must touch floors and
// triggers is dynamic with use_gravity off.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/math.h"

namespace engine {

class Registry;
class Rigidbody;

namespace detail {
struct BodyState;
struct ColliderState;
class PhysicsWorld;
}  // namespace detail

// How the simulation treats a body. Content may name it ("Kinematic") or give its number.
enum class RigidbodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

// How add_force reads its vector, for a body of mass m over a step of dt seconds:
//   Force: newtons over the step (dv = F dt / m)    Acceleration: over the step, mass ignored (dv = a dt)
//   Impulse: at once (dv = I / m)                    VelocityChange: at once, mass ignored (dv = v)
enum class ForceMode { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };

// A simulated body. Fields are read and written freely between steps; the physics picks the changes
// up before the next step and writes velocity, position and rotation back after it.
class Rigidbody : public Component {
 public:
  RigidbodyType body_type = RigidbodyType::Dynamic;
  // Units per second; x and y are simulated, z is left alone. Box2D moves a body at most 2 units a
  // step (100 units per second at 0.02 s) and clips faster velocities to that.
  Vec3 velocity{};
  float angular_velocity = 0;    // degrees per second about z, counter-clockwise
  float mass = 1;                // of the whole body, whatever its colliders' sizes
  bool use_gravity = true;       // off: the world gravity does not act on this body
  float gravity_scale = 1;       // multiplies the world gravity while use_gravity is on
  bool freeze_rotation = false;  // contacts and torques never turn the body
  float linear_drag = 0;         // per second: velocity shrinks by 1 / (1 + drag dt) each step
  float angular_drag = 0.05f;    // the same for the turning speed

  // Pushes the body before the next step (see ForceMode). Ignored by kinematic and static bodies.
  void add_force(Vec3 force, ForceMode mode);
  void add_force(Vec3 force) { add_force(force, ForceMode::Force); }
  // Kinematic: glides to `position` during the next step, touching what lies on the way.
  // Dynamic and static: moves there at once (x and y; z is taken too).
  void move_position(Vec3 position);
  // Whether the world gravity acts on this body now.
  bool affected_by_gravity() const {
    return body_type == RigidbodyType::Dynamic && use_gravity && gravity_scale != 0;
  }
  // The force and the velocity change waiting for the next step.
  Vec3 pending_force() const { return pending_force_; }
  Vec3 pending_velocity_change() const { return pending_velocity_change_; }

  void on_enable() override;
  void on_disable() override;

 private:
  friend class detail::PhysicsWorld;
  detail::BodyState* state_ = nullptr;
  Vec3 pending_force_{};
  Vec3 pending_velocity_change_{};
  std::optional<Vec3> pending_move_;
};

// What a collider is, for the physics; each concrete collider sets it once.
enum class ColliderShape { Box, Circle };

class Collider;
namespace detail {
// Tells the physics that a collider in its world had a field of its fixture written: the next query
// or step reads that collider again.
void fixture_field_written(Collider* c);
}  // namespace detail

// A field a collider's fixture is made from (its shape, trigger flag, friction, bounciness). It reads
// and assigns as the value it holds, and each write is told to the physics (once the collider that
// holds it has said it is the owner).
template <class T>
class ShapeField {
 public:
  ShapeField(T v) : v_(v) {}  // NOLINT: converts as the plain value does
  ShapeField(const ShapeField& o) : v_(o.v_) {}
  ShapeField& operator=(const ShapeField& o) { return *this = o.v_; }
  ShapeField& operator=(T v) {
    v_ = v;
    if (owner_) detail::fixture_field_written(owner_);
    return *this;
  }
  operator T() const { return v_; }  // NOLINT
  const T& get() const { return v_; }
  void set_owner(Collider* c) { owner_ = c; }

 private:
  T v_;
  Collider* owner_ = nullptr;
};

// A vector's parts read as those of a plain vector (`size.x`); writes go through the whole vector.
template <>
class ShapeField<Vec2> {
 public:
  ShapeField(Vec2 v) : v_(v), x(v_.x), y(v_.y) {}  // NOLINT
  ShapeField(const ShapeField& o) : ShapeField(o.v_) {}
  ShapeField& operator=(const ShapeField& o) { return *this = o.v_; }
  ShapeField& operator=(Vec2 v) {
    v_ = v;
    if (owner_) detail::fixture_field_written(owner_);
    return *this;
  }
  operator Vec2() const { return v_; }  // NOLINT
  const Vec2& get() const { return v_; }
  void set_owner(Collider* c) { owner_ = c; }

 private:
  Vec2 v_;
  Collider* owner_ = nullptr;

 public:
  const float& x;
  const float& y;
};

// The part of a body that touches: its shape, and whether it only reports (trigger) or pushes.
class Collider : public Component {
 public:
  ShapeField<Vec2> offset{Vec2{}};  // centre of the shape in the object's 2D frame, units
  ShapeField<bool> is_trigger{false};  // reports overlaps through the trigger hooks and never pushes
  ShapeField<float> friction{0.6f};  // 0 slides freely; pairs combine as the square root of the product
  ShapeField<float> bounciness{0};   // 0 to 1, the fraction of speed kept when bouncing; pairs take the larger

  ColliderShape shape() const { return shape_; }
  // The Rigidbody this collider moves with (on its object or a parent), or nullptr when static.
  Rigidbody* attached_rigidbody() const;
  // How many colliders this one touches or overlaps after the last step.
  int touching() const;

  void on_enable() override;
  void on_disable() override;
  // Its fixture's fields tell the physics of their writes as this collider's.
  Collider(const Collider&) = delete;
  Collider& operator=(const Collider&) = delete;

 protected:
  explicit Collider(ColliderShape s) : shape_(s) {
    offset.set_owner(this);
    is_trigger.set_owner(this);
    friction.set_owner(this);
    bounciness.set_owner(this);
  }

 private:
  friend class detail::PhysicsWorld;
  friend void detail::fixture_field_written(Collider* c);
  ColliderShape shape_;
  detail::ColliderState* state_ = nullptr;
};

// A rectangle.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) { size.set_owner(this); }
  ShapeField<Vec2> size{Vec2{1, 1}};  // width and height in the object's 2D frame, units
};

// A circle.
class CircleCollider : public Collider {
 public:
  CircleCollider() : Collider(ColliderShape::Circle) { radius.set_owner(this); }
  ShapeField<float> radius{0.5f};  // units, scaled by the larger of the object's x and y scales
};

// One collider met by a ray.
struct RaycastHit {
  GameObject* object = nullptr;  // the collider's object
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, nullptr when static
  Vec3 point{};                    // where the ray enters the shape (z: the ray's origin z)
  Vec3 normal{};                   // the shape's outward normal there, unit length, z = 0
  float distance = 0;              // from the origin to the point, units
};

// Queries and settings of the current engine's physics. Queries see the transforms as they are
// when called (moved bodies included) and run in the x-y plane: z of the arguments is ignored for
// the geometry. Colliders of inactive objects and disabled colliders are never found.
class Physics {
 public:
  static constexpr uint32_t all_layers = 0xffffffffu;
  // Everything but the "Ignore Raycast" layer (2).
  static constexpr uint32_t default_raycast_layers = ~(1u << 2);
  static constexpr float infinity = std::numeric_limits<float>::infinity();

  // The nearest collider on a layer of `layer_mask` that the ray from `origin` along `direction`
  // (its x and y, any length) enters within `max_distance`; a collider around the origin is not hit.
  static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance = infinity,
                                           uint32_t layer_mask = default_raycast_layers,
                                           bool include_triggers = true);
  // Every collider the ray enters, nearest first.
  static std::vector<RaycastHit> raycast_all(Vec3 origin, Vec3 direction, float max_distance = infinity,
                                             uint32_t layer_mask = default_raycast_layers,
                                             bool include_triggers = true);
  // The objects of the colliders that overlap the circle of `radius` around `center`, one entry per
  // collider (an object with two colliders inside appears twice), in the colliders' creation order.
  static std::vector<GameObject*> overlap_sphere(Vec3 center, float radius, uint32_t layer_mask = all_layers,
                                                 bool include_triggers = true);
  // The same, as the colliders themselves.
  static std::vector<Collider*> overlap_sphere_colliders(Vec3 center, float radius,
                                                         uint32_t layer_mask = all_layers,
                                                         bool include_triggers = true);

  // The collision matrix: whether colliders on layers a and b (0 to 31) touch. All pairs do at first.
  // Triggers follow it too; queries do not (they have their own masks).
  static void set_layer_collision(int a, int b, bool collide);
  static bool layers_collide(int a, int b);
  // Hands moved transforms and changed fields to the simulation now (queries do it themselves).
  static void sync_transforms();
};

// The simulation of one engine: a Box2D world made on first use, stepped after the components'
// fixed step. The world gravity is engine.gravity() (x and y), read every step.
class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  // The engine's physics, added to it when it has none yet.
  static PhysicsSystem& of(Engine& engine);

  // Picks up moved transforms and changed fields, steps the world, writes bodies back to their
  // transforms, then delivers the contact and trigger notifications.
  void fixed_step(Engine& engine, float dt) override;

  void set_layer_collision(int a, int b, bool collide);
  bool layers_collide(int a, int b) const;
  // Triggers on `layer` that dynamic bodies carry are tested by the physics itself, each against the
  // colliders of the layers it meets, instead of in Box2D's tree, where every trigger that moves is
  // paired with everything around it before its layer is looked at. Meant for a layer of many
  // moving triggers that meets only layers of a few colliders (a crowd's reach volumes). The
  // notifications, queries and wakes are the same either way; off at first.
  void set_layer_tested_directly(int layer, bool on);
  // Bodies in the simulation, the static one of each collider without a Rigidbody included.
  int body_count() const;
  // Pairs of colliders that touched or overlapped at the last step.
  int touching_pair_count() const;
  // Dynamic bodies that the last step left asleep.
  int sleeping_count() const;

  detail::PhysicsWorld& world() { return *world_; }

 private:
  std::unique_ptr<detail::PhysicsWorld> world_;
};

// Registers Rigidbody, BoxCollider and CircleCollider with their fields and operations.
void register_physics_types(Registry& registry);

template <class T>
struct Codec<ShapeField<T>> {
  static Json to_json(const ShapeField<T>& f) { return Codec<T>::to_json(f.get()); }
  static ShapeField<T> from_json(const Json& j, const RefContext& ctx) { return Codec<T>::from_json(j, ctx); }
};

template <>
struct Codec<RigidbodyType> {
  static Json to_json(RigidbodyType t);
  static RigidbodyType from_json(const Json& j, const RefContext&);
};

template <>
struct Codec<ForceMode> {
  static Json to_json(ForceMode m);
  static ForceMode from_json(const Json& j, const RefContext&);
};

}  // namespace engine
