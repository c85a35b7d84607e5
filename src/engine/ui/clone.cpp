/*
 * Copies an object tree by writing it out as a template and instantiating that. Paths of all
 * objects in the tree are collected first, because a component may refer to an object that is
 * written later. Layers are then copied directly from the original to the new tree.
 */
#include "engine/ui/clone.h"

#include <map>
#include <string>

#include "engine/engine.h"
#include "engine/registry.h"

namespace engine {
namespace {

void collect_paths(const GameObject& o, const std::string& path, std::map<int, std::string>& out) {
  out[o.instance_id()] = path;
  for (Transform* t : o.transform().children()) {
    const GameObject& c = t->game_object();
    // The root's path is empty and its name never appears: a child Icon holding Glow gives "Icon"
    // and "Icon/Glow".
    collect_paths(c, path.empty() ? c.name() : path + "/" + c.name(), out);
  }
}

// References print as {"name", "id"}; those that point into the tree become paths.
void localise(Json& value, const std::map<int, std::string>& paths) {
  if (value.is_object()) {
    // Only an object with exactly these two keys and an integer id counts as a reference. One
    // whose id is not in the tree stays as it is.
    if (value.size() == 2 && value.contains("name") && value.contains("id") &&
        value["id"].is_number_integer()) {
      if (auto it = paths.find(value["id"].get<int>()); it != paths.end()) value = it->second;
      return;
    }
    for (auto& [key, v] : value.items()) localise(v, paths);
  } else if (value.is_array()) {
    for (auto& v : value) localise(v, paths);
  }
}

Json node_of(const GameObject& o, const Registry& registry, const std::map<int, std::string>& paths) {
  const Transform& t = o.transform();
  Vec3 s = t.local_scale();
  Json node{{"name", o.name()},
            {"tag", o.tag()},
            {"active", o.active_self()},
            {"position", Codec<Vec3>::to_json(t.local_position())},
            {"rotation", Codec<Vec3>::to_json(t.local_euler())},
            {"scale", Codec<Vec3>::to_json(s)}};
  // Named layers go with the template so that components see them when created.
  const std::string& layer = o.engine().layers().name(o.layer());
  if (!layer.empty()) node["layer"] = layer;
  Json components = Json::array();
  for (auto& c : o.components()) {
    const TypeInfo* type = registry.find(*c);
    // A type that cannot be made from content is left out, as is an unregistered one.
    if (!type || !type->make) continue;
    Json entry{{"type", type->name}};
    if (!c->enabled()) entry["enabled"] = false;
    for (const FieldInfo& f : type->fields) {
      // A field without a setter could not be read back from the template.
      if (!f.set) continue;
      Json v = f.get(*c);
      localise(v, paths);
      entry[f.name] = std::move(v);
    }
    components.push_back(std::move(entry));
  }
  node["components"] = std::move(components);
  Json children = Json::array();
  for (Transform* child : t.children()) children.push_back(node_of(child->game_object(), registry, paths));
  node["children"] = std::move(children);
  return node;
}

// Covers layers without a name, which the template cannot carry. Children are paired by position,
// and the size check on both lists stops at the shorter one should the copy's children differ in
// number.
void copy_layers(const GameObject& from, GameObject& to) {
  to.set_layer(from.layer());
  auto& a = from.transform().children();
  auto& b = to.transform().children();
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) copy_layers(a[i]->game_object(), b[i]->game_object());
}

}  // namespace

Json to_template(const GameObject& object) {
  std::map<int, std::string> paths;
  collect_paths(object, "", paths);
  return node_of(object, object.engine().registry(), paths);
}

GameObject& clone(GameObject& tmpl, Transform* parent) {
  Json t = to_template(tmpl);
  GameObject& copy = tmpl.engine().instantiate(t, "clone of " + tmpl.name(), parent);
  copy_layers(tmpl, copy);
  return copy;
}

}  // namespace engine
