// Building object trees from templates (prefabs, screens) and scenes.
#include <string>

#include "engine/engine.h"
#include "engine/registry.h"

namespace engine {
namespace {

// Fields are set once the whole tree exists, so references can point anywhere in it.
struct PendingFields {
  // The object owns the component, and the JSON belongs to the caller or to Resources, so both
  // must outlive the wait until finish_fields. The context is held by value because the one build
  // points to can be a local that is gone by then.
  Component* component;
  const Json* fields;
  RefContext ctx;
  std::string where;
};

// Works in two passes. build creates objects parent first, attaching components and queuing their
// fields; finish_fields then applies the queue. A scene uses one builder for all its roots, so a
// field may refer to a root that comes later in the list.
class TreeBuilder {
 public:
  TreeBuilder(Engine& engine, std::string source) : engine_(engine), source_(std::move(source)) {}

  // A null `ctx` means this node is the root of a template and starts its own reference scope.
  // Children receive their parent's context, and a scene passes one whose root is null.
  GameObject& build(const Json& node, Transform* parent, RefContext* ctx, const std::string& path, int depth) {
    if (!node.is_object()) throw ContentError(source_ + ": object \"" + path + "\" is not a JSON object");
    // Only template nesting raises `depth`; children pass it on unchanged. A template that
    // includes itself therefore ends in this error instead of endless recursion, while deep child
    // lists are not limited here.
    if (depth > 32) throw ContentError(source_ + ": templates nest deeper than 32 levels at \"" + path + "\"");

    GameObject* object;
    RefContext local;
    if (auto it = node.find("prefab"); it != node.end()) {
      // A nested template: its own references resolve inside it.
      std::string nested = it->is_string() ? it->get<std::string>() : "";
      const Json* tmpl = Resources::json(nested);
      if (!tmpl) throw ContentError(source_ + ": object \"" + path + "\" uses the missing template \"" + nested + "\"");
      std::string saved = source_;
      // Errors inside the nested template should name that template, so the source is switched for
      // the recursive call and put back before the overrides are read.
      source_ = nested;
      object = &build(*tmpl, parent, nullptr, "", depth + 1);
      source_ = saved;
      if (auto ov = node.find("override"); ov != node.end()) {
        if (!ov->is_object()) throw ContentError(source_ + ": \"override\" of \"" + path + "\" must be an object");
        for (auto& [type, fields] : ov->items()) {
          Component* target = nullptr;
          const TypeInfo* info = engine_.registry().find(type);
          if (!info) throw ContentError(source_ + ": unknown component type \"" + type + "\" in \"" + path + "\"");
          // There is no break, so when several components match, the last one takes the override.
          for (auto& c : object->components())
            if (info->is(*c)) target = c.get();
          if (!target)
            throw ContentError(source_ + ": object \"" + path + "\" has no " + type + " to override");
          RefContext where_ctx;
          // Override values belong to the outer file, so their references resolve from the outer
          // root, not from the nested template's. Under a scene this root is null and
          // set_scene_roots supplies the roots later.
          where_ctx.root = ctx ? ctx->root : object;
          // The nested build has already queued the template's own fields for this component.
          // Being queued after them, the override is applied later and wins.
          pending_.push_back({target, &fields, where_ctx, source_ + " " + path + " " + type});
        }
      }
    } else {
      std::string name = node.value("name", std::string("Object"));
      object = &engine_.create_object(name, parent);
      object->mark_in_instantiation();
      // With nested templates the innermost call creates the root object, so this is recorded
      // there and the outer calls leave it alone.
      if (!first_) first_ = object->ref();
    }
    if (!ctx) {
      local.root = object;
      ctx = &local;
    }
    // For a nested template this runs a second time on the same object: the template's header went
    // in first, and keys on the outer node now replace it. Keys the outer node lacks keep the
    // template's values.
    apply_header(*object, node, path);

    if (auto comps = node.find("components"); comps != node.end()) {
      if (!comps->is_array()) throw ContentError(source_ + ": \"components\" of \"" + path + "\" must be a list");
      for (auto& c : *comps) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          throw ContentError(source_ + ": a component of \"" + path + "\" has no \"type\"");
        std::string type = c["type"].get<std::string>();
        std::unique_ptr<Component> comp;
        try {
          comp = engine_.registry().make(type);
        } catch (const ContentError& e) {
          throw ContentError(source_ + ": object \"" + path + "\": " + e.what());
        }
        Component* raw = object->attach(std::move(comp));
        // For a scene, `scene_roots` is still empty at this point, as later roots are not built
        // yet.
        pending_.push_back({raw, &c, RefContext{ctx->root, ctx->scene_roots}, source_ + " " + path + " " + type});
      }
    }
    if (auto kids = node.find("children"); kids != node.end()) {
      if (!kids->is_array()) throw ContentError(source_ + ": \"children\" of \"" + path + "\" must be a list");
      for (auto& k : *kids) {
        // A template root has an empty path, so its name is left out: child "Arm" gets "Arm", and
        // "Hand" below it gets "Arm/Hand". In a scene the path starts with the root object's name.
        std::string child_path = (path.empty() ? "" : path + "/") + k.value("name", std::string("Object"));
        build(k, &object->transform(), ctx, child_path, depth);
      }
    }
    return *object;
  }

  void finish_fields() {
    for (auto& p : pending_) {
      engine_.registry().set_fields(*p.component, *p.fields, p.ctx, p.where);
    }
  }

