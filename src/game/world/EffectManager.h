// The full-screen death effect: the material the picture is drawn through while the lead animal is
// down, and the flag that asks for it. The player's death sets the flag; the death screen clears it
// on a revive and on the way home. Drawn by CameraEffect on the rendering cameras.
#pragma once

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/core/ManagerBase.h"

class EffectManager : public ManagerBase<EffectManager> {
 public:
  engine::Material EffectMaterial;  // the full-screen pass; kind "none" is no material
  bool NeedEffect = false;          // the death effect is drawn while true

  // The material is set and asked for: the picture goes through it.
  bool EffectShown() const { return EffectMaterial.kind != engine::MaterialKind::None && NeedEffect; }
};

void RegisterEffectManager(engine::Registry& registry);
