// Contact and trigger notifications: Box2D's begin and end are only counted while the world steps;
// after the step the counts become enter, stay and exit for the components of both sides.
#include <algorithm>

#include "engine/physics/physics_internal.h"

namespace engine::detail {
namespace {

// The layer the collider's fixture was last filtered for (sync keeps it the object's own).
int layer_of(const ColliderState& s) { return layer_index(s.layer); }

// The pair of a Box2D contact, its colliders in key order.
PairKey key_of(b2Contact* contact, ColliderState*& first, ColliderState*& second) {
  first = state_of(contact->GetFixtureA());
  second = state_of(contact->GetFixtureB());
  if (first->collider->instance_id() > second->collider->instance_id()) std::swap(first, second);
  return {first->collider->instance_id(), second->collider->instance_id(),
          contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()};
}

// Clears a flag on every way out, a component's exception included.
struct Raise {
  explicit Raise(bool& f) : flag(f) { flag = true; }
  ~Raise() { flag = false; }
  bool& flag;
};

}  // namespace

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return layers_collide(layer_of(*state_of(a)), layer_of(*state_of(b)));
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  ColliderState *first, *second;
  PairKey key = key_of(contact, first, second);
  Pair& p = pair_at(key);
  ColliderState* side[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    p.object[i] = side[i]->collider->game_object().ref();
    p.body[i] = side[i]->owner && side[i]->owner->object ? side[i]->owner->object->ref() : p.object[i];
  }
  ++p.touching;
  p.began = true;
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  ColliderState *first, *second;
  auto it = pairs_.find(key_of(contact, first, second));
  if (it == pairs_.end()) return;
  Pair& p = it->second;
  p.touching = std::max(0, p.touching - 1);
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
  // Read before the solver acts, so that a landing reports the speed it hit with.
  int n = contact->GetManifold()->pointCount;
  if (n <= 0) return;
  ColliderState *first, *second;
  auto it = pairs_.find(key_of(contact, first, second));
  if (it == pairs_.end()) return;
  Pair& p = it->second;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  b2Vec2 point(0, 0);
  for (int i = 0; i < n; ++i) point += wm.points[i];
  point *= 1.0f / float(n);
  // Box2D's normal points from its fixture A to B; ours, from the other side towards the receiver.
  bool a_first = state_of(contact->GetFixtureA()) == first;
  b2Vec2 first_to_second = a_first ? wm.normal : -wm.normal;
  b2Body* first_body = (a_first ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
  b2Body* second_body = (a_first ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
  b2Vec2 rel = first_body->GetLinearVelocityFromWorldPoint(point) -
               second_body->GetLinearVelocityFromWorldPoint(point);
  p.data[0].normal = {-first_to_second.x, -first_to_second.y};
  p.data[1].normal = {first_to_second.x, first_to_second.y};
  p.data[0].point = p.data[1].point = {point.x, point.y};
  p.data[0].relative_velocity = {rel.x, rel.y};
  p.data[1].relative_velocity = {-rel.x, -rel.y};
}

void PhysicsWorld::dispatch() {
  Raise guard(delivering_);
  enters_.clear();
  stays_.clear();
  exits_.clear();
  auto& enters = enters_;
  auto& stays = stays_;
  auto& exits = exits_;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const PairKey& key = it->first;
    Pair& p = it->second;
    bool now = p.touching > 0;
    auto event = [&](EventKind kind) {
      return PairEvent{
          kind, key.trigger, {p.object[0], p.object[1]}, {p.body[0], p.body[1]}, {p.data[0], p.data[1]}};
    };
    if (p.entered) {
      if (now) {
        // Most pairs stand still against each other with nobody listening for it.
        if (anyone_takes(p, EventKind::Stay, key.trigger)) stays.push_back(event(EventKind::Stay));
      } else {
        exits.push_back(event(EventKind::Exit));
        p.entered = false;
      }
    } else if (now) {
      enters.push_back(event(EventKind::Enter));
      p.entered = true;
    } else if (p.began) {  // touched and let go within the one step
      enters.push_back(event(EventKind::Enter));
      exits.push_back(event(EventKind::Exit));
    }
    p.began = false;
    if (!now && !p.entered)
      it = erase_pair(it);
    else
      ++it;
  }
  // Components may end pairs while they are called (a deactivated bullet): those exits queue in
  // ended_ and follow once this step's own events are out.
  for (auto* list : {&enters, &stays, &exits})
    for (const PairEvent& e : *list) deliver(e);
  while (!ended_.empty()) {
    auto batch = std::move(ended_);
    ended_.clear();
    for (const PairEvent& e : batch) deliver(e);
  }
}

Pair& PhysicsWorld::pair_at(const PairKey& key) {
  auto [it, made] = pairs_.try_emplace(key);
  if (made) {
    pairs_of_[key.a].push_back(key);
    pairs_of_[key.b].push_back(key);
  }
  return it->second;
}

std::map<PairKey, Pair>::iterator PhysicsWorld::erase_pair(std::map<PairKey, Pair>::iterator it) {
  for (int id : {it->first.a, it->first.b}) {
    auto of = pairs_of_.find(id);
    if (of == pairs_of_.end()) continue;
    auto& keys = of->second;
    auto k = std::find(keys.begin(), keys.end(), it->first);
    if (k != keys.end()) {
      *k = keys.back();
      keys.pop_back();
    }
    if (keys.empty()) pairs_of_.erase(of);
  }
  return pairs_.erase(it);
}

void PhysicsWorld::end_pairs_of(int collider_id) {
  auto of = pairs_of_.find(collider_id);
  if (of == pairs_of_.end()) return;
  // In the order of the pairs, as a walk over all of them would meet them.
  std::vector<PairKey> keys = of->second;
  std::sort(keys.begin(), keys.end());
  for (const PairKey& key : keys) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    Pair& p = it->second;
    if (p.entered)
      ended_.push_back(PairEvent{EventKind::Exit,
                                 it->first.trigger,
                                 {p.object[0], p.object[1]},
                                 {p.body[0], p.body[1]},
                                 {p.data[0], p.data[1]}});
    erase_pair(it);
  }
}

