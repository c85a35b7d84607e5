// The physics' public face: the components' own operations, the static queries, the system and the
// registration of the component types.
#include "engine/physics/physics.h"

#include "engine/named_enum.h"

#include "engine/physics/physics_internal.h"
#include "engine/registry.h"

namespace engine {

// Rigidbody ---------------------------------------------------------------------------------------

void Rigidbody::add_force(Vec3 force, ForceMode mode) {
  // The push is dropped, not stored, so a body that becomes Dynamic later does not receive it.
  if (body_type != RigidbodyType::Dynamic) return;
  // The floor keeps the division for an impulse finite when the mass is zero or negative.
  float m = mass > 1e-6f ? mass : 1e-6f;
  // Calls add up in two sums, one of forces and one of velocity changes. The other two modes are
  // converted with the mass at the time of the call, so a later change of mass does not alter what
  // is already stored.
  switch (mode) {
    case ForceMode::Force:
      pending_force_ += force;
      break;
    case ForceMode::Acceleration:
      // Made a force to share that sum: an acceleration of 3 on a mass of 2 stores 6.
      pending_force_ += force * m;
      break;
    case ForceMode::Impulse:
      // An impulse of 10 on a mass of 2 stores a velocity change of 5.
      pending_velocity_change_ += force / m;
      break;
    case ForceMode::VelocityChange:
      pending_velocity_change_ += force;
      break;
  }
}

// A kinematic body that is in the physics world only has its target recorded; any other body has
// its transform set at once. A second call before the target is used replaces the first.
void Rigidbody::move_position(Vec3 position) {
  Vec3 now = transform().position();
  if (body_type == RigidbodyType::Kinematic && state_) {
    pending_move_ = position;
    // The old x and y are kept, since the planar move is still pending: from (0, 0, 1) to (5, 0,
    // 2) the transform becomes (0, 0, 2) now, and (5, 0, 2) waits as the target.
    if (position.z != now.z) transform().set_position({now.x, now.y, position.z});  // depth is not simulated
  } else {
    transform().set_position(position);
  }
}

// The physics system is created on demand, so the first component enabled may be what brings it
// into being.
void Rigidbody::on_enable() { PhysicsSystem::of(engine()).world().add(*this); }

void Rigidbody::on_disable() {
  // Without state the body is not in the world, and asking for the system could create one just to
  // remove nothing from it.
  if (state_) PhysicsSystem::of(engine()).world().remove(*this);
  // What was requested before disabling is forgotten, so an object switched on again does not
  // start with an old push or jump to an old target.
  pending_force_ = {};
  pending_velocity_change_ = {};
  pending_move_.reset();
}

// Colliders ---------------------------------------------------------------------------------------

Rigidbody* Collider::attached_rigidbody() const {
  // While the collider is in the world, the world's own record of its body is the answer and the
  // parents are not walked.
  if (state_ && state_->owner) return state_->owner->rigidbody;
  // Otherwise the nearest active and enabled body wins, starting at the collider's own object. A
  // disabled one is passed over, so its parent's body can be the answer.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->game_object().get<Rigidbody>(); rb && rb->is_active_and_enabled()) return rb;
  return nullptr;
}

int Collider::touching() const {
  // A collider outside the world touches nothing, and no system is created to find that out.
  if (!state_) return 0;
  return PhysicsSystem::of(engine()).world().touching(*this);
}

void Collider::on_enable() { PhysicsSystem::of(engine()).world().add(*this); }

void Collider::on_disable() {
  if (state_) PhysicsSystem::of(engine()).world().remove(*this);
}

// Only queues the collider; the change is not applied here. Nothing checks for duplicates, so
// writing offset and then friction can list the same collider twice.
void detail::fixture_field_written(Collider* c) {
  if (c->state_) c->engine().physics_moves().refixtured.push_back(c);
}

// Queries -----------------------------------------------------------------------------------------

namespace {

// The static queries go through here so that they work on the current engine and sync before they
// look. The sync is called for each query, so a loop of raycasts calls it once per ray.
detail::PhysicsWorld& synced_world() {
  Engine& e = Engine::current();
  detail::PhysicsWorld& w = PhysicsSystem::of(e).world();
  w.sync_for_query(e);
  return w;
}

}  // namespace

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                           uint32_t layer_mask, bool include_triggers) {
  // Differs from raycast_all only in the last flag, and relies on the world putting the wanted hit
  // first.
  auto hits = synced_world().raycast(origin, direction, max_distance, layer_mask, include_triggers, false);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> Physics::raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                             uint32_t layer_mask, bool include_triggers) {
  return synced_world().raycast(origin, direction, max_distance, layer_mask, include_triggers, true);
}

// One entry for each collider returned, without merging: an object with two colliders in range can
// appear twice.
std::vector<GameObject*> Physics::overlap_sphere(Vec3 center, float radius, uint32_t layer_mask,
                                                 bool include_triggers) {
  std::vector<GameObject*> out;
  for (Collider* c : overlap_sphere_colliders(center, radius, layer_mask, include_triggers))
    out.push_back(&c->game_object());
  return out;
}

// The sphere is answered with the world's circle test, as the simulation is planar.
std::vector<Collider*> Physics::overlap_sphere_colliders(Vec3 center, float radius, uint32_t layer_mask,
                                                         bool include_triggers) {
  return synced_world().overlap_circle(center, radius, layer_mask, include_triggers);
}

