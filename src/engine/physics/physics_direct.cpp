// Triggers the physics tests itself. A crowd's reach volumes overlap one another by the hundred, and
// Box2D keeps every fixture in one tree: each fixture that moves out of its margin is paired with
// every fixture around it before any layer is looked at, so a crowd on the march costs the square of
// its size. The reach volumes meet only the lead animal's layer, a handful of colliders. Kept out of
// the tree, each is tested against the colliders of the layers it meets, the way Box2D's contact
// update tests a trigger pair before each step:
//  - the layers meet and the colliders sit on different bodies (the trigger's body is dynamic, so
//    the pair always has the dynamic body Box2D asks for);
//  - a pair whose two bodies both sleep (or sleep and stand still) keeps what it had;
//  - otherwise it touches when the shapes overlap (b2TestOverlap) at the bodies' poses before the step.
// Their notifications go through the same pairs as Box2D's and come out in the same order.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/physics/physics_internal.h"

namespace engine::detail {
namespace {

b2AABB aabb_of(const b2Shape& shape, const b2Transform& at, float margin) {
  b2AABB box;
  shape.ComputeAABB(&box, at, 0);
  box.lowerBound -= b2Vec2(margin, margin);
  box.upperBound += b2Vec2(margin, margin);
  return box;
}

template <class V>
void erase_one(V& list, ColliderState* s) {
  auto it = std::find(list.begin(), list.end(), s);
  if (it != list.end()) list.erase(it);
}

}  // namespace

void PhysicsWorld::set_layer_tested_directly(int layer, bool on) {
  if (layer < 0 || layer > 31)
    throw std::out_of_range("physics layers are 0 to 31, got " + std::to_string(layer));
  if (on)
    direct_layers_ |= 1u << layer;
  else
    direct_layers_ &= ~(1u << layer);
  recheck_all_ = true;
}

bool PhysicsWorld::wants_direct(const ColliderState& s, const BodyState& owner) const {
  return direct_layers_ != 0 && s.collider->is_trigger && owner.rigidbody && owner.body &&
         owner.body->GetType() == b2_dynamicBody &&
         layer_tested_directly(layer_index(s.collider->game_object().layer()));
}

void PhysicsWorld::build_direct(ColliderState& s, const Geometry& g) {
  g.make_shape(s.box, s.circle);
  if (s.direct) return;
  s.direct = true;
  direct_.push_back(&s);
  s.owner->direct.push_back(&s);
}

void PhysicsWorld::drop_direct(ColliderState& s, bool end_pairs) {
  if (!s.direct) return;
  s.direct = false;
  erase_one(direct_, &s);
  erase_one(sleeping_direct_, &s);
  s.direct_touching.clear();
  if (s.owner) erase_one(s.owner->direct, &s);
  if (!end_pairs) return;
  auto of = pairs_of_.find(s.collider->instance_id());
  if (of == pairs_of_.end()) return;
  for (const PairKey& key : of->second) pairs_.at(key).touching = 0;
}

void PhysicsWorld::test_direct() {
  if (direct_.empty()) return;
  uint32_t wanted = 0;
  for (int l = 0; l < 32; ++l)
    if (layer_tested_directly(l)) wanted |= matrix_[size_t(l)];
  // What the triggers may meet, with the boxes of its shapes now.
  direct_targets_.clear();
  target_boxes_.clear();
  for (auto& c : colliders_) {
    if (!c->shaped() || !c->owner || !c->owner->body || !((wanted >> layer_index(c->layer)) & 1u)) continue;
    const b2Shape& shape = c->direct ? c->shape() : *c->fixture->GetShape();
    direct_targets_.push_back(c.get());
    target_boxes_.push_back(aabb_of(shape, c->owner->body->GetTransform(), 0));
  }
  for (ColliderState* d : direct_) {
    b2Body* body = d->owner->body;
    const b2Transform& at = body->GetTransform();
    // A touch of the boxes within the slop still goes to the exact test.
    b2AABB box = aabb_of(d->shape(), at, b2_linearSlop);
    const uint32_t mask = meets(*d);
    bool awake = body->IsAwake();
    int id = d->collider->instance_id();
    touching_now_.clear();
    for (size_t i = 0; i < direct_targets_.size(); ++i) {
      ColliderState* t = direct_targets_[i];
      if (t == d || t->owner == d->owner || !((mask >> layer_index(t->layer)) & 1u)) continue;
      int oid = t->collider->instance_id();
      b2Body* other = t->owner->body;
      if (!awake && !(other->IsAwake() && other->GetType() != b2_staticBody)) {
        // Two sleepers: Box2D leaves their contact as it was.
        auto& was = d->direct_touching;
        if (std::find(was.begin(), was.end(), oid) != was.end()) touching_now_.push_back(oid);
        continue;
      }
      const b2Shape& shape = t->direct ? t->shape() : *t->fixture->GetShape();
      if (!b2TestOverlap(box, target_boxes_[i]) ||
          !b2TestOverlap(&d->shape(), 0, &shape, 0, at, other->GetTransform()))
        continue;
      touching_now_.push_back(oid);
      Pair& p = pair_at(PairKey{std::min(id, oid), std::max(id, oid), true});
      if (p.touching > 0) continue;
      ColliderState* side[2] = {id < oid ? d : t, id < oid ? t : d};
      for (int k = 0; k < 2; ++k) {
        p.object[k] = side[k]->collider->game_object().ref();
        p.body[k] = side[k]->owner->object ? side[k]->owner->object->ref() : p.object[k];
      }
      p.touching = 1;
      p.began = true;
    }
    // What it touched before and no longer does, or may no longer meet, lets go.
    for (int oid : d->direct_touching) {
      if (std::find(touching_now_.begin(), touching_now_.end(), oid) != touching_now_.end()) continue;
      auto it = pairs_.find(PairKey{std::min(id, oid), std::max(id, oid), true});
      if (it != pairs_.end()) it->second.touching = 0;
    }
    d->direct_touching.assign(touching_now_.begin(), touching_now_.end());
  }
}

void PhysicsWorld::note_sleeping_direct() {
  sleeping_direct_.clear();
  if (sleepers_ == 0) return;
  for (ColliderState* d : direct_)
    if (!d->owner->body->IsAwake()) sleeping_direct_.push_back(d);
}

void PhysicsWorld::wake_direct_overlapping(const b2AABB& box, uint32_t meets) {
  for (ColliderState* d : sleeping_direct_) {
    b2Body* body = d->owner->body;
    if (body->IsAwake() || !((meets >> layer_index(d->layer)) & 1u)) continue;
    // Box2D wakes by the margins of its tree, which stand a little beyond the shape.
    if (b2TestOverlap(box, aabb_of(d->shape(), body->GetTransform(), b2_aabbExtension))) body->SetAwake(true);
  }
}

void PhysicsWorld::wake_direct_touching(b2Body& body) {
  if (auto* s = reinterpret_cast<BodyState*>(body.GetUserData().pointer))
    for (ColliderState* d : s->direct) {
      int id = d->collider->instance_id();
      for (int oid : d->direct_touching) {
        auto it = pairs_.find(PairKey{std::min(id, oid), std::max(id, oid), true});
        if (it == pairs_.end()) continue;
        GameObject* other = it->second.body[id < oid ? 1 : 0].get();
        Rigidbody* rb = other ? other->get<Rigidbody>() : nullptr;
        if (rb && rb->state_ && rb->state_->body) rb->state_->body->SetAwake(true);
      }
    }
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    wake_direct_overlapping(f->GetAABB(0), meets(*state_of(f)));
}

void PhysicsWorld::raycast_direct(const b2RayCastInput& input, uint32_t mask, std::vector<DirectHit>& out) const {
  if (!(mask & direct_layers_)) return;
  for (ColliderState* d : direct_) {
    if (!((mask >> layer_index(d->collider->game_object().layer())) & 1u)) continue;
    b2RayCastOutput hit;
    if (!d->shape().RayCast(&hit, input, d->owner->body->GetTransform(), 0)) continue;
    b2Vec2 point = (1.0f - hit.fraction) * input.p1 + hit.fraction * input.p2;
    out.push_back({d, point, hit.normal, hit.fraction});
  }
}

void PhysicsWorld::overlap_direct(const b2Shape& circle, const b2Transform& at, uint32_t mask,
                                  std::vector<ColliderState*>& out) const {
  if (!(mask & direct_layers_)) return;
  for (ColliderState* d : direct_) {
    if (!((mask >> layer_index(d->collider->game_object().layer())) & 1u)) continue;
    if (b2TestOverlap(&circle, 0, &d->shape(), 0, at, d->owner->body->GetTransform())) out.push_back(d);
  }
}

}  // namespace engine::detail
