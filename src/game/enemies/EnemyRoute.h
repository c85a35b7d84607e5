// A route as the enemies use it: world way-points in order and whether the search failed.
#pragma once

#include <vector>

#include "engine/codec.h"
#include "engine/math.h"

struct EnemyRoute {
  bool error = true;
  std::vector<engine::Vec3> vectorPath;  // way-points, world coordinates, the goal's end last
};

namespace engine {
// Shown by the console as {"error": bool, "vectorPath": [[x, y, z], ...]}.
template <>
struct Codec<EnemyRoute> {
  static Json to_json(const EnemyRoute& r) {
    return Json{{"error", r.error}, {"vectorPath", Codec<std::vector<Vec3>>::to_json(r.vectorPath)}};
  }
  static EnemyRoute from_json(const Json& j, const RefContext& ctx) {
    EnemyRoute r;
    if (j.contains("error")) r.error = Codec<bool>::from_json(j.at("error"), ctx);
    if (j.contains("vectorPath")) r.vectorPath = Codec<std::vector<Vec3>>::from_json(j.at("vectorPath"), ctx);
    return r;
  }
};
}  // namespace engine
