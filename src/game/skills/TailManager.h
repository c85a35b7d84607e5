// The tail of companion animals that trails the lead animal: every animal that joins brings its
// passive skill and, the first time its id joins, a model appended to the dragged chain.
#pragma once

#include <vector>

#include "engine/drag_bone.h"
#include "engine/engine.h"

class TailManager : public engine::Component {
 public:
  // What every TailManager of one game shares, as one run has one tail; it belongs to the engine.
  struct Shared {
    std::vector<engine::Ref<engine::GameObject>> TailArry;  // the tail's models in joining order
    std::vector<engine::DragBone::Link> DragList;           // the chain's links, one per model
    engine::Ref<engine::GameObject> LastGameObj;            // the current last link (the root when empty)
  };
  static Shared& shared();

  std::vector<int> IdList;                   // animal ids that have a model in the tail
  engine::Ref<engine::GameObject> RootGameobj;  // the root of the chain, carrying the DragBone

  void on_create() override;
  void on_frame() override;
  void on_destroy() override;

  void AddTail(int Id);
  // Places the tail behind the player again and re-initialises the chain.
  void RefreshTail();
  void DesTail();
  bool GetId(int Id) const;
  void AddDrag(engine::Ref<engine::GameObject> start, engine::Ref<engine::GameObject> end, float f1, float f2);

 private:
  void PlaceTail();
  engine::Ref<engine::DragBone> drag;
  // The tail was placed while the lead animal was turning (the gravity's half turn): the links took
  // their rest pose from a lead animal half way round, so they are placed again once it stands still.
  bool placedWhileTurning = false;
};

void RegisterTailManager(engine::Registry& registry);
