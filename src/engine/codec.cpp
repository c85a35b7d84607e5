/*
 * Writes object references as JSON and finds the objects they name, by instance id or by path.
 */
#include "engine/codec.h"

#include "engine/engine.h"

namespace engine {

Json object_to_json(const GameObject* object) {
  if (!object) return nullptr;
  return Json{{"name", object->name()}, {"id", object->instance_id()}};
}

GameObject* RefContext::find(const Json& value) const {
  // An id is looked up in the whole engine, whatever the root, and an object already destroyed
  // counts as no match.
  if (value.is_object() && value.contains("id") && value["id"].is_number_integer()) {
    GameObject* o = Engine::current().find_object(value["id"].get<int>());
    return o && !o->destroyed() ? o : nullptr;
  }
  if (!value.is_string()) throw ContentError("expected an object path or {\"id\": n}, got " + value.dump());
  std::string path = value.get<std::string>();
  if (root) {
    Transform* t = root->transform().find(path);
    if (!t) throw ContentError("no object at \"" + path + "\" under \"" + root->name() + "\"");
    return &t->game_object();
  }
  // "Canvas/Panel/Text" splits into "Canvas" and "Panel/Text"; a lone "Canvas" leaves "", the root
  // itself.
  std::string head = path.substr(0, path.find('/'));
  std::string rest = path.size() > head.size() ? path.substr(head.size() + 1) : "";
  // Roots may share a name, so a path not found under one is tried under the next.
  for (GameObject* r : scene_roots)
    if (r->name() == head) {
      if (Transform* t = r->transform().find(rest)) return &t->game_object();
    }
  if (scene_roots.empty()) {
    // The console: any live object by name.
    if (GameObject* o = Engine::current().find_object(path)) return o;
    return nullptr;
  }
  throw ContentError("no object at \"" + path + "\" in the scene");
}

}  // namespace engine
