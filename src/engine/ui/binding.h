// Content names what a widget does as a binding "Type.Operation(literal, arguments)".
//
// The lookup rule: the operation runs on the first component of the named type found
//   1. on the start object (a widget's `target`, or the widget's own object), then on each of its
//      parents, nearest first, up to the screen's root;
//   2. anywhere in the screen, searched depth first from its root in child order (hidden objects
//      included);
//   3. on the type's manager singleton, when the type has one;
//   4. on the first live component of that type anywhere (in creation order).
// A widget that reports a value (a slider's value, a toggle's state, a drag position) appends it as
// one more argument when the type has the operation with that many arguments; otherwise the
// operation is called with the literal arguments alone.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/resources.h"

namespace engine {

// The component a binding of `type` reaches from `start`, or nullptr.
Component* find_binding_target(const std::string& type, GameObject& start);

// Calls `binding` from `start`; `value` (if not null) is the widget's value. An empty binding does
// nothing. ContentError when it does not parse, names an unknown type or operation, or finds no
// component.
void call_binding(const std::string& binding, GameObject& start, const Json* value = nullptr);

}  // namespace engine
