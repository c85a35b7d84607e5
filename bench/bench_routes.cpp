// Route requests per second on graphs the size of the largest level's ("4": 119 units long, floors
// from -0.7 to 6.3, open air up to 16), against a plain breadth-first search over the same graph and
// the same ends in the same run:
//  - flyers: a grid of 0.5-unit cells over the whole level, solids grown by a flyer's half size, and
//    the void under the floors solid too, since no flyer has any business down there;
//  - walkers: points every unit along the floors, with jump and drop links between floor ends.
// A request is what an enemy pays for: snapping both ends, the search, smoothing and the callback.
// Read the ratio of the pairs' times; the absolute numbers depend on the machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdint>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "pathfinding/graph.h"
#include "pathfinding/route_scheduler.h"
#include "pathfinding/search.h"

namespace {

using namespace pathfinding;

struct Box {
  float x0, x1, y0, y1;
};

// The solids of level "4": grounds (down to the bottom of the grid), a platform, a pillar, a ceiling
// and the end walls.
std::vector<Box> level_solids() {
  std::vector<Box> solids;
  const float grounds[][3] = {{-7, 14, -0.7f}, {17.5f, 30, -0.7f}, {30, 48, 1.3f},  {54.5f, 64, 1.3f},
                              {64, 78, 6.3f},  {81.5f, 92, 6.3f},  {92, 112, 0.8f}};
  for (const auto& g : grounds) solids.push_back({g[0], g[1], -12, g[2]});
  // The gaps between grounds, below the lower rim by more than a flyer dips into them.
  for (std::size_t i = 0; i + 1 < std::size(grounds); ++i) {
    solids.push_back({grounds[i][1], grounds[i + 1][0], -12, std::min(grounds[i][2], grounds[i + 1][2]) - 3});
  }
  solids.push_back({22, 26, 2.3f - 0.45f, 2.3f});
  solids.push_back({37, 38, 0.8f, 3.8f});
  solids.push_back({98, 106, 3.6f, 5.0f});
  solids.push_back({-9, -7, -12, 16});
  solids.push_back({112, 114, -12, 16});
  return solids;
}

Graph flyer_grid() {
  const std::vector<Box> solids = level_solids();
  GridDesc d;
  d.origin = {-7, -12, 0};
  d.cell = 0.5f;
  const int w = 238, h = 56;
  const float grow = 0.3f;
  for (int y = 0; y < h; ++y) {
    std::string row(w, '.');
    for (int x = 0; x < w; ++x) {
      const float cx = d.origin.x + (x + 0.5f) * d.cell, cy = d.origin.y + (y + 0.5f) * d.cell;
      for (const Box& b : solids) {
        if (cx > b.x0 - grow && cx < b.x1 + grow && cy > b.y0 - grow && cy < b.y1 + grow) row[x] = '#';
      }
    }
    d.rows.push_back(row);
  }
  return *build_grid(d);
}

Graph walker_points() {
  struct Floor {
    float x0, x1, top;
  };
  const std::vector<Floor> floors = {{-7, 14, -0.7f},  {17.5f, 30, -0.7f}, {30, 48, 1.3f}, {54.5f, 64, 1.3f},
                                     {64, 78, 6.3f},   {81.5f, 92, 6.3f},  {92, 112, 0.8f}, {22, 26, 2.3f},
                                     {37, 38, 3.8f}};
  PointGraphDesc d;
  std::vector<std::pair<NodeId, NodeId>> ends;
  for (const Floor& f : floors) {
    const NodeId first = static_cast<NodeId>(d.nodes.size());
    const int n = static_cast<int>(std::floor(f.x1 - f.x0)) + 1;
    for (int i = 0; i < n; ++i) {
      const float x = n == 1 ? (f.x0 + f.x1) / 2 : f.x0 + 0.5f + (f.x1 - f.x0 - 1) * i / (n - 1);
      d.nodes.push_back({{x, f.top + 0.6f, 0}});
      if (i > 0) d.links.push_back({NodeId(first + i - 1), NodeId(first + i), LinkKind::Walk});
    }
    ends.push_back({first, static_cast<NodeId>(first + n - 1)});
  }
  // From every floor end to every other floor's ends within a jump's reach: up by a jump, down by a drop.
  for (std::size_t a = 0; a < ends.size(); ++a) {
    for (std::size_t b = 0; b < ends.size(); ++b) {
      if (a == b) continue;
      for (NodeId from : {ends[a].first, ends[a].second}) {
        for (NodeId to : {ends[b].first, ends[b].second}) {
          const Vec3 p = d.nodes[from].position, q = d.nodes[to].position;
          const float rise = q.y - p.y;
          if (std::fabs(q.x - p.x) > 6 || rise > 3.9f) continue;
          const float length = distance(p, q);
          if (rise > 0.1f) d.links.push_back({from, to, LinkKind::Jump, length * 1.5f, false});
          else d.links.push_back({from, to, LinkKind::Drop, length, false});
        }
      }
    }
  }
  return *build_graph(d);
}

// Seeded ends: two connected nodes anywhere in the level (as far apart as an enemy and the lead animal
// get), or within `reach` units of each other (an enemy closing in).
std::vector<std::pair<NodeId, NodeId>> ends_for(const Graph& g, float reach) {
  std::mt19937 rng(12345);
  std::vector<std::pair<NodeId, NodeId>> pairs;
  while (pairs.size() < 256) {
    const NodeId a = rng() % g.node_count(), b = rng() % g.node_count();
    if (distance(g.position(a), g.position(b)) > reach || find_path(g, a, b).empty()) continue;
    pairs.push_back({a, b});
  }
  return pairs;
}

const Graph& flyers() {
  static const Graph g = flyer_grid();
  return g;
}
const Graph& walkers() {
  static const Graph g = walker_points();
  return g;
}

void requests(benchmark::State& state, const Graph& graph, float reach) {
  const auto pairs = ends_for(graph, reach);
  RouteScheduler scheduler(1u << 30);
  RouteRequester requester(scheduler, scheduler.add_graph(graph));
  std::size_t i = 0, waypoints = 0;
  for (auto _ : state) {
    const auto [a, b] = pairs[i++ % pairs.size()];
    requester.request(graph.position(a), graph.position(b), [&](const Route& r) { waypoints += r.waypoints.size(); });
    scheduler.step();
  }
  benchmark::DoNotOptimize(waypoints);
  state.SetItemsProcessed(state.iterations());
}

void search_only(benchmark::State& state, const Graph& graph, float reach) {
  const auto pairs = ends_for(graph, reach);
  Search search(graph);
  std::size_t i = 0, expanded = 0;
  for (auto _ : state) {
    const auto [a, b] = pairs[i++ % pairs.size()];
    search.start(a, b);
    search.run_to_end();
    expanded += search.expanded();
  }
  state.counters["expanded"] = benchmark::Counter(double(expanded) / double(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}

// The baseline: breadth-first from one node to the other, ignoring costs, with its buffers kept.
void breadth_first(benchmark::State& state, const Graph& graph, float reach) {
  const auto pairs = ends_for(graph, reach);
  std::vector<std::uint32_t> stamp(graph.node_count(), 0);
  std::vector<NodeId> parent(graph.node_count()), path;
  std::vector<NodeId> queue(graph.node_count());
  std::uint32_t generation = 0;
  std::size_t i = 0, visited = 0;
  for (auto _ : state) {
    const auto [a, b] = pairs[i++ % pairs.size()];
    ++generation;
    std::size_t head = 0, tail = 0;
    queue[tail++] = a;
    stamp[a] = generation;
    parent[a] = kNoNode;
    while (head < tail) {
      const NodeId n = queue[head++];
      if (n == b) break;
      for (const Link& l : graph.links(n)) {
        if (l.blocked || stamp[l.to] == generation) continue;
        stamp[l.to] = generation;
        parent[l.to] = n;
        queue[tail++] = l.to;
      }
    }
    path.clear();
    for (NodeId n = b; n != kNoNode; n = parent[n]) path.push_back(n);
    visited += head;
    benchmark::DoNotOptimize(path.data());
  }
  state.counters["expanded"] = benchmark::Counter(double(visited) / double(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}

constexpr float kAnywhere = 1e9f;
constexpr float kClosingIn = 12;

void BM_FlyerRouteRequest(benchmark::State& state) { requests(state, flyers(), kAnywhere); }
void BM_FlyerAStarOnly(benchmark::State& state) { search_only(state, flyers(), kAnywhere); }
void BM_BaselineFlyerBreadthFirst(benchmark::State& state) { breadth_first(state, flyers(), kAnywhere); }
void BM_FlyerRouteRequestClosingIn(benchmark::State& state) { requests(state, flyers(), kClosingIn); }
void BM_BaselineFlyerBreadthFirstClosingIn(benchmark::State& state) { breadth_first(state, flyers(), kClosingIn); }
void BM_WalkerRouteRequest(benchmark::State& state) { requests(state, walkers(), kAnywhere); }
void BM_WalkerAStarOnly(benchmark::State& state) { search_only(state, walkers(), kAnywhere); }
void BM_BaselineWalkerBreadthFirst(benchmark::State& state) { breadth_first(state, walkers(), kAnywhere); }

BENCHMARK(BM_FlyerRouteRequest);
BENCHMARK(BM_FlyerAStarOnly);
BENCHMARK(BM_BaselineFlyerBreadthFirst);
BENCHMARK(BM_FlyerRouteRequestClosingIn);
BENCHMARK(BM_BaselineFlyerBreadthFirstClosingIn);
BENCHMARK(BM_WalkerRouteRequest);
BENCHMARK(BM_WalkerAStarOnly);
BENCHMARK(BM_BaselineWalkerBreadthFirst);

}  // namespace

BENCHMARK_MAIN();
