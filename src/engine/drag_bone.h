// A chain of objects that trail one another with a springy lag: each dragged object eases towards its
// rest pose behind its source. The rest poses are the poses at the last init().
#pragma once

#include <vector>

#include "dragbone/chain.h"
#include "engine/component.h"

namespace engine {

class DragBone : public Component {
 public:
  struct Link {
    Ref<GameObject> source;   // the object this one trails (the previous link, or the root)
    Ref<GameObject> dragged;  // the object that moves
    float position_tension = 5;  // per second: the share of the gap closed is 1 - exp(-tension t)
    float rotation_tension = 5;
  };

  // Replaces the links (the chain is not initialised by this).
  void set_links(std::vector<Link> links);
  const std::vector<Link>& links() const { return links_; }
  // Records every link's current pose relative to its source as its rest pose.
  void init();
  void on_late_frame() override;

 private:
  std::vector<Link> links_;
  dragbone::Chain chain_;
  bool ready_ = false;
};

}  // namespace engine
