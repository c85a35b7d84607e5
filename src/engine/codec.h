// Conversions between field values and JSON, shared by prefabs, the console and UI bindings.
// A type that content sets gets a Codec specialization here or next to its definition.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/errors.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/resources.h"

namespace engine {

class Component;

// Finds the objects that references in content and console commands name.
struct RefContext {
  // The root of the tree being built: references are paths from it ("" is the root itself).
  GameObject* root = nullptr;
  // In a scene there is no one root: a reference starts with the name of one of these.
  std::vector<GameObject*> scene_roots;
  // The object a reference names: a path (text), {"id": instance id}, or nullptr when none matches.
  GameObject* find(const Json& value) const;
};

template <class T, class Enable = void>
struct Codec;  // to_json(const T&) and from_json(const Json&, const RefContext&) -> T

template <>
struct Codec<bool> {
  static Json to_json(bool v) { return v; }
  static bool from_json(const Json& j, const RefContext&) {
    if (!j.is_boolean()) throw ContentError("expected true or false, got " + j.dump());
    return j.get<bool>();
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static Json to_json(T v) { return v; }
  static T from_json(const Json& j, const RefContext&) {
    // Whatever the number, it must fit the field: a cast of one that does not is undefined.
    constexpr double lo = double(std::numeric_limits<T>::lowest());  // exact: a power of two, or 0
    constexpr double past_hi = 2.0 * double(std::numeric_limits<T>::max() / 2 + 1);  // max + 1, exact
    if (j.is_number_unsigned()) {
      if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        throw ContentError("integer " + j.dump() + " is out of range (at most " + std::to_string(std::numeric_limits<T>::max()) + ")");
      return static_cast<T>(j.get<std::uint64_t>());
    }
    if (j.is_number_integer()) {
      const std::int64_t v = j.get<std::int64_t>();
      if ((std::is_unsigned_v<T> && v < 0) || (std::is_signed_v<T> && (v < std::int64_t(std::numeric_limits<T>::lowest()) ||
                                                                          v > std::int64_t(std::numeric_limits<T>::max()))))
        throw ContentError("integer " + j.dump() + " is out of range");
      return static_cast<T>(v);
    }
    if (j.is_number_float()) {
      const double d = std::trunc(j.get<double>());  // toward zero
      if (!(d >= lo && d < past_hi)) throw ContentError("number " + j.dump() + " is out of the integer range");
      return T(d);
    }
    throw ContentError("expected an integer, got " + j.dump());
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Json to_json(T v) { return v; }
  static T from_json(const Json& j, const RefContext&) {
    if (!j.is_number()) throw ContentError("expected a number, got " + j.dump());
    const double d = j.get<double>();
    if (!(std::fabs(d) <= double(std::numeric_limits<T>::max()))) throw ContentError("number " + j.dump() + " is out of range");
    return T(d);
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static Json to_json(T v) { return static_cast<std::underlying_type_t<T>>(v); }
  static T from_json(const Json& j, const RefContext&) {
    if (!j.is_number_integer()) throw ContentError("expected an enumeration value (integer), got " + j.dump());
    return static_cast<T>(j.get<std::underlying_type_t<T>>());
  }
};

// Raw JSON passes through as it is (computed values for the console).
template <>
struct Codec<Json> {
  static Json to_json(const Json& v) { return v; }
  static Json from_json(const Json& j, const RefContext&) { return j; }
};

template <>
struct Codec<std::string> {
  static Json to_json(const std::string& v) { return v; }
  static std::string from_json(const Json& j, const RefContext&) {
    if (!j.is_string()) throw ContentError("expected a text, got " + j.dump());
    return j.get<std::string>();
  }
};

template <>
struct Codec<Vec3> {
  static Json to_json(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
  static Vec3 from_json(const Json& j, const RefContext&) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
      throw ContentError("expected a vector [x, y, z], got " + j.dump());
    for (auto& e : j)
      if (!e.is_number()) throw ContentError("expected a vector [x, y, z], got " + j.dump());
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
  }
};

template <>
struct Codec<Vec2> {
  static Json to_json(Vec2 v) { return Json::array({v.x, v.y}); }
  static Vec2 from_json(const Json& j, const RefContext& ctx) { return Codec<Vec3>::from_json(j, ctx).xy(); }
};

template <class T>
struct Codec<std::vector<T>> {
  static Json to_json(const std::vector<T>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Codec<T>::to_json(e));
    return a;
  }
  static std::vector<T> from_json(const Json& j, const RefContext& ctx) {
    if (!j.is_array()) throw ContentError("expected a list, got " + j.dump());
    std::vector<T> out;
    out.reserve(j.size());
    for (auto& e : j) out.push_back(Codec<T>::from_json(e, ctx));
    return out;
  }
};

// An object reference prints as its name and instance id.
Json object_to_json(const GameObject* object);

template <>
struct Codec<Ref<GameObject>> {
  static Json to_json(const Ref<GameObject>& r) { return object_to_json(r.get()); }
  static Ref<GameObject> from_json(const Json& j, const RefContext& ctx) {
    if (j.is_null()) return {};
    GameObject* o = ctx.find(j);
    return o ? o->ref() : Ref<GameObject>{};
  }
};

// A reference to a component names the object that carries it.
template <class C>
struct Codec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static Json to_json(const Ref<C>& r) {
    return r ? object_to_json(&r->game_object()) : Json(nullptr);
  }
  static Ref<C> from_json(const Json& j, const RefContext& ctx) {
    if (j.is_null()) return {};
    GameObject* o = ctx.find(j);
    if (!o) return {};
    C* c = o->template get<C>();
    if (!c) throw ContentError("object \"" + o->name() + "\" has no component of the referenced type");
    return c->template ref<C>();
  }
};

// A template (prefab) named by its resource path.
struct TemplateRef {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

template <>
struct Codec<TemplateRef> {
  static Json to_json(const TemplateRef& t) { return t.path; }
  static TemplateRef from_json(const Json& j, const RefContext& ctx) {
    return {Codec<std::string>::from_json(j, ctx)};
  }
};

}  // namespace engine
