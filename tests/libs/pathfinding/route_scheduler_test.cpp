#include "pathfinding/route_scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fixtures.h"

namespace pathfinding_test {
namespace {

using pathfinding::GraphId;
using pathfinding::Route;
using pathfinding::RouteRequester;
using pathfinding::RouteScheduler;

// An open field with a long wall: a route from one end of the bottom row to the other must go up and
// round, which takes a few hundred expansions.
Graph field() {
  std::vector<std::string> rows(12, std::string(40, '.'));
  for (int y = 1; y < 12; ++y) rows[y][20] = '#';
  return grid(rows);
}

struct Log {
  std::vector<std::string> calls;
  std::vector<Route> routes;
  pathfinding::RouteCallback note(std::string name) {
    return [this, name](const Route& r) {
      calls.push_back(name);
      routes.push_back(r);
    };
  }
};

TEST(RouteScheduler, AnswersOnlyFromStepInRequestOrder) {
  RouteScheduler s;
  const GraphId walkers = s.add_graph(walker_level());
  const GraphId flyers = s.add_graph(field());
  RouteRequester a(s, flyers), b(s, walkers), c(s, walkers);
  Log log;
  ASSERT_TRUE(a.request({0.5f, 11.5f}, {39.5f, 11.5f}, log.note("a")));
  ASSERT_TRUE(b.request({0, 0}, {9, 2}, log.note("b")));
  ASSERT_TRUE(c.request({3, 0}, {3, 0}, log.note("c")));
  EXPECT_TRUE(log.calls.empty());
  EXPECT_TRUE(a.pending() && b.pending() && c.pending());
  EXPECT_EQ(s.pending_count(), 3u);

  s.step();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(a.pending() || b.pending() || c.pending());
  for (const Route& r : log.routes) EXPECT_FALSE(r.error);
  // The walker keeps the ends of its jump, and only those of its floors.
  EXPECT_TRUE(SamePoints(log.routes[1].waypoints, {{0, 0}, {4, 0}, {6, 2}, {9, 2}}));
  EXPECT_TRUE(SamePoints(log.routes[2].waypoints, {{3, 0}}));
  // The wall stops short of the top row, along which the flyer sees its goal from the start.
  EXPECT_TRUE(SamePoints(log.routes[0].waypoints, {{39.5f, 11.5f}}));
}

TEST(RouteScheduler, ErrorRoutes) {
  RouteScheduler s;
  const GraphId islands = s.add_graph(points({{0, 0}, {1, 0}, {5, 0}, {6, 0}}, {walk(0, 1), walk(2, 3)}));
  pathfinding::PointGraphDesc near_only;
  near_only.nodes = {{{0, 0}}, {{1, 0}}};
  near_only.links = {walk(0, 1)};
  near_only.snap_distance = 2;
  const GraphId small = s.add_graph(*pathfinding::build_graph(near_only));
  const GraphId empty = s.add_graph(Graph{});
  struct Ask {
    GraphId graph;
    Vec3 from, to;
  };
  const std::vector<Ask> asks = {
      {islands, {0, 0}, {6, 0}},  // no link between the floors
      {small, {0, 0}, {9, 0}},    // the goal is farther than the snap distance from every node
      {small, {0, 5}, {1, 0}},    // and so is the start
      {empty, {0, 0}, {0, 0}},
  };
  for (const Ask& ask : asks) {
    RouteRequester r(s, ask.graph);
    std::optional<Route> got;
    ASSERT_TRUE(r.request(ask.from, ask.to, [&](const Route& route) { got = route; }));
    s.step();
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->error);
    EXPECT_TRUE(got->waypoints.empty());
  }
  RouteRequester unbound, wrong_graph(s, 99);
  EXPECT_FALSE(unbound.request({}, {}, [](const Route&) { FAIL(); }));
  EXPECT_FALSE(wrong_graph.request({}, {}, [](const Route&) { FAIL(); }));
  EXPECT_FALSE(unbound.pending() || wrong_graph.pending());
}

TEST(RouteScheduler, SpreadsWorkOverFramesWithinTheBudget) {
  const Graph g = field();
  // The whole search, for reference.
  RouteScheduler once(1'000'000);
  RouteRequester ref(once, once.add_graph(g));
  std::optional<Route> whole;
  ref.request({0.5f, 0.5f}, {39.5f, 0.5f}, [&](const Route& r) { whole = r; });
  once.step();
  ASSERT_TRUE(whole && !whole->error);
  const std::size_t total = once.last_step_expansions();
  ASSERT_GT(total, 100u);

  RouteScheduler s(40);
  const GraphId id = s.add_graph(g);
  RouteRequester first(s, id), second(s, id);
  Log log;
  first.request({0.5f, 0.5f}, {39.5f, 0.5f}, log.note("first"));
  second.request({0.5f, 0.5f}, {1.5f, 0.5f}, log.note("second"));
  int frames = 0;
  while (log.calls.empty()) {
    s.step();
    ++frames;
    EXPECT_LE(s.last_step_expansions(), 40u);
    if (log.calls.empty()) {
      EXPECT_TRUE(second.pending()) << "the short request may not overtake the long one";
    }
  }
  EXPECT_EQ(frames, static_cast<int>((total + 39) / 40));
  EXPECT_TRUE(SamePoints(log.routes[0].waypoints, whole->waypoints));
  // The short one starts in the budget left over in the long one's last frame, or the next frame.
  if (log.calls.size() == 1) s.step();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "second"}));
}

