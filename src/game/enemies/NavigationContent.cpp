/*
 * Turns a level's navigation JSON into a path-finding graph, checking it strictly on the way.
 * ReadNavigation picks WalkGraph or FlyGrid; each refuses unknown members, fills a description
 * through the small typed readers and hands it to the library's builder. The readers pass along a
 * path such as links[3].to, so that whatever fails, in a reader or in the builder, ends in Fail as
 * a ContentError. Nothing is returned half read: the result is a complete graph, or an empty one
 * for null.
 */
#include "game/enemies/NavigationContent.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/errors.h"

namespace {

// An empty `where` means the fault lies with the whole value, so the message carries no path
// prefix.
[[noreturn]] void Fail(const std::string& where, const std::string& why) {
  throw engine::ContentError(where.empty() ? why : where + ": " + why);
}

std::string Join(const std::string& where, const std::string& member) {
  return where.empty() ? member : where + "." + member;
}
std::string Index(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

float Number(const engine::Json& j, const std::string& where) {
  if (!j.is_number()) Fail(where, "expected a number, got " + j.dump());
  float v = j.get<float>();
  // Checked after narrowing to float, so a number that JSON can hold but a float cannot, such as
  // 1e39, is refused as well.
  if (!std::isfinite(v)) Fail(where, "expected a finite number, got " + j.dump());
  return v;
}

// Refuses fractions, negatives and anything from kNoNode up, since that value is reserved and a
// larger one might not survive the cast to NodeId. Whether such a node exists is not checked here.
pathfinding::NodeId NodeIndex(const engine::Json& j, const std::string& where) {
  if (!j.is_number_integer() || j.get<std::int64_t>() < 0 || j.get<std::int64_t>() >= std::int64_t(pathfinding::kNoNode))
    Fail(where, "expected a node index (0 or more), got " + j.dump());
  return pathfinding::NodeId(j.get<std::int64_t>());
}

// Two coordinates are enough for a level in the plane: [3, 4] reads as (3, 4, 0).
pathfinding::Vec3 Point(const engine::Json& j, const std::string& where) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) Fail(where, "expected [x, y] or [x, y, z], got " + j.dump());
  return {Number(j[0], Index(where, 0)), Number(j[1], Index(where, 1)), j.size() == 3 ? Number(j[2], Index(where, 2)) : 0.0f};
}

// Returns a reference into `j`, so the JSON must outlive its use. `j` must be an object; callers
// check that first.
const engine::Json& Member(const engine::Json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) Fail(where, std::string("missing \"") + key + "\"");
  return *it;
}

const engine::Json& List(const engine::Json& j, const char* key, const std::string& where) {
  const engine::Json& list = Member(j, key, where);
  if (!list.is_array()) Fail(Join(where, key), "expected a list, got " + list.dump());
  return list;
}

// Without this a misspelt optional member would pass unnoticed and its default would be used, for
// example "twoway" leaving a link with the default direction.
void OnlyMembers(const engine::Json& j, std::initializer_list<const char*> known, const std::string& where) {
  for (auto& [key, value] : j.items()) {
    bool found = false;
    for (const char* k : known) found = found || key == k;
    if (!found) Fail(where, "unknown member \"" + key + "\"");
  }
}

float Snap(const engine::Json& j) {
  auto it = j.find("snap");
  // A missing "snap" sets no limit: a start or goal may then lie at any distance from a node. An
  // explicit 0 is accepted and is the strictest setting.
  if (it == j.end()) return std::numeric_limits<float>::infinity();
  float snap = Number(*it, "snap");
  if (snap < 0) Fail("snap", "must be 0 or more, got " + it->dump());
  return snap;
}

