/*
 * Picks the binding's starting object at call time, so a changed `target` counts from the next
 * call.
 */
#include "engine/ui/widget.h"

#include "engine/ui/binding.h"

namespace engine {

void Widget::call(const std::string& binding, const Json* value) {
  if (binding.empty()) return;
  GameObject* start = target ? target.get() : &game_object();
  call_binding(binding, *start, value);
}

}  // namespace engine