TEST(RouteScheduler, CancelledRequestsNeverCallBack) {
  RouteScheduler s(10);
  const GraphId id = s.add_graph(field());
  Log log;
  auto gone = std::make_unique<RouteRequester>(s, id);
  RouteRequester replaced(s, id), cancelled(s, id), kept(s, id);
  gone->request({0.5f, 0.5f}, {39.5f, 0.5f}, log.note("gone"));
  replaced.request({0.5f, 0.5f}, {39.5f, 0.5f}, log.note("replaced (old)"));
  cancelled.request({0.5f, 0.5f}, {2.5f, 0.5f}, log.note("cancelled"));
  kept.request({0.5f, 0.5f}, {2.5f, 0.5f}, log.note("kept"));
  s.step();  // the first search is under way when its owner goes away
  gone.reset();
  replaced.request({0.5f, 0.5f}, {3.5f, 0.5f}, log.note("replaced (new)"));
  cancelled.cancel();
  EXPECT_FALSE(cancelled.pending());
  EXPECT_TRUE(replaced.pending());
  for (int i = 0; i < 50 && s.pending_count() > 0; ++i) s.step();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"kept", "replaced (new)"}));
}

TEST(RouteScheduler, CallbacksMayRequestAgainOrDestroyTheirOwners) {
  RouteScheduler s;
  const GraphId id = s.add_graph(walker_level());
  Log log;
  RouteRequester again(s, id);
  int rounds = 0;
  std::function<void(const Route&)> repeat = [&](const Route&) {
    EXPECT_FALSE(again.pending());
    if (++rounds < 3) {
      EXPECT_TRUE(again.request({0, 0}, {9, 2}, repeat));
    }
  };
  again.request({0, 0}, {9, 2}, repeat);
  auto owner = std::make_unique<RouteRequester>(s, id);
  owner->request({0, 0}, {4, 0}, [&](const Route&) { owner.reset(); });
  RouteRequester after(s, id);
  after.request({0, 0}, {1, 0}, log.note("after"));

  s.step();
  // The new request queued behind the others, inside the same frame's budget.
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(log.calls, std::vector<std::string>{"after"});
}

TEST(RouteScheduler, RequestersOutliveTheirScheduler) {
  Log log;
  RouteRequester orphan;
  {
    auto s = std::make_unique<RouteScheduler>();
    orphan = RouteRequester(*s, s->add_graph(walker_level()));
    ASSERT_TRUE(orphan.request({0, 0}, {9, 2}, log.note("orphan")));
    // A callback that ends the level, scheduler and all, stops the step there.
    RouteRequester ender(*s, 0), later(*s, 0);
    ender.request({0, 0}, {1, 0}, [&](const Route&) { s.reset(); });
    later.request({0, 0}, {1, 0}, log.note("later"));
    RouteScheduler* raw = s.get();
    raw->step();
    EXPECT_EQ(s, nullptr);
    EXPECT_FALSE(later.pending());
  }
  EXPECT_EQ(log.calls, std::vector<std::string>{"orphan"});
  EXPECT_FALSE(orphan.pending());
  EXPECT_FALSE(orphan.request({0, 0}, {1, 0}, log.note("too late")));
  orphan.cancel();
}

}  // namespace
}  // namespace pathfinding_test
