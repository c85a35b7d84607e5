#include "engine/drag_bone.h"

#include "engine/engine.h"

namespace engine {
namespace {

dragbone::Pose pose_of(const GameObject& o) {
  Vec3 p = o.transform().position();
  Quat q = o.transform().rotation();
  return {{p.x, p.y, p.z}, {q.x, q.y, q.z, q.w}};
}

}  // namespace

void DragBone::set_links(std::vector<Link> links) {
  links_ = std::move(links);
  ready_ = false;
}

void DragBone::init() {
  chain_.clear();
  ready_ = false;
  if (links_.empty()) return;
  for (auto& l : links_) {
    if (!l.dragged || !l.source) return;
    chain_.add(pose_of(*l.dragged), l.position_tension, l.rotation_tension);
  }
  // Each link trails the one before it, so the chain's source is the first link's source; the
  // package keeps every rest pose relative to the previous link.
  chain_.init(pose_of(*links_.front().source));
  ready_ = true;
}

void DragBone::on_late_frame() {
  if (!ready_ || links_.empty()) return;
  GameObject* root = links_.front().source.get();
  if (!root) return;
  chain_.update(pose_of(*root), engine().time().delta);
  for (size_t i = 0; i < links_.size() && i < chain_.size(); ++i) {
    GameObject* o = links_[i].dragged.get();
    if (!o) continue;
    const dragbone::Pose& p = chain_[i].pose;
    o->transform().set_position({p.position.x, p.position.y, p.position.z});
    o->transform().set_rotation({p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w});
  }
}

}  // namespace engine
