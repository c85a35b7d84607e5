// Inside the physics: the Box2D world, the state kept per body and per collider, and the contact
// pairs. Only the physics' own .cpp files include this (Box2D stays private to the engine).
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics.h"

namespace engine::detail {

struct ColliderState;

// A layer as an index of the collision matrix: one out of 0 to 31 counts as the default layer.
inline int layer_index(int layer) { return layer >= 0 && layer <= 31 ? layer : 0; }

// An object's pose in the simulated plane: world x and y, roll about z in radians, and its scale.
struct Frame2D {
  Vec2 position{};
  float angle = 0;
  Vec2 scale{1, 1};
};
Frame2D frame_of(const Transform& t);
// The same, read again only when the transform or a parent changed since `key` was taken.
inline const Frame2D& frame_of(const Transform& t, Frame2D& frame, uint64_t& key) {
  uint64_t now = t.world_key();
  if (now != key) {
    frame = frame_of(t);
    key = now;
  }
  return frame;
}

// A collider's shape in the frame of the body that carries it.
struct Geometry {
  ColliderShape shape = ColliderShape::Box;
  Vec2 center{};
  float angle = 0;   // radians, box only
  Vec2 half_size{};  // box only
  float radius = 0;  // circle only
  bool sensor = false;
  bool near(const Geometry& o) const;
  // Sets whichever of the two Box2D shapes this geometry is and returns it.
  const b2Shape& make_shape(b2PolygonShape& box, b2CircleShape& circle) const {
    if (shape == ColliderShape::Box) {
      box.SetAsBox(half_size.x, half_size.y, b2Vec2(center.x, center.y), angle);
      return box;
    }
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
    return circle;
  }
};

// A Rigidbody's or a collider's state as the object it sits on knows it: those of one object form a
// list, so that a move marks them without a look at every component of the object.
struct PhysicsLink {
  PhysicsLink* next_here = nullptr;
  bool is_body = false;
};

struct BodyState : PhysicsLink {
  BodyState() { is_body = true; }
  Rigidbody* rigidbody = nullptr;  // nullptr: the static body of one collider without a Rigidbody
  uint64_t seq = 0;                // when it joined: a full sync goes over the bodies in this order
  bool dirty = false;              // waiting in the list of bodies the next query re-reads
  GameObject* object = nullptr;    // whose transform the body follows
  b2Body* body = nullptr;
  // The transform's pose when it was last handed to or taken from Box2D: a different pose now
  // means game code moved the object.
  Vec2 synced_position{};
  float synced_angle = 0;
  // The component's velocity fields as last written by the physics: a different value means game
  // code set them.
  Vec2 synced_velocity{};
  float synced_angular_velocity = 0;
  RigidbodyType type = RigidbodyType::Dynamic;
  float mass = 0;
  bool fixed_rotation = false;
  bool mass_dirty = true;
  Frame2D frame;  // this sync's pose, for the colliders attached to it
  uint64_t frame_key = 0;  // the transform's world key when `frame` was read (0: never)
  // Around one step: where Box2D had the body before it, and whether move_position drives it.
  b2Vec2 position_before{0, 0};
  float angle_before = 0;
  bool kinematic_move = false;
  // A kinematic body whose colliders are all triggers needs no solver: Box2D holds it as a static
  // body (which makes no island of its own) and the physics moves it by its velocity after each
  // step, the way Box2D moves a kinematic body.
  bool solverless = false;
  b2Vec2 own_velocity{0, 0};  // radians per second for the angle
  float own_angular_velocity = 0;
  float gravity_scale = 0;  // as last handed to Box2D
  // The triggers on this body that the physics tests itself (see ColliderState::direct).
  std::vector<ColliderState*> direct;
  // With a Rigidbody: the colliders whose `owner` or `found_owner` it is, which its removal must
  // let go of, so that a body leaving a crowd does not look through every collider of the level.
  std::vector<ColliderState*> held;
};

// What a collider's shape was last worked out from: the same again means the same shape.
struct ShapeInputs {
  const BodyState* owner = nullptr;
  uint64_t owner_frame = 0;  // the frame keys of its body and of its own object
  uint64_t own_frame = 0;
  Vec2 offset{};
  Vec2 size{};
  float radius = 0;
  bool trigger = false;
  bool operator==(const ShapeInputs&) const = default;
};

struct alignas(64) ColliderState : PhysicsLink {
  // What every step's sync and the queries read comes first, together in a few cache lines: a
  // crowd of a thousand creatures has far more colliders than the cache holds.
  Collider* collider = nullptr;
  b2Fixture* fixture = nullptr;
  BodyState* owner = nullptr;  // the body that carries the fixture
  // The body that carries it as last found, good until a body comes or goes on its object or above
  // it, or it or a parent moves to another parent; its own pose when it sits on a child of that body.
  BodyState* found_owner = nullptr;
  bool owner_known = false;
  bool dirty = false;  // waiting in the list of colliders the next query re-reads
  // A trigger on a layer the physics tests itself, carried by a dynamic body: it has no fixture in
  // Box2D's tree, only its shape here (in the frame of its body), and its overlaps are tested
  // against the few colliders its layer meets before each step (physics_direct.cpp).
  bool direct = false;
  int layer = 0;
  ShapeInputs checked;  // at the last check of `built`
  Geometry built;
  Frame2D frame;
  uint64_t frame_key = 0;
  // Its place in the queries' tree of its layer (-1: none) and the box it was placed with.
  int query_proxy = -1;
  int query_layer = 0;
  b2AABB query_box{};
  uint64_t seq = 0;  // when it joined: a full sync goes over the colliders in this order
  float friction = -1;
  float bounciness = -1;
  std::unique_ptr<BodyState> own_body;  // the static body when no Rigidbody carries it
  std::vector<int> direct_touching;     // the colliders (instance ids) it touched after the last test
  b2PolygonShape box;
  b2CircleShape circle;
  const b2Shape& shape() const {
    if (built.shape == ColliderShape::Box) return box;
    return circle;
  }
  // Its fixture or, tested directly, its own shape is built.
  bool shaped() const { return fixture || direct; }
};

// The collider a Box2D fixture was made for (its user data).
inline ColliderState* state_of(b2Fixture* f) { return reinterpret_cast<ColliderState*>(f->GetUserData().pointer); }

// Two colliders (by instance id, the lower first) and whether they meet as a trigger pair.
struct PairKey {
  int a = 0, b = 0;
  bool trigger = false;
  bool operator<(const PairKey& o) const { return std::tie(a, b, trigger) < std::tie(o.a, o.b, o.trigger); }
  bool operator==(const PairKey& o) const = default;
};

struct Pair {
  Ref<GameObject> object[2];  // the colliders' objects
  Ref<GameObject> body[2];    // their bodies' objects (the same when the collider is on the body)
  Collision data[2];          // as seen from each side before the last solve; `other` set on delivery
  int touching = 0;           // Box2D contacts of this pair that touch now
  bool began = false;         // a contact began since the last dispatch
  bool entered = false;       // enter was delivered and exit not yet
};

enum class EventKind { Enter, Stay, Exit };

struct PairEvent {
  EventKind kind;
  bool trigger;
  Ref<GameObject> object[2];
  Ref<GameObject> body[2];
  Collision data[2];
};

// A ray's meeting with a directly tested trigger.
struct DirectHit {
  ColliderState* state;
  b2Vec2 point, normal;
  float fraction;
};

class PhysicsWorld : public b2ContactListener, public b2ContactFilter {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void add(Rigidbody& rb);
  void remove(Rigidbody& rb);
  void add(Collider& c);
  void remove(Collider& c);

