#include "dragbone/chain.h"

#include <cmath>

namespace dragbone {
namespace {

// The factors of one step of first-order lag towards a target that moves steadily during the step:
// after it, value - target = (before - previous target) * keep - (target - previous target) * trail.
struct Lag {
  float keep;   // how much of the old gap is left
  float trail;  // how much of the target's own motion in the step has not been caught up
};

Lag lag(float tension, float dt) {
  const float rate = tension * dt;
  if (rate == std::numeric_limits<float>::infinity()) return {0.0f, 0.0f};
  const float caught = static_cast<float>(-std::expm1(-static_cast<double>(rate)));
  return {1.0f - caught, caught / rate};
}

}  // namespace

Link& Chain::add(const Pose& pose, float position_tension, float rotation_tension) {
  Link link;
  link.pose = pose;
  link.position_tension = position_tension;
  link.rotation_tension = rotation_tension;
  links_.push_back(link);
  return links_.back();
}

Pose Chain::rest_pose(const Pose& source, const Link& link) {
  const Quat r = normalized(source.rotation);
  return {source.position + rotate(r, link.rest_position), normalized(r * link.rest_rotation)};
}

void Chain::init(const Pose& source) {
  Pose before{source.position, normalized(source.rotation)};
  for (Link& link : links_) {
    link.pose.rotation = normalized(link.pose.rotation);
    const Quat back = inverse(before.rotation);
    link.rest_position = rotate(back, link.pose.position - before.position);
    link.rest_rotation = normalized(back * link.pose.rotation);
    link.previous_position = link.pose.position;
    link.previous_rotation = link.pose.rotation;
    before = link.pose;
  }
}

void Chain::update(const Pose& source, float dt) {
  if (!(dt > 0.0f)) return;
  Pose before = source;
  for (Link& link : links_) {
    const Pose target = rest_pose(before, link);

    // The exact answer of dx/dt = tension * (target - x) for a target moving in a straight line
    // over the step, so a tail looks the same at 30 and at 120 frames per second.
    if (link.position_tension > 0.0f) {
      const Lag p = lag(link.position_tension, dt);
      const Vec3 moved = target.position - link.previous_position;
      link.pose.position =
          target.position + (link.pose.position - link.previous_position) * p.keep - moved * p.trail;
    }

    // The same lag for the turn, taken on the rotation vector of the link's turn away from its
    // rest rotation; the target's own turn over the step is taken as steady too.
    if (link.rotation_tension > 0.0f) {
      const Lag r = lag(link.rotation_tension, dt);
      const Vec3 off = log_rotation(inverse(link.previous_rotation) * link.pose.rotation);
      const Vec3 turned = log_rotation(inverse(link.previous_rotation) * target.rotation);
      link.pose.rotation = normalized(target.rotation * exp_rotation(off * r.keep - turned * r.trail));
    }

    link.previous_position = target.position;
    link.previous_rotation = target.rotation;
    before = link.pose;
  }
}

}  // namespace dragbone
