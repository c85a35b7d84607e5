// Bodies and fixtures: handing the components' transforms and fields to Box2D, stepping, and
// writing the results back.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/physics/physics_internal.h"

namespace engine::detail {
namespace {

// Puts what was marked in the order it was made in (by seq). Marks come mostly in a few runs that
// are in order already (a crowd moved in the order it was made, then its shots in theirs), and
// those are merged as they stand; marks in no order at all are sorted.
template <class State>
void order_by_seq(std::vector<State*>& marks) {
  auto earlier = [](const State* a, const State* b) { return a->seq < b->seq; };
  size_t runs = 1;
  for (size_t i = 1; i < marks.size(); ++i) runs += earlier(marks[i], marks[i - 1]);
  if (runs == 1) return;
  if (runs > 4) {
    std::sort(marks.begin(), marks.end(), earlier);
    return;
  }
  auto merged = std::is_sorted_until(marks.begin(), marks.end(), earlier);
  while (merged != marks.end()) {
    auto run = std::is_sorted_until(merged, marks.end(), earlier);
    std::inplace_merge(marks.begin(), merged, run, earlier);
    merged = run;
  }
}

// Box2D cannot build a shape without area (its mass would divide by zero); a flat collider keeps
// the thinnest sliver Box2D still resolves.
constexpr float kThinnest = b2_linearSlop;
// Below this a collider's shape has not changed: rebuilding a fixture throws away its contacts'
// warm start, and a child collider's pose read through a turning parent jitters in the last bits.
constexpr float kSameShape = 1e-5f;
// Box2D moves no body farther than b2_maxTranslation in one step (100 units per second at 0.02 s).
constexpr float kLongestGlide = 0.99f * b2_maxTranslation;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }
Vec2 from_b2(b2Vec2 v) { return {v.x, v.y}; }
bool finite(float v) { return std::isfinite(v); }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Counterclockwise for a positive angle: (1, 0) turned by a quarter becomes (0, 1).
Vec2 rotate(Vec2 v, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

b2BodyType b2_type(RigidbodyType t) {
  switch (t) {
    case RigidbodyType::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType::Static:
      return b2_staticBody;
    case RigidbodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// Switching gravity off is the same to Box2D as a scale of zero, so sync_body has one number to
// compare.
float gravity_scale_of(const Rigidbody& rb) {
  float g = rb.use_gravity ? rb.gravity_scale : 0.0f;
  return finite(g) ? g : 0.0f;
}

// Negative, infinite and NaN values all become zero.
float non_negative(float v) { return finite(v) && v > 0 ? v : 0.0f; }

// The bodies and the colliders are kept in the order they joined, so one is found by a search on its
// number instead of a walk over a crowd's worth of them.
template <class State>
auto find_by_seq(std::vector<std::unique_ptr<State>>& list, const State& s) {
  return std::lower_bound(list.begin(), list.end(), s.seq, [](auto& p, uint64_t seq) { return p->seq < seq; });
}

}  // namespace

// A roll by angle a carries the up axis to (-sin a, cos a), so the arc tangent of (-x, y) gives a
// back. After a quarter turn up is (-1, 0) and the result is half of pi. The angle stays within a
// half turn either way.
Frame2D frame_of(const Transform& t) {
  Frame2D f;
  f.position = t.position().xy();
  Quat q = t.rotation();
  Vec3 up = q * Vec3{0, 1, 0};
  if (up.x * up.x + up.y * up.y > 1e-12f) {
    f.angle = std::atan2(-up.x, up.y);
  } else {  // looking straight along z: the tilt shows in the right axis instead
    Vec3 right = q * Vec3{1, 0, 0};
    f.angle = std::atan2(right.y, right.x);
  }
  Vec3 s = t.lossy_scale();
  f.scale = {s.x, s.y};
  return f;
}

// A NaN on either side is never close, so such a geometry counts as different.
bool Geometry::near(const Geometry& o) const {
  auto close = [](float a, float b) { return std::fabs(a - b) <= kSameShape; };
  return shape == o.shape && sensor == o.sensor && close(center.x, o.center.x) &&
         close(center.y, o.center.y) && close(angle, o.angle) && close(half_size.x, o.half_size.x) &&
         close(half_size.y, o.half_size.y) && close(radius, o.radius);
}

// Each layer starts out colliding with each layer, itself included.
PhysicsWorld::PhysicsWorld() { matrix_.fill(0xffffffffu); }

PhysicsWorld::~PhysicsWorld() {
  // Components outlive nothing here in practice, but a handle must never point into a freed world.
  for (auto& b : bodies_)
    if (b->rigidbody) {
      b->rigidbody->state_ = nullptr;
      b->rigidbody->transform().physics_here() = nullptr;
    }
  for (auto& c : colliders_) {
    c->collider->state_ = nullptr;
    c->collider->transform().physics_here() = nullptr;
  }
}

namespace {

void link_here(Transform& t, PhysicsLink& s) {
  s.next_here = t.physics_here();
  t.physics_here() = &s;
}

void unlink_here(Transform& t, PhysicsLink& s) {
  for (PhysicsLink** at = &t.physics_here(); *at; at = &(*at)->next_here)
    if (*at == &s) {
      *at = s.next_here;
      return;
    }
}

}  // namespace

// The world is made on first use, so a game without physics components never pays for one. It
// starts without gravity; step() hands over the engine's value before it simulates.
b2World& PhysicsWorld::world() {
  if (!world_) {
    world_ = std::make_unique<b2World>(b2Vec2(0, 0));
    // Bodies at rest sleep; whatever moves one by hand, or changes what holds it, wakes it first.
    world_->SetAllowSleeping(true);
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
  }
  return *world_;
}

void PhysicsWorld::add(Rigidbody& rb) {
  if (rb.state_) return;
  auto s = std::make_unique<BodyState>();
  s->rigidbody = &rb;
  s->object = &rb.game_object();
  s->seq = ++next_seq_;
  rb.state_ = s.get();
  link_here(rb.transform(), *s);
  bodies_.push_back(std::move(s));
  rb.transform().add_physics_below(1);
  // The colliders on it and below it move over to the new body.
  mark_moved(rb.transform(), true);
}

void PhysicsWorld::remove(Rigidbody& rb) {
  BodyState* s = rb.state_;
  if (!s) return;
  // Box2D frees the fixtures with the body; the colliders find a new body at the next sync. They are
  // let go of in the order they joined, as a walk over every collider would.
  std::vector<ColliderState*> held = std::move(s->held);
  std::sort(held.begin(), held.end(), [](auto* a, auto* b) { return a->seq < b->seq; });
  for (ColliderState* c : held) {
    if (c->owner == s) {
      drop_direct(*c, true);
      take_from_queries(*c);
      c->fixture = nullptr;
      c->owner = nullptr;
      mark(*c);
    }
    if (c->found_owner == s) {
      c->found_owner = nullptr;
      c->owner_known = false;
      mark(*c);
    }
  }
  if (s->body) {
    wake_touching(*s->body);
    world_->DestroyBody(s->body);
  }
  unmark(*s);
  rb.state_ = nullptr;
  unlink_here(rb.transform(), *s);
  rb.transform().add_physics_below(-1);
  bodies_.erase(find_by_seq(bodies_, *s));
}

void PhysicsWorld::add(Collider& c) {
  if (c.state_) return;
  auto s = std::make_unique<ColliderState>();
  s->collider = &c;
  s->seq = ++next_seq_;
  c.state_ = s.get();
  link_here(c.transform(), *s);
  mark(*s);
  colliders_.push_back(std::move(s));
  c.transform().add_physics_below(1);
}

void PhysicsWorld::remove(Collider& c) {
  ColliderState* s = c.state_;
  if (!s) return;
  unshaped_.erase(std::remove(unshaped_.begin(), unshaped_.end(), s), unshaped_.end());
  // A field written just before it left waits for no query now.
  auto& written = c.engine().physics_moves().refixtured;
  if (!written.empty()) written.erase(std::remove(written.begin(), written.end(), &c), written.end());
  for (BodyState* b : {s->owner, s->found_owner})
    if (b && b->rigidbody) b->held.erase(std::remove(b->held.begin(), b->held.end(), s), b->held.end());
  destroy_fixture(*s);
  drop_direct(*s, false);  // its pairs end below
  if (s->own_body && s->own_body->body) {
    wake_touching(*s->own_body->body);
    world_->DestroyBody(s->own_body->body);
  }
  end_pairs_of(c.instance_id());
  unmark(*s);
  c.state_ = nullptr;
  unlink_here(c.transform(), *s);
  c.transform().add_physics_below(-1);
  colliders_.erase(find_by_seq(colliders_, *s));
  flush_ended();
}

void PhysicsWorld::hold(BodyState* body, ColliderState& c) {
  if (body && body->rigidbody && std::find(body->held.begin(), body->held.end(), &c) == body->held.end())
    body->held.push_back(&c);
}

void PhysicsWorld::release(BodyState* body, ColliderState& c) {
  if (!body || !body->rigidbody || c.owner == body || c.found_owner == body) return;
  body->held.erase(std::remove(body->held.begin(), body->held.end(), &c), body->held.end());
}

// The nearest Rigidbody wins, starting at the collider's own object. One without state is not in
// the simulation and is passed over, so a collider below it goes to the next body up.
BodyState* PhysicsWorld::owner_of(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->game_object().components())
      if (auto* rb = comp->as<Rigidbody>(); rb && rb->state_) return rb->state_;
  return nullptr;
}

void PhysicsWorld::create_body(BodyState& s, b2BodyType type) {
  b2BodyDef def;
  def.type = type;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
  if (finite(s.frame.position) && finite(s.frame.angle)) {
    def.position = to_b2(s.frame.position);
    def.angle = s.frame.angle;
  }
  if (Rigidbody* rb = s.rigidbody) {
    if (finite(rb->velocity.xy())) def.linearVelocity = to_b2(rb->velocity.xy());
    if (finite(rb->angular_velocity) && !rb->freeze_rotation)
      def.angularVelocity = rb->angular_velocity * kDegToRad;
    def.fixedRotation = rb->freeze_rotation;
    def.gravityScale = gravity_scale_of(*rb);
    def.linearDamping = non_negative(rb->linear_drag);
    def.angularDamping = non_negative(rb->angular_drag);
    s.synced_velocity = rb->velocity.xy();
    s.synced_angular_velocity = rb->angular_velocity;
    s.type = rb->body_type;
    s.fixed_rotation = rb->freeze_rotation;
    s.mass_dirty = true;
  }
  s.body = world().CreateBody(&def);
  s.gravity_scale = def.gravityScale;
  s.synced_position = s.frame.position;
  s.synced_angle = s.frame.angle;
}

void PhysicsWorld::sync_body(BodyState& s) {
  Rigidbody& rb = *s.rigidbody;
  frame_of(rb.transform(), s.frame, s.frame_key);
  if (!s.body) {
    create_body(s, b2_type(rb.body_type));
    return;
  }
  b2Body& body = *s.body;
  if (rb.body_type != s.type) {
    if (s.solverless) {
      body.SetLinearVelocity(s.own_velocity);
      body.SetAngularVelocity(s.own_angular_velocity);
      s.solverless = false;
    }
    body.SetType(b2_type(rb.body_type));
    s.type = rb.body_type;
    s.mass_dirty = true;
    mark_held(s);  // whether its triggers are tested directly depends on the type
  }
  if (rb.freeze_rotation != s.fixed_rotation) {
    body.SetFixedRotation(rb.freeze_rotation);
    body.SetAwake(true);
    s.fixed_rotation = rb.freeze_rotation;
    s.mass_dirty = true;
  }
  if (rb.mass != s.mass) s.mass_dirty = true;
  float gravity_scale = gravity_scale_of(rb);
  if (gravity_scale != s.gravity_scale) {
    body.SetGravityScale(gravity_scale);
    body.SetAwake(true);
    s.gravity_scale = gravity_scale;
  }
  body.SetLinearDamping(non_negative(rb.linear_drag));
  body.SetAngularDamping(non_negative(rb.angular_drag));

  bool moved = s.frame.position != s.synced_position;
  bool turned = s.frame.angle != s.synced_angle;
  if ((moved || turned) && finite(s.frame.position) && finite(s.frame.angle)) {
    // A move alone keeps Box2D's own angle, which is not wrapped to a half turn like the transform's.
    const float angle = turned ? s.frame.angle : body.GetAngle();
    if (moved && !s.solverless) stretch_ahead(body, to_b2(s.frame.position), angle);
    body.SetTransform(to_b2(s.frame.position), angle);
    body.SetAwake(true);
    if (s.solverless) wake_overlapping(body);
  }
  s.synced_position = s.frame.position;
  s.synced_angle = s.frame.angle;

  Vec2 v = rb.velocity.xy();
  if (v != s.synced_velocity && finite(v)) set_velocity(s, to_b2(v));
  s.synced_velocity = v;
  // Box2D still turns a body of fixed rotation by its angular velocity; a frozen body has none.
  if (rb.freeze_rotation)
    set_angular_velocity(s, 0);
  else if (rb.angular_velocity != s.synced_angular_velocity && finite(rb.angular_velocity))
    set_angular_velocity(s, rb.angular_velocity * kDegToRad);
  s.synced_angular_velocity = rb.angular_velocity;
}

// A fixture lives in its body's frame, without scale, so scale is worked into the numbers here.
// For a collider on a child, the centre goes out to the world and back into the body's frame: with
// the body at (2, 0) turned a quarter and the child at (2, 3), the difference (0, 3) turns back to
// (3, 0).
Geometry PhysicsWorld::geometry_of(const ColliderState& s, const BodyState& owner,
                                   const Frame2D& own) const {
  const Collider& c = *s.collider;
  bool on_body = owner.object == &c.game_object();
  const Frame2D& f = on_body ? owner.frame : own;
  Geometry g;
  g.shape = c.shape();
  g.sensor = c.is_trigger;
  Vec2 offset{c.offset.x * f.scale.x, c.offset.y * f.scale.y};
  if (on_body) {
    // Straight from the fields: a round trip through the world would jitter as the body turns.
    g.center = offset;
  } else {
    Vec2 world_center = f.position + rotate(offset, f.angle);
    g.center = rotate(world_center - owner.frame.position, -owner.frame.angle);
    g.angle = f.angle - owner.frame.angle;
  }
  // Mirrored objects have negative scale, hence the absolute values: a width of 2 at scale -3
  // gives a half width of 3.
  if (g.shape == ColliderShape::Box) {
    Vec2 size = static_cast<const BoxCollider&>(c).size;
    g.half_size = {std::max(kThinnest, std::fabs(size.x * f.scale.x) * 0.5f),
                   std::max(kThinnest, std::fabs(size.y * f.scale.y) * 0.5f)};
  } else {
    // A circle cannot become an ellipse, so the larger scale decides: radius 0.5 at scale (1, 4)
    // becomes 2.
    float r = static_cast<const CircleCollider&>(c).radius;
    g.radius = std::max(kThinnest, std::fabs(r) * std::max(std::fabs(f.scale.x), std::fabs(f.scale.y)));
  }
  return g;
}

void PhysicsWorld::destroy_fixture(ColliderState& s) {
  if (s.fixture && s.owner && s.owner->body) {
    // What rested on it falls.
    wake_touching(*s.owner->body);
    s.owner->body->DestroyFixture(s.fixture);
    if (s.owner->rigidbody) s.owner->mass_dirty = true;
  }
  take_from_queries(s);
  s.fixture = nullptr;
}

void PhysicsWorld::sync_collider(ColliderState& s) {
  Collider& c = *s.collider;
  // Which body carries it changes only when bodies come or go or objects change parents.
  if (!s.owner_known) {
    BodyState* was = s.found_owner;
    s.found_owner = owner_of(c);
    s.owner_known = true;
    hold(s.found_owner, s);
    if (was != s.found_owner) release(was, s);
  }
  BodyState* owner = s.found_owner;
  if (!owner) {
    if (!s.own_body) {
      s.own_body = std::make_unique<BodyState>();
      s.own_body->object = &c.game_object();
      s.own_body->type = RigidbodyType::Static;
    }
    BodyState& own = *s.own_body;
    frame_of(c.transform(), own.frame, own.frame_key);
    if (!own.body) {
      create_body(own, b2_staticBody);
    } else if ((own.frame.position != own.synced_position || own.frame.angle != own.synced_angle) &&
               finite(own.frame.position) && finite(own.frame.angle)) {
      wake_touching(*own.body);
      own.body->SetTransform(to_b2(own.frame.position), own.frame.angle);
      wake_overlapping(*own.body);
      own.synced_position = own.frame.position;
      own.synced_angle = own.frame.angle;
    }
    owner = &own;
  }
  if (s.owner != owner) {
    drop_direct(s, true);
    destroy_fixture(s);
    BodyState* was = s.owner;
    s.owner = owner;
    hold(owner, s);
    release(was, s);
    if (s.own_body && owner != s.own_body.get()) {
      if (s.own_body->body) world_->DestroyBody(s.own_body->body);
      s.own_body.reset();
    }
  }

  bool on_body = owner->object == &c.game_object();
  const Frame2D& own_frame = on_body ? owner->frame : frame_of(c.transform(), s.frame, s.frame_key);
  ShapeInputs inputs{owner, owner->frame_key, on_body ? 0 : s.frame_key, c.offset, {}, 0, c.is_trigger};
  if (c.shape() == ColliderShape::Box)
    inputs.size = static_cast<const BoxCollider&>(c).size;
  else
    inputs.radius = static_cast<const CircleCollider&>(c).radius;
  bool direct = wants_direct(s, *owner);
  // Nothing the shape is made from changed: it is the one checked last time.
  bool same = s.shaped() && direct == s.direct && inputs == s.checked;
  s.checked = inputs;
  Geometry g = same ? s.built : geometry_of(s, *owner, own_frame);
  bool usable = finite(g.center) && finite(g.angle) && finite(g.half_size) && finite(g.radius);
  if (!same && usable && (!s.shaped() || direct != s.direct || !g.near(s.built))) {
    bool reshaped = s.direct && direct;
    if (!direct) drop_direct(s, true);
    destroy_fixture(s);
    s.layer = c.game_object().layer();
    s.friction = c.friction;
    s.bounciness = c.bounciness;
    s.built = g;
    if (direct) {
      if (reshaped) wake_touching(*owner->body);  // as the old fixture's end would
      build_direct(s, g);
    } else {
      b2PolygonShape box;
      b2CircleShape circle;
      b2FixtureDef def;
      def.shape = &g.make_shape(box, circle);
      // Triggers weigh nothing, so that a body's mass and centre come from its solid parts.
      def.density = g.sensor ? 0.0f : 1.0f;
      def.isSensor = g.sensor;
      def.friction = non_negative(c.friction);
      def.restitution = std::clamp(non_negative(c.bounciness), 0.0f, 1.0f);
      def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
      s.fixture = owner->body->CreateFixture(&def);
    }
    if (owner->rigidbody) owner->mass_dirty = true;
    owner->body->SetAwake(true);
    wake_overlapping(*owner->body);
  }
  if (!s.shaped()) return;
  if (c.friction != s.friction) {
    if (s.fixture) s.fixture->SetFriction(non_negative(c.friction));
    s.friction = c.friction;
    wake_touching(*owner->body);
  }
  if (c.bounciness != s.bounciness) {
    if (s.fixture) s.fixture->SetRestitution(std::clamp(non_negative(c.bounciness), 0.0f, 1.0f));
    s.bounciness = c.bounciness;
    wake_touching(*owner->body);
  }
  if (c.game_object().layer() != s.layer || refilter_all_) {
    s.layer = c.game_object().layer();
    if (s.fixture) s.fixture->Refilter();
    wake_touching(*owner->body);
    wake_overlapping(*owner->body);
  }
}

// The density used for fixtures is 1, so Box2D's first answer is the area. A box of 2 by 1 weighs
// 2; for a wanted mass of 10 the factor is 5, and the moment of inertia grows by the same.
void PhysicsWorld::apply_mass(BodyState& s) {
  s.mass_dirty = false;
  if (!s.body || !s.rigidbody) return;
  s.mass = s.rigidbody->mass;
  if (s.body->GetType() != b2_dynamicBody) return;
  // Box2D weighs fixtures by area; the game gives the whole body's mass. Scaling the density keeps
  // the centre and the spread of the mass.
  s.body->ResetMassData();
  b2MassData md;
  s.body->GetMassData(&md);
  // Zero, negative and NaN masses become a tiny positive one, which keeps the divisions by mass
  // defined.
  float mass = finite(s.mass) && s.mass > 1e-6f ? s.mass : 1e-6f;
  float factor = md.mass > 0 ? mass / md.mass : 1.0f;
  md.mass = mass;
  md.I *= factor;
  // Box2D gives the moment about the body's origin; taking off mass times the squared distance to
  // the centre leaves the moment about the centre. Box2D requires that to be positive, and a
  // moment of zero tells it the body does not turn.
  if (!(md.I - mass * b2Dot(md.center, md.center) > 1e-9f)) md.I = 0;  // no area to turn about
  s.body->SetMassData(&md);
  s.body->SetAwake(true);
}

void PhysicsWorld::sync(Engine& engine) {
  if (bodies_.empty() && colliders_.empty() && !world_) return;
  // Every body is read again: game code writes a Rigidbody's fields freely. A collider is read
  // again only when something it is made from may have changed, and that marks it: a move by hand
  // of it or a parent, a write of its fixture's fields or layer, a body coming, going or changing its
  // type; a move by the step changes nothing of its shape on its body. Before the first step, and
  // after the collision matrix or the layers tested directly changed, every collider is read.
  const bool every_collider = !world_ || refilter_all_ || recheck_all_;
  take_moves(engine);
  world();
  for (ColliderState* c : unshaped_) mark(*c);
  unshaped_.clear();
  for (auto& b : bodies_) sync_body(*b);
  if (every_collider) {
    for (auto& c : colliders_) sync_collider(*c);
  } else {
    // In the order of a full sync: Box2D's tree, and so the order of what it reports, depends on it.
    order_by_seq(dirty_colliders_);
    for (ColliderState* c : dirty_colliders_) sync_collider(*c);
  }
  for (auto& b : bodies_) {
    if (b->mass_dirty || b->rigidbody->mass != b->mass) apply_mass(*b);
    update_solverless(*b);
  }
  if (refilter_all_) wake_all();
  refilter_all_ = false;
  recheck_all_ = false;
  // Each collider read is placed for the queries, and kept for another try when it has no shape.
  auto settle = [this](ColliderState& c) {
    place_for_queries(c);
    if (!c.shaped()) unshaped_.push_back(&c);
  };
  if (every_collider)
    for (auto& c : colliders_) settle(*c);
  else
    for (ColliderState* c : dirty_colliders_) settle(*c);
  clear_marks();
}

void PhysicsWorld::mark_held(BodyState& s) {
  for (ColliderState* c : s.held) mark(*c);
}

bool PhysicsWorld::fixture_fields_unchanged(const ColliderState& s) {
  const Collider& c = *s.collider;
  if (!s.shaped() || c.offset.get() != s.checked.offset || c.is_trigger != s.checked.trigger) return false;
  if (c.friction != s.friction || c.bounciness != s.bounciness) return false;
  if (c.shape() == ColliderShape::Box) return static_cast<const BoxCollider&>(c).size.get() == s.checked.size;
  return static_cast<const CircleCollider&>(c).radius == s.checked.radius;
}

// The flag mirrors membership in the list, which keeps a state from being listed and synced twice.
void PhysicsWorld::mark(BodyState& s) {
  if (s.dirty) return;
  s.dirty = true;
  dirty_bodies_.push_back(&s);
}

void PhysicsWorld::mark(ColliderState& s) {
  if (s.dirty) return;
  s.dirty = true;
  dirty_colliders_.push_back(&s);
}

void PhysicsWorld::unmark(BodyState& s) {
  if (!s.dirty) return;
  dirty_bodies_.erase(std::find(dirty_bodies_.begin(), dirty_bodies_.end(), &s));
  s.dirty = false;
}

void PhysicsWorld::unmark(ColliderState& s) {
  if (!s.dirty) return;
  dirty_colliders_.erase(std::find(dirty_colliders_.begin(), dirty_colliders_.end(), &s));
  s.dirty = false;
}

void PhysicsWorld::clear_marks() {
  for (BodyState* b : dirty_bodies_) b->dirty = false;
  for (ColliderState* c : dirty_colliders_) c->dirty = false;
  dirty_bodies_.clear();
  dirty_colliders_.clear();
}

void PhysicsWorld::mark_moved(Transform& top, bool reparented) {
  walk_.clear();
  walk_.push_back(&top);
  while (!walk_.empty()) {
    Transform* t = walk_.back();
    walk_.pop_back();
    if (t->physics_below() <= 0) continue;
    for (PhysicsLink* s = t->physics_here(); s; s = s->next_here) {
      if (s->is_body) {
        mark(*static_cast<BodyState*>(s));
      } else {
        auto& c = *static_cast<ColliderState*>(s);
        if (reparented) c.owner_known = false;
        mark(c);
      }
    }
    for (Transform* child : t->physics_children()) walk_.push_back(child);
  }
}

void PhysicsWorld::take_moves(Engine& engine) {
  Engine::PhysicsMoves& moves = engine.physics_moves();
  for (int id : moves.reparented)
    if (GameObject* o = engine.find_object(id)) mark_moved(o->transform(), true);
  for (GameObject* o : moves.objects) mark_moved(o->transform());
  // What a query or step must see anew of fixtures and layers that code just wrote.
  for (Collider* c : moves.refixtured)
    if (c->state_ && !fixture_fields_unchanged(*c->state_)) mark(*c->state_);
  for (GameObject* o : moves.relayered)
    for (PhysicsLink* s = o->transform().physics_here(); s; s = s->next_here)
      if (!s->is_body) {
        auto& c = *static_cast<ColliderState*>(s);
        if (c.shaped() && o->layer() != c.layer) mark(c);
      }
  moves.objects.clear();
  moves.reparented.clear();
  moves.refixtured.clear();
  moves.relayered.clear();
  ++moves.round;
}

void PhysicsWorld::sync_for_query(Engine& engine) {
  if (!world_) {
    sync(engine);
    return;
  }
  take_moves(engine);
  if (dirty_bodies_.empty() && dirty_colliders_.empty()) return;
  // The order of a full sync: Box2D's tree, and so the order of what it reports, depends on it.
  order_by_seq(dirty_bodies_);
  order_by_seq(dirty_colliders_);
  for (BodyState* b : dirty_bodies_) sync_body(*b);
  for (ColliderState* c : dirty_colliders_) sync_collider(*c);
  for (ColliderState* c : dirty_colliders_) place_for_queries(*c);
  clear_marks();
}

void PhysicsWorld::apply_forces(float dt) {
  for (auto& s : bodies_) {
    Rigidbody& rb = *s->rigidbody;
    b2Body& body = *s->body;
    s->kinematic_move = false;
    // Taken before any jump below, so that write_back sees a jump as movement too.
    s->position_before = body.GetPosition();
    s->angle_before = body.GetAngle();
    // A velocity change acts at once and regardless of mass; a force goes through the solver,
    // which divides by mass and spreads it over the step.
    if (body.GetType() == b2_dynamicBody) {
      Vec2 dv = rb.pending_velocity_change_.xy();
      if (dv != Vec2{} && finite(dv)) body.SetLinearVelocity(body.GetLinearVelocity() + to_b2(dv));
      Vec2 f = rb.pending_force_.xy();
      if (f != Vec2{} && finite(f)) body.ApplyForceToCenter(to_b2(f), true);
    } else if ((body.GetType() == b2_kinematicBody || s->solverless) && rb.pending_move_ && dt > 0) {
      Vec2 to = rb.pending_move_->xy();
      Vec2 way = to - from_b2(body.GetPosition());
      if (finite(to) && way.length() < kLongestGlide) {
        // The speed that covers the way in exactly one step: 0.1 units in 0.02 s is 5 units per
        // second.
        set_velocity(*s, to_b2(way * (1.0f / dt)));
        s->kinematic_move = true;
      } else if (finite(to)) {  // Box2D caps the distance a body covers in one step: a long way is a jump
        body.SetTransform(to_b2(to), body.GetAngle());
        if (s->solverless) wake_overlapping(body);
      }
    }
    // Requests last for one step and are dropped even where the body's type had no use for them,
    // so they cannot pile up and fire after a later change of type.
    rb.pending_force_ = {};
    rb.pending_velocity_change_ = {};
    rb.pending_move_.reset();
  }
}

// Copies the step's result into the components and then records it as synced, so that the next
// sync can tell the game's changes from the physics' own.
void PhysicsWorld::write_back() {
  for (auto& s : bodies_) {
    Rigidbody& rb = *s->rigidbody;
    b2Body& body = *s->body;
    if (body.GetType() == b2_staticBody && !s->solverless) continue;
    // The glide of move_position lasts one step; the body's own velocity comes back afterwards.
    if (s->kinematic_move) set_velocity(*s, to_b2(s->synced_velocity));
    b2Vec2 p = body.GetPosition();
    float a = body.GetAngle();
    // An unmoved body leaves its transform untouched, and with it the world keys that let later
    // syncs skip work.
    if (p != s->position_before || a != s->angle_before) {
      Transform& t = rb.transform();
      t.set_position({p.x, p.y, t.position().z});
      // Only the difference in angle is applied, about the world's z, which keeps a tilt about
      // other axes. Going from 0.1 to 0.3 radians turns the object by about 11.5 degrees.
      if (a != s->angle_before)
        t.set_rotation(Quat::axis_angle({0, 0, 1}, (a - s->angle_before) * kRadToDeg) * t.rotation());
      // The pose is read back from the transform instead of copied from Box2D, because wrapping
      // and rounding may change it slightly, and the next sync compares with what the transform
      // says. The zero key forces that reading.
      s->frame_key = 0;
      const Frame2D& f = frame_of(t, s->frame, s->frame_key);
      s->synced_position = f.position;
      s->synced_angle = f.angle;
    }
    Vec2 v = from_b2(velocity_of(*s));
    rb.velocity.x = v.x;
    rb.velocity.y = v.y;
    s->synced_velocity = v;
    rb.angular_velocity = (s->solverless ? s->own_angular_velocity : body.GetAngularVelocity()) * kRadToDeg;
    s->synced_angular_velocity = rb.angular_velocity;
  }
}

void PhysicsWorld::step(Engine& engine, float dt) {
  if (bodies_.empty() && colliders_.empty() && !world_) return;
  sync(engine);
  apply_forces(dt);
  Vec2 g = engine.gravity().xy();
  b2Vec2 gravity = finite(g) ? to_b2(g) : b2Vec2(0, 0);
  if (gravity != gravity_) {
    wake_all();  // a flipped world lets nothing rest where it lay
    gravity_ = gravity;
  }
  world().SetGravity(gravity);
  if (dt > 0) {
    test_direct();
    world().Step(dt, kVelocityIterations, kPositionIterations);
    sleepers_ = 0;
    for (auto& b : bodies_)
      if (b->body->GetType() == b2_dynamicBody && !b->body->IsAwake()) ++sleepers_;
    note_sleeping_direct();
    move_solverless(dt);
    place_all_for_queries();
  }
  write_back();
  // The bodies the step moved were just read back: their new poses are no news to a query.
  Engine::PhysicsMoves& moves = engine.physics_moves();
  moves.objects.clear();
  ++moves.round;
  dispatch();
}

b2Vec2 PhysicsWorld::velocity_of(const BodyState& s) const {
  return s.solverless ? s.own_velocity : s.body->GetLinearVelocity();
}

// Box2D ignores a velocity given to a static body, so a solverless one keeps its own beside it.
// Callers go through these helpers and need not know which kind they have.
void PhysicsWorld::set_velocity(BodyState& s, b2Vec2 v) {
  if (s.solverless)
    s.own_velocity = v;
  else
    s.body->SetLinearVelocity(v);
}

void PhysicsWorld::set_angular_velocity(BodyState& s, float w) {
  if (s.solverless)
    s.own_angular_velocity = w;
  else
    s.body->SetAngularVelocity(w);
}

void PhysicsWorld::update_solverless(BodyState& s) {
  if (!s.body || !s.rigidbody) return;
  bool want = s.rigidbody->body_type == RigidbodyType::Kinematic && s.body->GetFixtureList();
  for (b2Fixture* f = s.body->GetFixtureList(); f && want; f = f->GetNext())
    if (!f->IsSensor()) want = false;
  if (want == s.solverless) return;
  if (want) {
    s.own_velocity = s.body->GetLinearVelocity();
    s.own_angular_velocity = s.body->GetAngularVelocity();
    s.body->SetType(b2_staticBody);
  } else {
    s.body->SetType(b2_kinematicBody);
    s.body->SetLinearVelocity(s.own_velocity);
    s.body->SetAngularVelocity(s.own_angular_velocity);
  }
  s.solverless = want;
  mark_held(s);  // Box2D boxed its fixtures anew for the type
}

void PhysicsWorld::move_solverless(float dt) {
  // The same arithmetic as Box2D's island for a kinematic body, so a trigger lands on the same
  // point either way: the velocity clipped to the longest move of a step, then one Euler step.
  for (auto& p : bodies_) {
    BodyState& s = *p;
    if (!s.solverless) continue;
    b2Vec2 v = s.own_velocity;
    float w = s.own_angular_velocity;
    b2Vec2 translation = dt * v;
    // At 200 units per second and 0.02 s the way would be 4, twice the limit of 2, so the speed is
    // halved to 100.
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) v *= b2_maxTranslation / translation.Length();
    float rotation = dt * w;
    if (rotation * rotation > b2_maxRotationSquared) w *= b2_maxRotation / b2Abs(rotation);
    s.own_velocity = v;
    s.own_angular_velocity = w;
    // A trigger at rest skips the update of the tree and the search for sleepers.
    if (v.x == 0 && v.y == 0 && w == 0) continue;
    b2Vec2 c = s.body->GetPosition();
    float a = s.body->GetAngle();
    c += dt * v;
    a += dt * w;
    s.body->SetTransform(c, a);
    wake_overlapping(*s.body);
  }
}

// A creature walked by hand moves a little every step, as if it had a speed, but Box2D's SetTransform
// tells the broad phase nothing of the way: the body's box in the tree kept a margin of 0.1 all round,
// ran out of it every few steps, and each time the body looked up every neighbour it overlaps again
// (in a crowd that passes through itself, dozens). Handed the step as a displacement first, the tree
// keeps the box stretched ahead of the walk, as it does for a body moving by its speed, and the
// SetTransform that follows finds it still fits. Which pairs exist never depends on the box's size:
// it only decides how early Box2D looks at a pair.
void PhysicsWorld::stretch_ahead(b2Body& body, b2Vec2 to, float angle) {
  static_assert(std::is_standard_layout_v<b2FixtureProxy> && offsetof(b2FixtureProxy, aabb) == 0);
  // The stretch stays within what the tree keeps without shrinking the box again (4 margins ahead)
  // and a teleport gets none.
  static constexpr float kLongestStretch = 0.075f;
  constexpr float kLongestStep = 0.5f;
  const b2Vec2 step = to - body.GetPosition();
  if (!body.IsEnabled() || std::fabs(step.x) > kLongestStep || std::fabs(step.y) > kLongestStep) return;
  const auto stretch = [](float d) { return std::clamp(3.0f * d, -kLongestStretch, kLongestStretch); };
  const b2Vec2 ahead(stretch(step.x), stretch(step.y));
  b2BroadPhase& broad_phase = const_cast<b2ContactManager&>(world_->GetContactManager()).m_broadPhase;
  const b2Transform xf(to, b2Rot(angle));
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      // The fixture's proxy starts with its box: the address Box2D hands out for the box is the proxy's.
      const auto& proxy = reinterpret_cast<const b2FixtureProxy&>(f->GetAABB(i));
      if (proxy.proxyId == b2BroadPhase::e_nullProxy) continue;
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, xf, i);
      broad_phase.MoveProxy(proxy.proxyId, box, ahead);
    }
}