void PhysicsWorld::flush_ended() {
  if (delivering_) return;  // the running delivery picks them up
  Raise guard(delivering_);
  while (!ended_.empty()) {
    auto batch = std::move(ended_);
    ended_.clear();
    for (const PairEvent& e : batch) deliver(e);
  }
}

namespace {

Hooks::Bits hook_of(EventKind kind, bool trigger) {
  switch (kind) {
    case EventKind::Enter:
      return trigger ? Hooks::TriggerEnter : Hooks::ContactEnter;
    case EventKind::Stay:
      return trigger ? Hooks::TriggerStay : Hooks::ContactStay;
    case EventKind::Exit:
      break;
  }
  return trigger ? Hooks::TriggerExit : Hooks::ContactExit;
}

bool takes(const GameObject* o, Hooks::Bits hook) { return o && o->may_take(hook); }

}  // namespace

bool PhysicsWorld::anyone_takes(const Pair& p, EventKind kind, bool trigger) const {
  Hooks::Bits hook = hook_of(kind, trigger);
  for (int i = 0; i < 2; ++i) {
    GameObject* object = p.object[i].get();
    GameObject* body = p.body[i].get();
    if (takes(object, hook) || (body != object && takes(body, hook))) return true;
  }
  return false;
}

void PhysicsWorld::deliver(const PairEvent& e) {
  Hooks::Bits hook = hook_of(e.kind, e.trigger);
  for (int side = 0; side < 2; ++side) {
    GameObject* other = e.object[1 - side].get();
    if (!other) continue;
    GameObject* targets[2] = {e.object[side].get(), e.body[side].get()};
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* target : targets) {
      if (!target || target->destroyed() || !target->may_take(hook) || !target->active_in_hierarchy()) continue;
      Collision collision = e.data[side];
      collision.other = other;
      // A component may add components or deactivate the object: walk the ones there now, by
      // index, checking each (components leave an object only at the end of the frame).
      const auto& list = target->components();
      size_t n = list.size();
      for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i].get();
        if (!c->kind()->takes(hook)) continue;
        if (target->destroyed() || !c->is_active_and_enabled()) continue;
        if (e.trigger) {
          switch (e.kind) {
            case EventKind::Enter:
              c->on_trigger_enter(*other);
              break;
            case EventKind::Stay:
              c->on_trigger_stay(*other);
              break;
            case EventKind::Exit:
              c->on_trigger_exit(*other);
              break;
          }
        } else {
          switch (e.kind) {
            case EventKind::Enter:
              c->on_contact_enter(collision);
              break;
            case EventKind::Stay:
              c->on_contact_stay(collision);
              break;
            case EventKind::Exit:
              c->on_contact_exit(collision);
              break;
          }
        }
      }
    }
  }
}

int PhysicsWorld::touching_pair_count() const {
  return int(std::count_if(pairs_.begin(), pairs_.end(), [](auto& kv) { return kv.second.entered; }));
}

int PhysicsWorld::touching(const Collider& c) const {
  auto of = pairs_of_.find(c.instance_id());
  if (of == pairs_of_.end()) return 0;
  int n = 0;
  for (const PairKey& key : of->second)
    if (pairs_.at(key).entered) ++n;
  return n;
}

}  // namespace engine::detail
