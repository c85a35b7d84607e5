// Ray casts and circle overlaps against layer masks.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace engine::detail {
namespace {

// An endless ray stops here: far beyond any level, near enough for Box2D's float arithmetic.
constexpr float kFarthest = 1e5f;

// The layer comes from the game object at the moment of the query, with one outside 0 to 31
// counted as 0: a mask of 5 lets layers 0 and 2 through, and also an object on layer 40.
bool wanted(b2Fixture* f, uint32_t mask, bool triggers) {
  if (!triggers && f->IsSensor()) return false;
  int layer = state_of(f)->collider->game_object().layer();
  if (layer < 0 || layer > 31) layer = 0;
  return (mask >> layer) & 1u;
}

// Walks one layer's tree along the ray as b2World::RayCast walks Box2D's.
struct TreeRay {
  // Set before each walk: a proxy id means something only in the tree that gave it out.
  const b2DynamicTree* tree = nullptr;
  b2RayCastCallback* callback = nullptr;
  uint32_t mask = 0;
  bool triggers = true;

  // The returned value steers the tree's walk: negative ignores this proxy, 0 ends the walk, and a
  // positive one becomes the ray's new length. A miss therefore hands back the length it came
  // with.
  float RayCastCallback(const b2RayCastInput& input, int32 proxy_id) {
    b2Fixture* f = static_cast<ColliderState*>(tree->GetUserData(proxy_id))->fixture;
    if (!wanted(f, mask, triggers)) return -1;  // look through it
    b2RayCastOutput out;
    if (!f->RayCast(&out, input, 0)) return input.maxFraction;
    b2Vec2 point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
    return callback->ReportFixture(f, point, out.normal, out.fraction);
  }
};

struct RayCollector : b2RayCastCallback {
  struct Report {
    ColliderState* state;
    b2Vec2 point, normal;
    float fraction;
  };
  uint32_t mask = 0;
  bool triggers = true;
  bool all = false;
  std::vector<Report> reports;

  // For a single hit at 0.4 the ray shrinks to 0.4 of its length. Farther hits found earlier stay
  // in the list, so the caller still has to sort.
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!wanted(f, mask, triggers)) return -1;  // look through it
    reports.push_back({state_of(f), point, normal, fraction});
    return all ? 1.0f : fraction;  // a single hit only needs what lies nearer
  }
};

struct CircleCollector {
  const b2DynamicTree* tree = nullptr;
  b2CircleShape circle;
  b2Transform at;
  uint32_t mask = 0;
  bool triggers = true;
  std::vector<ColliderState*> found;

  // The tree only compares boxes, which it keeps with a margin, so the exact shapes are tested
  // here. Returning true goes on to the next candidate.
  bool QueryCallback(int32 proxy_id) {
    auto* s = static_cast<ColliderState*>(tree->GetUserData(proxy_id));
    b2Fixture* f = s->fixture;
    if (wanted(f, mask, triggers) &&
        b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform()))
      found.push_back(s);
    return true;
  }
};

}  // namespace

// Works in the x and y plane alone: a direction that points only along z gives no hits.
std::vector<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t mask,
                                              bool triggers, bool all) {
  Vec2 d = direction.xy();
  float len = d.length();
  // The comparisons are negated so that NaN fails them too. An infinite max_distance passes and is
  // cut to kFarthest below.
  if (!world_ || !(len > 1e-12f) || !std::isfinite(len) || !(max_distance > 0) || !std::isfinite(origin.x) ||
      !std::isfinite(origin.y))
    return {};
  d = d * (1.0f / len);
  float reach = std::min(max_distance, kFarthest);
  b2Vec2 from(origin.x, origin.y), to(origin.x + d.x * reach, origin.y + d.y * reach);

  RayCollector rays;
  rays.mask = mask;
  rays.triggers = triggers;
  rays.all = all;
  TreeRay walk;
  walk.callback = &rays;
  walk.mask = mask;
  walk.triggers = triggers;
  b2RayCastInput input;
  input.p1 = from;
  input.p2 = to;
  input.maxFraction = 1;
  // Every tree gets the full ray again, so even a single-hit cast can collect hits from several
  // layers.
  for (int layer = 0; layer < 32; ++layer)
    if (((mask >> layer) & 1u) && query_trees_[size_t(layer)]) {
      walk.tree = query_trees_[size_t(layer)].get();
      walk.tree->RayCast(&walk, input);
    }
  // Directly tested triggers have no fixture and so are in none of the trees.
  if (triggers) {
    std::vector<DirectHit> direct;
    raycast_direct(input, mask, direct);
    for (const DirectHit& d : direct) rays.reports.push_back({d.state, d.point, d.normal, d.fraction});
  }

  std::vector<RaycastHit> hits;
  hits.reserve(rays.reports.size());
  for (auto& r : rays.reports) {
    RaycastHit h;
    h.collider = r.state->collider;
    h.object = &h.collider->game_object();
    h.rigidbody = r.state->owner ? r.state->owner->rigidbody : nullptr;
    h.point = {r.point.x, r.point.y, origin.z};
    h.normal = {r.normal.x, r.normal.y, 0};
    // Fractions are of the capped length: 0.2 of a reach of 50 is a distance of 10.
    h.distance = r.fraction * reach;
    hits.push_back(h);
  }
  // Equal distances go by instance id, so the result does not hang on the order the trees were
  // walked in.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->instance_id() < b.collider->instance_id();
  });
  if (!all && hits.size() > 1) hits.resize(1);
  return hits;
}

