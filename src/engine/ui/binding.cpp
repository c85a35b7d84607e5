/*
 * Finds the component that a binding's text names and calls the operation on it through the
 * registry. The search starts at the object that fired the binding and widens step by step, so the
 * nearest match wins over one elsewhere. Errors are thrown again with the binding and object name
 * added, so that the faulty content can be found.
 */
#include "engine/ui/binding.h"

#include "engine/engine.h"
#include "engine/registry.h"

namespace engine {
namespace {

Component* first_of(const TypeInfo& type, const GameObject& o) {
  for (auto& c : o.components())
    if (type.is(*c) && !c->game_object().destroyed()) return c.get();
  return nullptr;
}

// Tests the object itself before its children, and finishes one child's whole subtree before the
// next, so a deep match under the first child beats a shallow one under the second.
Component* search_tree(const TypeInfo& type, const GameObject& o) {
  if (Component* c = first_of(type, o)) return c;
  for (Transform* child : o.transform().children())
    if (Component* c = search_tree(type, child->game_object())) return c;
  return nullptr;
}

}  // namespace

Component* find_binding_target(const std::string& type_name, GameObject& start) {
  Engine& engine = start.engine();
  const TypeInfo* type = engine.registry().find(type_name);
  if (!type) return nullptr;
  for (Transform* t = &start.transform(); t; t = t->parent())
    if (Component* c = first_of(*type, t->game_object())) return c;
  if (Component* c = search_tree(*type, start.transform().root()->game_object())) return c;
  if (type->instance)
    if (Component* c = type->instance()) return c;
  for (Component* c : engine.components())
    if (type->is(*c) && !c->game_object().destroyed()) return c;
  return nullptr;
}

void call_binding(const std::string& text, GameObject& start, const Json* value) {
  if (text.empty()) return;
  Binding b;
  try {
    b = Binding::parse(text);
  } catch (const ContentError& e) {
    throw ContentError("on \"" + start.name() + "\": " + e.what());
  }
  Engine& engine = start.engine();
  const TypeInfo* type = engine.registry().find(b.type);
  if (!type)
    throw ContentError("binding \"" + text + "\" on \"" + start.name() + "\": unknown type \"" + b.type +
                       "\"");
  Component* target = find_binding_target(b.type, start);
  if (!target)
    throw ContentError("binding \"" + text + "\" on \"" + start.name() + "\": no " + b.type + " to call");
  Json args = b.args;
  // With one literal argument and a reported value, a two-argument form of the operation receives
  // both; without such a form the value is dropped.
  if (value && type->op(b.op, args.size() + 1)) args.push_back(*value);
  RefContext ctx;
  // The root is that of the start object, not of the target, which may lie in another tree.
  ctx.root = &start.transform().root()->game_object();
  try {
    engine.registry().call(*target, b.op, args, ctx);
  } catch (const ContentError& e) {
    throw ContentError("binding \"" + text + "\" on \"" + start.name() + "\": " + e.what());
  }
}

}  // namespace engine