  // Hands transforms and fields to Box2D; builds and rebuilds bodies and fixtures as needed.
  void sync(Engine& engine);
  // What a query needs of sync(): only the bodies and colliders that joined, lost their body or
  // moved since the last look (and those whose fixture's fields or layer code wrote) are
  // read again, in the order a full sync would take them, so the many rays of a frame's shots do
  // not each go over the whole world.
  void sync_for_query(Engine& engine);
  void step(Engine& engine, float dt);

  // Queries (physics_queries.cpp).
  std::vector<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t mask,
                                  bool triggers, bool all);
  std::vector<Collider*> overlap_circle(Vec3 center, float radius, uint32_t mask, bool triggers);

  void set_layer_collision(int a, int b, bool collide);
  bool layers_collide(int a, int b) const { return (matrix_.at(size_t(a)) >> b) & 1u; }
  // The layers a collider meets, by the layer its fixture was last filtered for.
  uint32_t meets(const ColliderState& s) const { return matrix_[size_t(layer_index(s.layer))]; }
  // Triggers on `layer` carried by dynamic bodies are tested by the physics itself (physics_direct.cpp).
  void set_layer_tested_directly(int layer, bool on);
  bool layer_tested_directly(int layer) const { return (direct_layers_ >> layer) & 1u; }
  int body_count() const { return world_ ? world_->GetBodyCount() : 0; }
  int touching_pair_count() const;
  int sleeping_count() const { return sleepers_; }
  int touching(const Collider& c) const;

