// The drag area whose finger the touch-steered skill follows: while a drag moves, the input manager
// holds its screen position.
#pragma once

#include "engine/engine.h"

class DragButton : public engine::Component {
 public:
  // Drag notifications of the area, with the pointer's position in canvas units.
  void OnDrag(engine::Vec2 canvasPosition);
  void OnEndDrag();
};

void RegisterDragButton(engine::Registry& registry);
