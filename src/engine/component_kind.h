// What a component is, asked without a dynamic_cast each time: every concrete component type has
// one ComponentKind that remembers, per type asked about, whether it converts to it. The first
// question costs one dynamic_cast; later ones read a byte.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace detail {
// A small number per C++ type that is asked about, given out in the order first asked.
int new_type_slot();
template <class T>
int type_slot() {
  static const int slot = new_type_slot();
  return slot;
}
using TypeTest = bool (*)(const Component&);
template <class T>
bool converts_to(const Component& c) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return true;  // every component is one of these; a cast would only compare a reference with null
  } else {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
}
}  // namespace detail

// The hooks the engine calls on every component in turn, as bits.
namespace Hooks {
enum Bits : uint16_t {
  ContactEnter = 1,
  ContactStay = 2,
  ContactExit = 4,
  TriggerEnter = 8,
  TriggerStay = 16,
  TriggerExit = 32,
  FixedStep = 64,
  Frame = 128,
  LateFrame = 256,
};
}  // namespace Hooks

class ComponentKind {
 public:
  // Whether components of this kind (of which `sample` is one) convert to the type with `slot`.
  bool is(int slot, detail::TypeTest test, const Component& sample) const {
    size_t s = size_t(slot);
    if (s < answers_.size() && answers_[s] >= 0) return answers_[s] > 0;
    return learn(s, test(sample));
  }
  template <class T>
  bool is(const Component& sample) const {
    return is(detail::type_slot<T>(), &detail::converts_to<T>, sample);
  }

  // Per-type lists of the engine this kind belongs to (kept by Engine): the slots of the lists
  // whose type this kind converts to, and how many of the engine's lists were checked.
  std::vector<int> lists;
  size_t lists_checked = 0;
  // The hooks this type leaves as they are (seen when the default one ran): the engine calls them
  // no more.
  mutable uint16_t ignored_hooks = 0;
  bool takes(Hooks::Bits hook) const { return !(ignored_hooks & hook); }
  void learn_ignored(Hooks::Bits hook) const {
    if (ignored_hooks & hook) return;
    ignored_hooks |= hook;
    ++hooks_learned();
  }
  // How many times any kind has learned that it leaves a hook alone: what an object remembers of
  // its components' hooks is good while this stays the same.
  static uint64_t& hooks_learned() {
    static uint64_t learned = 1;
    return learned;
  }

 private:
  bool learn(size_t slot, bool yes) const {
    if (answers_.size() <= slot) answers_.resize(slot + 1, -1);
    answers_[slot] = yes ? 1 : 0;
    return yes;
  }
  mutable std::vector<int8_t> answers_;  // by slot: -1 not asked yet, 0 no, 1 yes
};

}  // namespace engine
