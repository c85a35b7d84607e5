/*
 * Derives world poses by walking the parent links on request, and keeps the hierarchy, the physics
 * counts and the active state in step as objects change. Pose setters turn a world value into the
 * parent's frame, store it locally and end in edited(), which raises the version counters and
 * notes a move when bodies or colliders sit at or below the transform. Changes to activation,
 * layers and components are passed on to the engine.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"

namespace engine {

Vec3 Transform::position() const { return parent_ ? parent_->transform_point(local_position_) : local_position_; }

void Transform::set_position(Vec3 world) {
  local_position_ = parent_ ? parent_->inverse_transform_point(world) : world;
  edited();
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_; }

void Transform::set_rotation(Quat world) {
  local_rotation_ = (parent_ ? parent_->rotation().inverse() * world : world).normalized();
  edited();
}

// Mixes address and version of this transform and each ancestor, so a moved parent changes the key
// without touching the child's version. As a hash, equal keys make an unchanged pose very likely,
// not certain.
uint64_t Transform::world_key() const {
  uint64_t key = 1469598103934665603ull;
  for (const Transform* t = this; t; t = t->parent_)
    key = (key ^ (uint64_t(reinterpret_cast<uintptr_t>(t)) * 31 + t->version_)) * 1099511628211ull;
  return key;
}

Vec3 Transform::lossy_scale() const {
  return parent_ ? parent_->lossy_scale().scaled(local_scale_) : local_scale_;
}

Vec3 Transform::transform_point(Vec3 local) const { return position() + rotation() * local.scaled(lossy_scale()); }

Vec3 Transform::inverse_transform_point(Vec3 world) const {
  Vec3 p = rotation().inverse() * (world - position());
  Vec3 s = lossy_scale();
  // An axis scaled to almost nothing cannot be inverted; it gives 0 instead of infinity or NaN.
  auto safe = [](float v, float d) { return std::fabs(d) > 1e-12f ? v / d : 0.0f; };
  return {safe(p.x, s.x), safe(p.y, s.y), safe(p.z, s.z)};
}

void Transform::set_parent(Transform* parent, bool keep_world) {
  if (parent == parent_) return;
  // A loop would leave position(), root() and the other upward walks without an end.
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // never make a loop
  // Read before parent_ changes, since these values come through the old chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossy_scale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  bool was_active = owner_.active_in_hierarchy();
  // The bodies and colliders below go with it.
  const int physics = physics_below_;
  // Must run while parent_ is still the old one: with 3 below, each old ancestor loses 3 and each
  // new one gains 3, while this transform's own count stays.
  if (physics > 0 && parent_) {
    parent_->note_physics_child(this, false);
    parent_->add_physics_below(-physics);
  }
  parent_ = parent;
  if (physics > 0 && parent_) {
    parent_->add_physics_below(physics);
    parent_->note_physics_child(this, true);
  }
  if (physics_below_ > 0) owner_.engine().physics_moves().reparented.push_back(owner_.instance_id());
  edited();
  owner_.engine().hierarchy_changed();
  if (parent_) parent_->children_.push_back(this);
  if (keep_world) {
    set_position(wp);
    set_rotation(wr);
    Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3{1, 1, 1};
    auto safe = [](float v, float d) { return std::fabs(d) > 1e-12f ? v / d : v; };
    // World scale 6 under a parent scale of 2 gives local 3.
    local_scale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
  }
  // The own flag is untouched, but new ancestors can switch the effective state.
  if (was_active != owner_.active_in_hierarchy()) owner_.engine().activation_changed(owner_);
}

// A parent's list changes only when a child's count crosses zero: adding 2 to an empty leaf whose
// parent holds 1 lists the leaf there, while the parent goes from 1 to 3 and its own parent's list
// stays.
void Transform::add_physics_below(int n) {
  for (Transform* t = this; t; t = t->parent_) {
    const bool had = t->physics_below_ > 0;
    t->physics_below_ += n;
    const bool has = t->physics_below_ > 0;
    if (had != has && t->parent_) t->parent_->note_physics_child(t, has);
  }
}

void Transform::note_physics_child(Transform* child, bool has_physics) {
  auto at = std::find(physics_children_.begin(), physics_children_.end(), child);
  if (has_physics && at == physics_children_.end()) physics_children_.push_back(child);
  if (!has_physics && at != physics_children_.end()) physics_children_.erase(at);
}

void Transform::note_physics_move() {
  Engine::PhysicsMoves& moves = owner_.engine().physics_moves();
  if (physics_noted_ == moves.round) return;
  physics_noted_ = moves.round;
  moves.objects.push_back(&owner_);
}

// "a/b" looks for "b" below each direct child named "a", so a same-named sibling is tried when the
// first lacks the rest.
Transform* Transform::find(const std::string& path) const {
  if (path.empty() || path == ".") return const_cast<Transform*>(this);
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
  for (Transform* c : children_)
    if (c->owner_.name() == head) {
      if (rest.empty()) return c;
      if (Transform* t = c->find(rest)) return t;
    }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

GameObject::GameObject(Engine& engine, std::string name, int instance_id)
    : engine_(engine), instance_id_(instance_id), transform_(*this), name_(std::move(name)) {}

// The token is shared with every Ref from ref() and can outlive the object, so they can still read
// that it is gone.
GameObject::~GameObject() { token_->alive = false; }

bool GameObject::active_in_hierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->game_object().active_) return false;
  return true;
}

void GameObject::set_active(bool active) {
  if (active_ == active) return;
  active_ = active;
  engine_.activation_changed(*this);
}

void GameObject::note_relayered() { engine_.physics_moves().relayered.push_back(this); }

bool GameObject::may_take(uint16_t hook) const {
  // Rebuilt only when the learned count moves or attach() resets it to 0. One component that does
  // not ignore a hook is enough; with no components the answer is false.
  if (hooks_known_ != ComponentKind::hooks_learned()) {
    uint16_t taken = 0;
    for (auto& c : components_) taken |= uint16_t(~c->kind()->ignored_hooks);
    hooks_taken_ = taken;
    hooks_known_ = ComponentKind::hooks_learned();
  }
  return (hooks_taken_ & hook) != 0;
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  hooks_known_ = 0;
  components_.push_back(std::move(c));
  // Called last, so the engine finds the component already owned and linked to its object.
  engine_.component_added(*raw, *this);
  return raw;
}

}  // namespace engine
