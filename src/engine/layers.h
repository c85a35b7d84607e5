// Named layers 0 to 31 for physics queries and the collision matrix.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  Layers() {
    names_[0] = "Default";
    names_[2] = "Ignore Raycast";
    names_[5] = "UI";
  }
  void define(int index, std::string name) { names_.at(size_t(index)) = std::move(name); }
  // The index of a named layer, or -1.
  int index(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
      if (!names_[i].empty() && names_[i] == name) return int(i);
    return -1;
  }
  const std::string& name(int index) const { return names_.at(size_t(index)); }
  // A bit mask of the named layers; unknown names add nothing.
  uint32_t mask(std::initializer_list<std::string_view> names) const {
    uint32_t m = 0;
    for (auto n : names)
      if (int i = index(n); i >= 0) m |= 1u << i;
    return m;
  }

 private:
  std::array<std::string, 32> names_{};
};

}  // namespace engine