// A radius of 0 is allowed and tests a single point; a negative or NaN one finds nothing.
std::vector<Collider*> PhysicsWorld::overlap_circle(Vec3 center, float radius, uint32_t mask, bool triggers) {
  if (!world_ || !(radius >= 0) || !std::isfinite(radius) || !std::isfinite(center.x) ||
      !std::isfinite(center.y))
    return {};
  CircleCollector q;
  // The circle's own centre stays at the origin; the transform carries it to the place asked for.
  q.circle.m_radius = radius;
  q.at.Set(b2Vec2(center.x, center.y), 0);
  q.mask = mask;
  q.triggers = triggers;
  b2AABB box;
  box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
  box.upperBound = b2Vec2(center.x + radius, center.y + radius);
  for (int layer = 0; layer < 32; ++layer)
    if (((mask >> layer) & 1u) && query_trees_[size_t(layer)]) {
      q.tree = query_trees_[size_t(layer)].get();
      q.tree->Query(&q, box);
    }
  if (triggers) overlap_direct(q.circle, q.at, mask, q.found);

  std::vector<Collider*> out;
  out.reserve(q.found.size());
  for (ColliderState* s : q.found) out.push_back(s->collider);
  std::sort(out.begin(), out.end(),
            [](Collider* a, Collider* b) { return a->instance_id() < b->instance_id(); });
  return out;
}

// Needs the fixture's current box, so it runs after the collider was synced or the world stepped.
void PhysicsWorld::place_for_queries(ColliderState& s) {
  if (!s.fixture) {
    take_from_queries(s);
    return;
  }
  int layer = layer_index(s.layer);
  // Boxes and circles have one child each, so index 0 covers the whole shape.
  const b2AABB& box = s.fixture->GetAABB(0);
  if (s.query_proxy >= 0 && s.query_layer == layer) {
    if (box.lowerBound == s.query_box.lowerBound && box.upperBound == s.query_box.upperBound) return;
    // Moved along its way: the tree stretches its margin that way, as Box2D's own does.
    query_trees_[size_t(layer)]->MoveProxy(s.query_proxy, box, box.GetCenter() - s.query_box.GetCenter());
    s.query_box = box;
    return;
  }
  // Leaves the old layer's tree first, while query_layer still names it.
  take_from_queries(s);
  auto& tree = query_trees_[size_t(layer)];
  if (!tree) tree = std::make_unique<b2DynamicTree>();
  // The tree keeps a bare pointer, and the ray and circle callbacks use its fixture unchecked: the
  // proxy must go before the fixture or the state does.
  s.query_proxy = tree->CreateProxy(box, &s);
  s.query_layer = layer;
  s.query_box = box;
}

void PhysicsWorld::take_from_queries(ColliderState& s) {
  if (s.query_proxy < 0) return;
  // Uses the layer it was placed under, since s.layer may have changed since then.
  query_trees_[size_t(s.query_layer)]->DestroyProxy(s.query_proxy);
  s.query_proxy = -1;
}

// A step can move any body, so all are looked at; those whose box and layer stayed the same return
// early.
void PhysicsWorld::place_all_for_queries() {
  for (auto& c : colliders_) place_for_queries(*c);
}

}  // namespace engine::detail