  // Box2D callbacks: they only record; nothing is delivered from inside the world.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* old_manifold) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  b2World& world();
  void create_body(BodyState& s, b2BodyType type);
  void sync_body(BodyState& s);
  void sync_collider(ColliderState& s);
  // The collider's offset, size or radius, trigger flag, friction and bounciness are the ones its
  // fixture was built from.
  static bool fixture_fields_unchanged(const ColliderState& s);
  void apply_mass(BodyState& s);
  void destroy_fixture(ColliderState& s);
  void apply_forces(float dt);
  void write_back();
  // The solverless bodies: switching in and out, and their move after a step.
  void update_solverless(BodyState& s);
  void move_solverless(float dt);
  b2Vec2 velocity_of(const BodyState& s) const;
  void set_velocity(BodyState& s, b2Vec2 v);
  void set_angular_velocity(BodyState& s, float w);
  // Sleeping bodies wake when something changes around them: the bodies touching `body`, and
  // (when any body sleeps) those overlapping its colliders that they may meet.
  void wake_touching(b2Body& body);
  void wake_overlapping(b2Body& body);
  // Keep BodyState::held up to date as a collider's owner or found owner changes.
  void hold(BodyState* body, ColliderState& c);
  void release(BodyState* body, ColliderState& c);
  void stretch_ahead(b2Body& body, b2Vec2 to, float angle);
  void wake_all();
  Geometry geometry_of(const ColliderState& s, const BodyState& owner, const Frame2D& own) const;
  BodyState* owner_of(const Collider& c) const;
  // The lists of what the next query re-reads.
  void mark(BodyState& s);
  void mark(ColliderState& s);
  void unmark(BodyState& s);
  void unmark(ColliderState& s);
  // Everything with physics on the transform or below it; with `reparented`, its colliders also look
  // for their body again.
  void mark_moved(Transform& t, bool reparented = false);
  // Takes in the engine's moves and re-parentings of this round and starts the next.
  // Marks what code moved, reparented, reshaped or relayered since the last look.
  void take_moves(Engine& engine);
  std::vector<Transform*> walk_;  // scratch of mark_moved
  void clear_marks();
  void mark_held(BodyState& s);

  // Triggers tested directly (physics_direct.cpp).
  bool wants_direct(const ColliderState& s, const BodyState& owner) const;
  // Builds the collider's shape without a fixture.
  void build_direct(ColliderState& s, const Geometry& g);
  // Drops the shape; with `end_pairs`, its overlaps end as Box2D ends a destroyed fixture's contacts.
  void drop_direct(ColliderState& s, bool end_pairs);
  // Before a step: the overlaps of the direct triggers, as Box2D would find them at its contact update.
  void test_direct();
  // After a step: the direct triggers whose bodies sleep, for the wakes of wake_overlapping.
  void note_sleeping_direct();
  // Those of them whose layers are in `meets`.
  void wake_direct_overlapping(const b2AABB& box, uint32_t meets);
  // What Box2D's contact list would hold of the direct triggers: the bodies of what the body's own
  // direct triggers touch, and the sleeping direct triggers over the body's fixtures.
  void wake_direct_touching(b2Body& body);
  void raycast_direct(const b2RayCastInput& input, uint32_t mask, std::vector<DirectHit>& out) const;
  void overlap_direct(const b2Shape& circle, const b2Transform& at, uint32_t mask,
                      std::vector<ColliderState*>& out) const;

  // The queries' own trees (physics_queries.cpp), one per layer, so that a ray or a circle looking
  // for a few layers walks those alone and not a crowd on another layer. A collider is placed by its
  // fixture's box whenever that box or its layer changed.
  void place_for_queries(ColliderState& s);
  void take_from_queries(ColliderState& s);
  void place_all_for_queries();

  // Contacts (physics_contacts.cpp).
  void dispatch();
  void end_pairs_of(int collider_id);
  // The pair of `key`, made when new; and its removal. Both keep pairs_of_ up to date.
  Pair& pair_at(const PairKey& key);
  std::map<PairKey, Pair>::iterator erase_pair(std::map<PairKey, Pair>::iterator it);
  void flush_ended();
  void deliver(const PairEvent& e);
  // Whether a component on either side's objects takes that kind of call.
  bool anyone_takes(const Pair& p, EventKind kind, bool trigger) const;

  std::unique_ptr<b2World> world_;
  std::vector<std::unique_ptr<BodyState>> bodies_;         // Rigidbodies, in the order they were enabled
  std::vector<std::unique_ptr<ColliderState>> colliders_;  // in the order they were enabled
  std::map<PairKey, Pair> pairs_;
  // The keys of the pairs each collider (by instance id) is in: what ends when it goes.
  std::unordered_map<int, std::vector<PairKey>> pairs_of_;
  std::vector<PairEvent> ended_;  // exits of removed colliders, waiting to be delivered
  std::vector<PairEvent> enters_, stays_, exits_;  // one dispatch's events, kept for their room
  bool delivering_ = false;       // a dispatch or a flush of ended pairs is calling components
  bool refilter_all_ = false;
  // The layers tested directly changed: the next sync reads every collider again.
  bool recheck_all_ = false;
  // Colliders the last sync could not build a shape for (a pose or size out of range), tried again
  // at each sync as every collider used to be.
  std::vector<ColliderState*> unshaped_;
  int sleepers_ = 0;        // dynamic bodies asleep after the last step
  uint64_t next_seq_ = 0;
  std::vector<BodyState*> dirty_bodies_;
  std::vector<ColliderState*> dirty_colliders_;
  b2Vec2 gravity_{0, 0};    // as last handed to Box2D
  std::array<uint32_t, 32> matrix_;
  std::array<std::unique_ptr<b2DynamicTree>, 32> query_trees_;
  uint32_t direct_layers_ = 0;
  std::vector<ColliderState*> direct_;           // every direct trigger, in the order they were built
  std::vector<ColliderState*> sleeping_direct_;  // those whose bodies slept after the last step
  std::vector<ColliderState*> direct_targets_;   // scratch of test_direct
  std::vector<b2AABB> target_boxes_;
  std::vector<int> touching_now_;
};

}  // namespace engine::detail