void Physics::set_layer_collision(int a, int b, bool collide) {
  PhysicsSystem::of(Engine::current()).set_layer_collision(a, b, collide);
}

bool Physics::layers_collide(int a, int b) {
  return PhysicsSystem::of(Engine::current()).layers_collide(a, b);
}

// The returned world is ignored; the call is made for the sync alone.
void Physics::sync_transforms() { synced_world(); }

// The system --------------------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<detail::PhysicsWorld>()) {}
// Defined here, where PhysicsWorld is a complete type, because unique_ptr needs that to delete it.
PhysicsSystem::~PhysicsSystem() = default;

// Finds the engine's system or adds one, so callers need no setup step and later calls get the
// same system.
PhysicsSystem& PhysicsSystem::of(Engine& engine) {
  if (auto* s = engine.system<PhysicsSystem>()) return *s;
  auto s = std::make_unique<PhysicsSystem>();
  // Taken before the move, which leaves `s` empty; the system itself stays at the same address
  // under its new owner.
  PhysicsSystem& ref = *s;
  engine.add_system(std::move(s));
  return ref;
}

void PhysicsSystem::fixed_step(Engine& engine, float dt) { world_->step(engine, dt); }

void PhysicsSystem::set_layer_collision(int a, int b, bool collide) {
  world_->set_layer_collision(a, b, collide);
}

void PhysicsSystem::set_layer_tested_directly(int layer, bool on) {
  world_->set_layer_tested_directly(layer, on);
}

bool PhysicsSystem::layers_collide(int a, int b) const {
  // Layers run from 0 to 31, one for each bit of the queries' 32-bit mask. Layer 32 or -1 answers
  // false and does not reach the world.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return world_->layers_collide(a, b);
}

int PhysicsSystem::body_count() const { return world_->body_count(); }
int PhysicsSystem::touching_pair_count() const { return world_->touching_pair_count(); }
int PhysicsSystem::sleeping_count() const { return world_->sleeping_count(); }

// Content -----------------------------------------------------------------------------------------

namespace {


// Adds the shared fields to the builder it is given, so each collider type lists only its own
// shape. Touching is computed on request and is not a stored field.
template <class C>
TypeBuilder<C>& collider_fields(TypeBuilder<C>& t) {
  // The fields live on Collider; naming the type lets them convert to members of C.
  return t.template field<ShapeField<Vec2>>("offset", &C::offset)
      .template field<ShapeField<bool>>("is_trigger", &C::is_trigger)
      .template field<ShapeField<float>>("friction", &C::friction)
      .template field<ShapeField<float>>("bounciness", &C::bounciness)
      .property("touching", [](const C& c) { return c.touching(); });
}

}  // namespace

// The value is used as an index into the names, so they must stand in the order of the
// enumerators, and the same list must be used for reading.
Json Codec<RigidbodyType>::to_json(RigidbodyType t) {
  return enum_to_json(int(t), {"Dynamic", "Kinematic", "Static"});
}
// The index found is cast straight to the enum: "Kinematic" gives 1.
RigidbodyType Codec<RigidbodyType>::from_json(const Json& j, const RefContext&) {
  return RigidbodyType(enum_from_json(j, {"Dynamic", "Kinematic", "Static"}, "a body type"));
}

Json Codec<ForceMode>::to_json(ForceMode m) {
  return enum_to_json(int(m), {"Force", "Acceleration", "Impulse", "VelocityChange"});
}
// Follows the same rule of order as the body types: "Impulse" gives 2, and a mode inserted in the
// middle must be inserted in both lists.
ForceMode Codec<ForceMode>::from_json(const Json& j, const RefContext&) {
  return ForceMode(enum_from_json(j, {"Force", "Acceleration", "Impulse", "VelocityChange"}, "a force mode"));
}

// add_force is registered twice under one name, with and without a mode. The casts pick the
// overload, since the bare name of an overloaded method has no single type.
void register_physics_types(Registry& registry) {
  registry.add<Rigidbody>("Rigidbody")
      .field("body_type", &Rigidbody::body_type)
      .field("velocity", &Rigidbody::velocity)
      .field("angular_velocity", &Rigidbody::angular_velocity)
      .field("mass", &Rigidbody::mass)
      .field("use_gravity", &Rigidbody::use_gravity)
      .field("gravity_scale", &Rigidbody::gravity_scale)
      .field("freeze_rotation", &Rigidbody::freeze_rotation)
      .field("linear_drag", &Rigidbody::linear_drag)
      .field("angular_drag", &Rigidbody::angular_drag)
      .property("affected_by_gravity", [](const Rigidbody& r) { return r.affected_by_gravity(); })
      .op("add_force", static_cast<void (Rigidbody::*)(Vec3)>(&Rigidbody::add_force))
      .op("add_force", static_cast<void (Rigidbody::*)(Vec3, ForceMode)>(&Rigidbody::add_force))
      .op("move_position", &Rigidbody::move_position);

  // The builder is kept in a variable because collider_fields takes a non-const reference, which a
  // temporary cannot bind to.
  auto box = registry.add<BoxCollider>("BoxCollider");
  box.field("size", &BoxCollider::size);
  collider_fields(box);
  auto circle = registry.add<CircleCollider>("CircleCollider");
  circle.field("radius", &CircleCollider::radius);
  collider_fields(circle);
}

}  // namespace engine
