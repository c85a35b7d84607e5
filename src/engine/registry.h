// The component registry: types by name, with the fields content sets and the operations that
// buttons, animation events and the console call by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/codec.h"
#include "engine/component.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::function<Json(const Component&)> get;
  std::function<void(Component&, const Json&, const RefContext&)> set;  // empty when read-only
};

struct OpInfo {
  std::string name;
  size_t arity = 0;
  std::function<Json(Component&, const Json& args, const RefContext&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> make;
  std::function<bool(const Component&)> is;
  std::function<Component*()> instance;  // the manager's singleton, when it has one
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  const FieldInfo* field(std::string_view n) const;
  // An operation by name; with several overloads the one taking `arity` arguments.
  const OpInfo* op(std::string_view n, size_t arity) const;
  bool has_op(std::string_view n) const;
};

namespace detail {

template <class T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

template <class R, class Tuple, size_t... I, class F>
Json invoke_with_json(F&& f, const Json& args, const RefContext& ctx, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    f(Codec<Plain<std::tuple_element_t<I, Tuple>>>::from_json(args.at(I), ctx)...);
    return nullptr;
  } else {
    return Codec<Plain<R>>::to_json(f(Codec<Plain<std::tuple_element_t<I, Tuple>>>::from_json(args.at(I), ctx)...));
  }
}

}  // namespace detail

// Holds a number read from content to [min, max]; vectors part by part. Throws ContentError.
void check_range(double value, double min, double max, const Json& written);
inline void check_range(Vec2 v, double min, double max, const Json& written) {
  check_range(v.x, min, max, written);
  check_range(v.y, min, max, written);
}
inline void check_range(Vec3 v, double min, double max, const Json& written) {
  check_range(v.x, min, max, written);
  check_range(v.y, min, max, written);
  check_range(v.z, min, max, written);
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A field that content and the console read and write.
  template <class F>
  TypeBuilder& field(std::string name, F T::*member) {
    info_.fields.push_back(
        {std::move(name), [member](const Component& c) { return Codec<F>::to_json(static_cast<const T&>(c).*member); },
         [member](Component& c, const Json& j, const RefContext& ctx) {
           static_cast<T&>(c).*member = Codec<F>::from_json(j, ctx);
         }});
    return *this;
  }
  // A number (or each part of a vector) that content sets, held to [min, max]: a value outside is a
  // ContentError that names the range, for the counts, sizes, rates and durations that would
  // otherwise allocate without end or divide by nothing.
  template <class F>
  TypeBuilder& field(std::string name, F T::*member, double min, double max) {
    info_.fields.push_back(
        {std::move(name), [member](const Component& c) { return Codec<F>::to_json(static_cast<const T&>(c).*member); },
         [member, min, max](Component& c, const Json& j, const RefContext& ctx) {
           F value = Codec<F>::from_json(j, ctx);
           check_range(value, min, max, j);
           static_cast<T&>(c).*member = value;
         }});
    return *this;
  }
  // A static field (a manager's shared state).
  template <class F>
  TypeBuilder& static_field(std::string name, F* variable) {
    info_.fields.push_back({std::move(name), [variable](const Component&) { return Codec<F>::to_json(*variable); },
                            [variable](Component&, const Json& j, const RefContext& ctx) {
                              *variable = Codec<F>::from_json(j, ctx);
                            }});
    return *this;
  }
  // A computed value shown by the console; read-only.
  template <class G>
  TypeBuilder& property(std::string name, G getter) {
    info_.fields.push_back({std::move(name), [getter](const Component& c) {
                              return Codec<detail::Plain<decltype(getter(static_cast<const T&>(c)))>>::to_json(
                                  getter(static_cast<const T&>(c)));
                            },
                            nullptr});
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& op(std::string name, R (T::*fn)(A...)) {
    return add_op<R, A...>(std::move(name), [fn](T& self) { return [&self, fn](auto&&... a) -> R {
      return (self.*fn)(std::forward<decltype(a)>(a)...);
    }; });
  }
  template <class R, class... A>
  TypeBuilder& op(std::string name, R (T::*fn)(A...) const) {
    return add_op<R, A...>(std::move(name), [fn](T& self) { return [&self, fn](auto&&... a) -> R {
      return (self.*fn)(std::forward<decltype(a)>(a)...);
    }; });
  }
  // A static operation, called on the type rather than on one component.
  template <class R, class... A>
  TypeBuilder& static_op(std::string name, R (*fn)(A...)) {
    return add_op<R, A...>(std::move(name), [fn](T&) { return [fn](auto&&... a) -> R {
      return fn(std::forward<decltype(a)>(a)...);
    }; });
  }

  // The manager's singleton: the console addresses it before any other component of the type.
  TypeBuilder& singleton(T** instance) {
    info_.instance = [instance]() -> Component* { return *instance; };
    return *this;
  }

 private:
  template <class R, class... A, class Bind>
  TypeBuilder& add_op(std::string name, Bind bind) {
    info_.ops.push_back({std::move(name), sizeof...(A),
                         [bind](Component& c, const Json& args, const RefContext& ctx) -> Json {
                           auto f = bind(static_cast<T&>(c));
                           return detail::invoke_with_json<R, std::tuple<A...>>(f, args, ctx,
                                                                                std::index_sequence_for<A...>{});
                         }});
    return *this;
  }
  TypeInfo& info_;
};

class Engine;

// A console command added by an engine area or the game ("touch", "music" ...). It gets the text
// after the command word; what it returns (if not empty) is printed as one line; it throws on failure.
using ConsoleCommand = std::function<std::string(Engine&, const std::string& args)>;

class Registry {
 public:
  // Registers T under `name`; T must be default-constructible.
  template <class T>
  TypeBuilder<T> add(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info->make = [] { return std::make_unique<T>(); };
    info->is = [](const Component& c) { return c.is<T>(); };
    TypeInfo& ref = *info;
    insert(std::move(info));
    return TypeBuilder<T>(ref);
  }
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  const TypeInfo* find(const Component& c) const { return find(std::type_index(typeid(c))); }
  std::vector<const TypeInfo*> all() const;

  // Builds a component of a registered type by name; ContentError when unknown.
  std::unique_ptr<Component> make(std::string_view name) const;
  // Sets the named fields of a component from a JSON object (the "type" member is skipped).
  void set_fields(Component& c, const Json& fields, const RefContext& ctx, std::string_view where) const;
  // Calls "Operation" with literal JSON arguments on a component; returns its result or null.
  Json call(Component& c, std::string_view op, const Json& args, const RefContext& ctx) const;

  // The console's commands beyond its own, by name; a later one of a name replaces the earlier.
  void add_command(const std::string& name, ConsoleCommand command);
  const ConsoleCommand* command(std::string_view name) const;
  std::vector<std::string> command_names() const;

 private:
  void insert(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::vector<std::pair<std::string, ConsoleCommand>> commands_;
};

// Parses "Type.Operation(arg, arg)" with JSON literal arguments (buttons, animation events).
struct Binding {
  std::string type, op;
  Json args = Json::array();
  static Binding parse(std::string_view text);  // ContentError on bad syntax
};

}  // namespace engine
