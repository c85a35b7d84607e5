/*
 * Holds run-time descriptions of component types and uses them to build, set and call components
 * by name. TypeBuilder fills the entries; set_fields and call look one up by the component's
 * runtime type, then run its stored closures, which convert the JSON and cast the component to its
 * own class. Binding::parse splits text into a type, an operation and an argument array of the
 * form call takes.
 */
#include "engine/registry.h"

#include <cstdio>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace engine {

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n, size_t arity) const {
  for (auto& o : ops)
    if (o.name == n && o.arity == arity) return &o;
  return nullptr;
}

// Ignores the argument count, which lets call tell a wrong count from an unknown name.
bool TypeInfo::has_op(std::string_view n) const {
  return std::any_of(ops.begin(), ops.end(), [&](const OpInfo& o) { return o.name == n; });
}

void Registry::insert(std::unique_ptr<TypeInfo> info) {
  // One name, one type: content, buttons and the skills are built by name, so a second
  // registration would silently change what a name makes.
  for (auto& t : types_)
    if (t->name == info->name) throw std::logic_error("component type \"" + info->name + "\" is registered twice");
  // Each TypeInfo has its own heap allocation, so a TypeBuilder's reference and the pointers from
  // find stay valid when this vector grows.
  types_.push_back(std::move(info));
}

const TypeInfo* Registry::find(std::string_view name) const {
  for (auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

// Matches the exact type: a class derived from a registered one needs its own registration.
const TypeInfo* Registry::find(std::type_index type) const {
  for (auto& t : types_)
    if (t->type == type) return t.get();
  return nullptr;
}

std::vector<const TypeInfo*> Registry::all() const {
  std::vector<const TypeInfo*> out;
  for (auto& t : types_) out.push_back(t.get());
  return out;
}

std::unique_ptr<Component> Registry::make(std::string_view name) const {
  const TypeInfo* t = find(name);
  if (!t) throw ContentError("unknown component type \"" + std::string(name) + "\"");
  // add leaves make empty for a type that is abstract or has no default constructor.
  if (!t->make) throw ContentError("component type \"" + std::string(name) + "\" cannot be created from content");
  return t->make();
}

void Registry::set_fields(Component& c, const Json& fields, const RefContext& ctx, std::string_view where) const {
  const TypeInfo* t = find(c);
  if (!t) throw ContentError(std::string(where) + ": component type is not registered");
  // Values are applied one by one, so a throw part-way leaves the earlier ones set.
  for (auto& [key, value] : fields.items()) {
    if (key == "type") continue;
    if (key == "enabled") {
      c.set_enabled(Codec<bool>::from_json(value, ctx));
      continue;
    }
    const FieldInfo* f = t->field(key);
    if (!f) throw ContentError(std::string(where) + ": " + t->name + " has no field \"" + key + "\"");
    // set is empty for entries made by TypeBuilder::property.
    if (!f->set) throw ContentError(std::string(where) + ": field " + t->name + "." + key + " is read-only");
    try {
      f->set(c, value, ctx);
    } catch (const ContentError& e) {
      throw ContentError(std::string(where) + ": field " + t->name + "." + key + ": " + e.what());
    }
  }
}

Json Registry::call(Component& c, std::string_view op, const Json& args, const RefContext& ctx) const {
  const TypeInfo* t = find(c);
  if (!t) throw ContentError("component type is not registered");
  const OpInfo* o = t->op(op, args.size());
  if (!o) {
    if (t->has_op(op))
      throw ContentError(t->name + "." + std::string(op) + " takes a different number of arguments than " +
                         std::to_string(args.size()));
    throw ContentError(t->name + " has no operation \"" + std::string(op) + "\"");
  }
  return o->call(c, args, ctx);
}

Binding Binding::parse(std::string_view text) {
  Binding b;
  // The first dot must come before any parenthesis. In "Fade(0.5)" the dot belongs to the number,
  // so the text is rejected instead of giving a type named "Fade(0".
  size_t dot = text.find('.');
  size_t open = text.find('(');
  if (dot == std::string_view::npos || dot == 0 || (open != std::string_view::npos && open < dot))
    throw ContentError("binding \"" + std::string(text) + "\" is not Type.Operation(arguments)");
  b.type = std::string(text.substr(0, dot));
  if (open == std::string_view::npos) {
    b.op = std::string(text.substr(dot + 1));
  } else {
    size_t close = text.rfind(')');
    if (close == std::string_view::npos || close < open)
      throw ContentError("binding \"" + std::string(text) + "\" has no closing parenthesis");
    b.op = std::string(text.substr(dot + 1, open - dot - 1));
    std::string inner(text.substr(open + 1, close - open - 1));
    bool blank = std::all_of(inner.begin(), inner.end(), [](unsigned char ch) { return std::isspace(ch); });
    if (!blank) {
      try {
        // The brackets make the list one JSON array: 1, "a" becomes [1, "a"], whose size of 2 is
        // the arity that call looks up.
        b.args = Json::parse("[" + inner + "]");
      } catch (const nlohmann::json::parse_error&) {
        throw ContentError("binding \"" + std::string(text) + "\" has arguments that are not JSON literals");
      }
    }
  }
  // Catches both "Door." and "Door.()".
  if (b.op.empty()) throw ContentError("binding \"" + std::string(text) + "\" names no operation");
  return b;
}

void check_range(double value, double min, double max, const Json& written) {
  // Both ends are allowed. NaN fails both comparisons and so throws.
  if (value >= min && value <= max) return;
  char range[80];
  std::snprintf(range, sizeof range, "%.9g to %.9g", min, max);
  throw ContentError(written.dump() + " is outside the range " + range);
}

void Registry::add_command(const std::string& name, ConsoleCommand command) {
  for (auto& [n, c] : commands_)
    if (n == name) {
      c = std::move(command);
      return;
    }
  commands_.emplace_back(name, std::move(command));
}

// The pointer leads into commands_, so adding a new command may invalidate it; don't keep it
// across add_command.
const ConsoleCommand* Registry::command(std::string_view name) const {
  for (auto& [n, c] : commands_)
    if (n == name) return &c;
  return nullptr;
}

std::vector<std::string> Registry::command_names() const {
  std::vector<std::string> out;
  for (auto& [n, c] : commands_) out.push_back(n);
  return out;
}

}  // namespace engine
