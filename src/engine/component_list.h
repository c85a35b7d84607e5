// The engine's list of the live components of one type, and a range that walks it in place.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/component.h"

namespace engine {

struct ComponentList {
  struct Entry {
    int id;                  // the component's instance id: the list is sorted by it
    Component* component;    // nullptr where one was freed
  };
  std::vector<Entry> entries;
  size_t holes = 0;
  detail::TypeTest test = nullptr;
};

// The components of a list that are not being destroyed, as T, in creation order. It walks the
// entries that were there when it began.
template <class T>
class ComponentRange {
 public:
  explicit ComponentRange(const ComponentList& list) : list_(&list), end_(list.entries.size()) {}

  class iterator {
   public:
    iterator(const ComponentList* list, size_t i, size_t end) : list_(list), i_(i), end_(end) { skip(); }
    T* operator*() const { return cast(list_->entries[i_].component); }
    iterator& operator++() {
      ++i_;
      skip();
      return *this;
    }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    void skip() {
      while (i_ < end_) {
        Component* c = list_->entries[i_].component;
        if (c && !c->being_destroyed()) return;
        ++i_;
      }
    }
    const ComponentList* list_;
    size_t i_, end_;
  };

  iterator begin() const { return iterator(list_, 0, end_); }
  iterator end() const { return iterator(list_, end_, end_); }
  bool empty() const { return !(begin() != end()); }

 private:
  static T* cast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
  const ComponentList* list_;
  size_t end_;
};

}  // namespace engine
