// The registry of the level's scenery layers: the camera shifts them against its own motion, less
// the deeper they lie, which makes the parallax.
#pragma once

#include <map>

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class RayManager : public ManagerBase<RayManager> {
 public:
  // One registered layer.
  struct TRay {
    engine::Ref<engine::GameObject> RayObj;
    float depth = 0;
    engine::Vec3 start{};  // where the layer stood when it registered, world units
  };

  float MaxDepth = 50;         // a layer this deep stays put in the world; deeper ones follow the camera
  std::map<int, TRay> RayDic;  // by the layer object's instance id

  void on_start() override;

  // Registers a layer object once, with its depth.
  void AddRay(engine::Ref<engine::GameObject> Ray, float depth);
  // Shifts every layer still there against a camera move of delX (or delY) world units.
  void ChangeX(float delX);
  void ChangeY(float delY);
  // Puts every layer still there back where it stood when it registered: the parallax only follows
  // the camera's moves, so after the camera jumps back to the level's start the layers must too.
  void PutBack();
  // Destroys every registered layer still there and forgets them all.
  void DelAll();

 private:
  void GameOver();
  // How much of a camera move a layer of this depth takes, against the move.
  float Share(float depth) const { return (MaxDepth - depth) / MaxDepth; }
};

void RegisterRayManager(engine::Registry& registry);
