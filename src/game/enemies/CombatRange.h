// How an enemy strikes: at close range, or with a bullet.
#pragma once

#include "engine/codec.h"

enum class CombatRange { 近战 = 0, 远程 = 1 };

namespace engine {
// Content writes "近战" or "远程" (or 0 and 1).
template <>
struct Codec<CombatRange> {
  static Json to_json(CombatRange c);
  static CombatRange from_json(const Json& j, const RefContext&);
};
}  // namespace engine
