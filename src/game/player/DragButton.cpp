/*
 * Passes a drag on its area to the input manager as a touch in screen pixels. Each drag event
 * refreshes the position, and the end, or the area being disabled, releases the touch.
 */
#include "game/player/DragButton.h"

#include "engine/input/input.h"
#include "engine/registry.h"
#include "engine/ui/canvas.h"
#include "game/player/InputManager.h"

void DragButton::OnDrag(engine::Vec2 canvasPosition) {
  InputManager* in = InputManager::instance;
  if (!in) return;
  // The skill reads a screen position in pixels, as a finger reports it.
  engine::Vec2 screen{float(engine::Input::window_width()), float(engine::Input::window_height())};
  // Canvas units refer to a 1920 by 1080 layout, so the fit to the current window and safe area
  // must be known before converting.
  engine::CanvasScale fit = engine::CanvasScale::fit({1920, 1080}, screen, engine::safe_area());
  dragging = true;
  in->IsTouch = true;
  in->TouchPosition = fit.to_pixels(canvasPosition);
}

void DragButton::OnEndDrag() {
  dragging = false;
  if (InputManager::instance) InputManager::instance->IsTouch = false;
}

void DragButton::on_disable() {
  // Only an area with its own drag open releases the shared touch.
  if (dragging) OnEndDrag();
}

void RegisterDragButton(engine::Registry& registry) {
  registry.add<DragButton>("DragButton").op("OnDrag", &DragButton::OnDrag).op("OnEndDrag", &DragButton::OnEndDrag);
}