  // Call this after the last build and before finish_fields. Only entries without a root are
  // touched; those queued inside a template keep that template's root and never see the scene.
  void set_scene_roots(std::vector<GameObject*> roots) {
    for (auto& p : pending_)
      if (!p.ctx.root) p.ctx.scene_roots = roots;
  }

 private:
  void apply_header(GameObject& o, const Json& node, const std::string& path) {
    RefContext none;
    try {
      if (auto it = node.find("name"); it != node.end()) o.set_name(Codec<std::string>::from_json(*it, none));
      if (auto it = node.find("tag"); it != node.end()) o.set_tag(Codec<std::string>::from_json(*it, none));
      if (auto it = node.find("layer"); it != node.end()) {
        std::string layer = Codec<std::string>::from_json(*it, none);
        int index = engine_.layers().index(layer);
        if (index < 0) throw ContentError("unknown layer \"" + layer + "\"");
        o.set_layer(index);
      }
      if (auto it = node.find("position"); it != node.end())
        o.transform().set_local_position(Codec<Vec3>::from_json(*it, none));
      if (auto it = node.find("rotation"); it != node.end())
        o.transform().set_local_euler(Codec<Vec3>::from_json(*it, none));
      if (auto it = node.find("scale"); it != node.end()) {
        // A single number scales evenly: 2 becomes (2, 2, 2).
        if (it->is_number()) {
          float s = it->get<float>();
          o.transform().set_local_scale({s, s, s});
        } else {
          o.transform().set_local_scale(Codec<Vec3>::from_json(*it, none));
        }
      }
      if (auto it = node.find("active"); it != node.end()) o.set_active_flag_only(Codec<bool>::from_json(*it, none));
    } catch (const ContentError& e) {
      // The codecs' errors don't say where the value was, so source and path are added here. A
      // template root has no path and is reported by its name.
      throw ContentError(source_ + ": object \"" + (path.empty() ? o.name() : path) + "\": " + e.what());
    }
  }

  Engine& engine_;
  std::string source_;
  std::vector<PendingFields> pending_;

 public:
  // The first object made: the root of a template, so a failed build can be taken down.
  engine::Ref<GameObject> first_;
};

}  // namespace

GameObject& Engine::instantiate(const Json& tmpl, std::string_view source, Transform* parent) {
  return instantiate_posed(tmpl, source, parent, nullptr, nullptr);
}

GameObject& Engine::instantiate(const Json& tmpl, std::string_view source, Vec3 position, Quat rotation,
                                Transform* parent) {
  return instantiate_posed(tmpl, source, parent, &position, &rotation);
}

// A null position or rotation leaves what the template's header set.
GameObject& Engine::instantiate_posed(const Json& tmpl, std::string_view source, Transform* parent,
                                      const Vec3* position, const Quat* rotation) {
  TreeBuilder builder(*this, std::string(source));
  GameObject* root = nullptr;
  try {
    root = &builder.build(tmpl, parent, nullptr, "", 0);
    builder.finish_fields();
  } catch (...) {
    // Empty if the build failed before making an object, in which case there is nothing to
    // destroy.
    if (GameObject* made = builder.first_.get()) destroy_now(*made);
    throw;
  }
  // The pose is in place before anything of the copy is told it exists.
  if (position) root->transform().set_position(*position);
  if (rotation) root->transform().set_rotation(*rotation);
  finish_instantiation(*root);
  return *root;
}

GameObject& Engine::instantiate_resource(std::string_view path, Transform* parent) {
  const Json* tmpl = Resources::json(path);
  if (!tmpl) throw ContentError("template \"" + std::string(path) + "\" not found");
  return instantiate(*tmpl, path, parent);
}

void Engine::instantiate_scene(const Json& scene, const std::string& name) {
  std::string source = "Scenes/" + name;
  const Json* objects = nullptr;
  if (scene.is_object()) {
    if (auto it = scene.find("objects"); it != scene.end() && it->is_array()) objects = &*it;
  }
  // An empty list is accepted and creates nothing; a missing one or another type ends here.
  if (!objects) throw ContentError(source + ": a scene is an object with a list \"objects\"");
  TreeBuilder builder(*this, source);
  std::vector<GameObject*> roots;
  RefContext scene_ctx;  // no single root: references start with a root object's name
  std::vector<Ref<GameObject>> made;
  try {
    for (auto& node : *objects) {
      std::string path = node.is_object() ? node.value("name", std::string("Object")) : "";
      // Without this, `first_` would still point at the first root, and a later root that failed
      // halfway would not be found by the handler below.
      builder.first_.reset();
      roots.push_back(&builder.build(node, nullptr, &scene_ctx, path, 0));
      made.push_back(roots.back()->ref());
    }
    builder.set_scene_roots(roots);
    builder.finish_fields();
  } catch (...) {
    // A broken scene leaves nothing half-built behind.
    if (GameObject* partial = builder.first_.get()) made.push_back(partial->ref());
    // If finish_fields threw, the last root is in `made` twice: from the loop and from `first_`.
    // Once destroyed, its second handle reads null and is skipped.
    for (auto& r : made)
      if (GameObject* o = r.get()) destroy_now(*o);
    throw;
  }
  // Kept out of the build loop so that no root is finished before every root exists and has its
  // fields.
  for (GameObject* r : roots) finish_instantiation(*r);
}

}  // namespace engine
