#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "dragbone/math.h"

namespace dragbone {

// A tension that makes a link keep its rest pose exactly, with no lag.
inline constexpr float kRigid = std::numeric_limits<float>::infinity();

// One dragged object of a chain. Its source is the link before it, or the chain's source for the
// first link.
//
// Tensions are rates per second: left alone behind a still source, a link closes the fraction
// 1 - exp(-tension * t) of its distance (and of its turn) to the rest pose in t seconds, whatever the
// frame rate. So 5 leaves about a third of the gap after 0.2 s and under 1% after 1 s; a source
// moving steadily at v is trailed about v / tension behind the rest pose. 0 never moves, kRigid
// snaps.
struct Link {
  // The dragged object's pose in the world: the caller places it before init() and reads it after
  // each update().
  Pose pose;
  float position_tension = 5;  // per second
  float rotation_tension = 5;  // per second
  // Recorded by init(): the pose relative to the source, in the source's own frame, so the rest
  // place swings round with the source when it turns.
  Vec3 rest_position;
  Quat rest_rotation;
  // Where the rest pose stood in the world at the last init() or update(); the next update takes
  // the source to have moved steadily from there.
  Vec3 previous_position;
  Quat previous_rotation;
};

// An ordered chain of links, each trailing the one before it with a springy lag.
class Chain {
 public:
  // Appends a link standing at `pose`; its rest pose is recorded by the next init().
  Link& add(const Pose& pose, float position_tension = 5, float rotation_tension = 5);
  // The links in chain order; the caller may replace them all, then call init().
  std::vector<Link>& links() { return links_; }
  const std::vector<Link>& links() const { return links_; }
  std::size_t size() const { return links_.size(); }
  Link& operator[](std::size_t i) { return links_[i]; }
  const Link& operator[](std::size_t i) const { return links_[i]; }
  void clear() { links_.clear(); }

  // Takes the poses the links stand at now as their rest poses: each link's pose relative to the
  // link before it, the first relative to `source`.
  void init(const Pose& source);

  // Moves and turns every link, first to last, towards its rest pose behind its source, which for
  // all but the first is the link before it as already moved in this update. `dt` in seconds;
  // zero or negative moves nothing.
  void update(const Pose& source, float dt);

  // Where `link` would stand at rest behind a source at `source`.
  static Pose rest_pose(const Pose& source, const Link& link);

 private:
  std::vector<Link> links_;
};

}  // namespace dragbone
