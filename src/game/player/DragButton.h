// The drag area whose finger the touch-steered skill follows: while a drag moves, the input manager
// holds its screen position.
#pragma once

#include "engine/engine.h"

class DragButton : public engine::Component {
 public:
  // Drag notifications of the area, with the pointer's position in canvas units.
  void OnDrag(engine::Vec2 canvasPosition);
  void OnEndDrag();
  // An area hidden or gone mid-drag (its screen went with the level) hears no end: it ends the drag
  // itself, or the touch would be held for good.
  void on_disable() override;

 private:
  bool dragging = false;
};

void RegisterDragButton(engine::Registry& registry);