pathfinding::Graph WalkGraph(const engine::Json& j) {
  OnlyMembers(j, {"nodes", "links", "snap"}, "");
  pathfinding::PointGraphDesc desc;
  const engine::Json& nodes = List(j, "nodes", "");
  // Nodes are kept in list order, because links name them by their position in this list.
  for (size_t i = 0; i < nodes.size(); ++i) desc.nodes.push_back({Point(nodes[i], Index("nodes", i))});
  const engine::Json& links = List(j, "links", "");
  for (size_t i = 0; i < links.size(); ++i) {
    const std::string where = Index("links", i);
    const engine::Json& l = links[i];
    // Must come before OnlyMembers and Member, which look members up by name.
    if (!l.is_object()) Fail(where, "expected an object, got " + l.dump());
    OnlyMembers(l, {"from", "to", "kind", "two_way", "cost"}, where);
    pathfinding::LinkDesc link;
    link.from = NodeIndex(Member(l, "from", where), Join(where, "from"));
    link.to = NodeIndex(Member(l, "to", where), Join(where, "to"));
    if (auto it = l.find("kind"); it != l.end()) {
      // A value that is not a string is dumped to text, so 3 becomes "3", matches no kind and
      // reaches the same error as an unknown name.
      const std::string kind = it->is_string() ? it->get<std::string>() : it->dump();
      if (kind == "Walk") link.kind = pathfinding::LinkKind::Walk;
      else if (kind == "Jump") link.kind = pathfinding::LinkKind::Jump;
      else if (kind == "Drop") link.kind = pathfinding::LinkKind::Drop;
      else Fail(Join(where, "kind"), "expected \"Walk\", \"Jump\" or \"Drop\", got " + it->dump());
    }
    if (auto it = l.find("two_way"); it != l.end()) {
      if (!it->is_boolean()) Fail(Join(where, "two_way"), "expected true or false, got " + it->dump());
      link.two_way = it->get<bool>();
    }
    // When left out, link.cost keeps the description's own default, from which the builder works
    // out the cost.
    if (auto it = l.find("cost"); it != l.end()) {
      link.cost = Number(*it, Join(where, "cost"));
      if (link.cost < 0) Fail(Join(where, "cost"), "must be 0 or more, got " + it->dump());
    }
    desc.links.push_back(link);
  }
  desc.snap_distance = Snap(j);
  std::string error;
  std::optional<pathfinding::Graph> graph = pathfinding::build_graph(desc, &error);
  // Faults that only show in the graph as a whole are found by the builder; its text is passed on
  // without a member path.
  if (!graph) Fail("", error);
  return std::move(*graph);
}

pathfinding::Graph FlyGrid(const engine::Json& j) {
  OnlyMembers(j, {"origin", "cell", "rows", "snap"}, "");
  pathfinding::GridDesc desc;
  desc.origin = Point(Member(j, "origin", ""), "origin");
  desc.cell = Number(Member(j, "cell", ""), "cell");
  const engine::Json& rows = List(j, "rows", "");
  for (size_t i = 0; i < rows.size(); ++i) {
    // Only the type is checked here; the characters go to build_grid as they are.
    if (!rows[i].is_string()) Fail(Index("rows", i), "expected a text of '.' and '#', got " + rows[i].dump());
    desc.rows.push_back(rows[i].get<std::string>());
  }
  desc.snap_distance = Snap(j);
  std::string error;
  std::optional<pathfinding::Graph> graph = pathfinding::build_grid(desc, &error);
  if (!graph) Fail("", error);
  return std::move(*graph);
}

}  // namespace

NavigationContent ReadNavigation(const engine::Json& j, NavigationKind kind) {
  NavigationContent c;
  // The source is kept even for null, because the codecs write it back as the field's value.
  c.source = j;
  if (j.is_null()) return c;
  // The dump is cut to 80 characters so that a large misplaced value does not flood the message.
  if (!j.is_object()) Fail("", "expected an object (or null for none), got " + j.dump().substr(0, 80));
  c.graph = std::make_shared<const pathfinding::Graph>(kind == NavigationKind::Walk ? WalkGraph(j) : FlyGrid(j));
  return c;
}