void PhysicsWorld::wake_touching(b2Body& body) {
  body.SetAwake(true);
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
  if (!direct_.empty()) wake_direct_touching(body);
}

void PhysicsWorld::wake_overlapping(b2Body& body) {
  if (sleepers_ == 0 || !world_) return;
  // Only what the body's colliders may meet wakes: a pair that the layers keep apart never makes a
  // contact, so its sleep changes nothing, and a shot flying through a crowd it cannot touch leaves
  // the crowd resting.
  struct Waker : b2QueryCallback {
    uint32_t meets = 0;
    bool ReportFixture(b2Fixture* f) override {
      b2Body* b = f->GetBody();
      if (b->GetType() == b2_dynamicBody && !b->IsAwake() && ((meets >> layer_index(state_of(f)->layer)) & 1u))
        b->SetAwake(true);
      return true;
    }
  } waker;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    waker.meets = meets(*state_of(f));
    if (waker.meets == 0) continue;
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      world_->QueryAABB(&waker, f->GetAABB(i));
      wake_direct_overlapping(f->GetAABB(i), waker.meets);
    }
  }
  if (auto* s = reinterpret_cast<BodyState*>(body.GetUserData().pointer))
    for (ColliderState* d : s->direct) {
      waker.meets = meets(*d);
      if (waker.meets == 0) continue;
      b2AABB box;
      d->shape().ComputeAABB(&box, body.GetTransform(), 0);
      world_->QueryAABB(&waker, box);
      wake_direct_overlapping(box, waker.meets);
    }
}

void PhysicsWorld::wake_all() {
  if (!world_) return;
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
}

// Both directions are written because layers_collide reads only one row: parting layers 3 and 5
// clears bit 5 of row 3 and bit 3 of row 5. Numbers out of range throw before anything changes.
void PhysicsWorld::set_layer_collision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31)
    throw std::out_of_range("physics layers are 0 to 31, got " + std::to_string(a) + " and " +
                            std::to_string(b));
  auto set = [&](int x, int y) {
    if (collide)
      matrix_[size_t(x)] |= 1u << y;
    else
      matrix_[size_t(x)] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // New contacts see the matrix at once; existing ones are asked again at the next full sync,
  // which also wakes the sleepers.
  refilter_all_ = true;
}

}  // namespace engine::detail
