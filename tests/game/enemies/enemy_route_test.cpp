// Enemies' routes through the level's navigation: a flyer's route around a wall, the request pending
// until the frame that answers it, no route keeping the old one, a walker's route along the floors,
// and content faults named with their file, object and field.
#include <gtest/gtest.h>

#include <string>

#include "enemy_fixture.h"
#include "engine/errors.h"
#include "engine/physics/physics.h"
#include "game/enemies/NavigationGraph.h"
#include "game/enemies/PathRequester.h"

namespace {

// Open air from x = 0 to 12 and y = 0 to 6 (cells of 1, the bottom row first), a wall at x = 6
// rising to y = 4, and a sealed pocket in the top right corner; floors for walkers at y = 0 up to
// x = 6 and at y = 3 from x = 8.
constexpr const char* kNavigation = R"J({
  "name": "Navigation",
  "components": [{"type": "NavigationGraph",
    "Fly": {"origin": [0, 0], "cell": 1, "snap": 1.5, "rows": [
      "......#.....",
      "......#.....",
      "......#.....",
      "......#.....",
      "..........##",
      "..........#."]},
    "Walk": {"snap": 2, "nodes": [[0, 0.5], [2, 0.5], [4, 0.5], [6, 0.5], [8, 3.5], [10, 3.5]],
             "links": [{"from": 0, "to": 1}, {"from": 1, "to": 2}, {"from": 2, "to": 3},
                       {"from": 3, "to": 4, "kind": "Jump", "two_way": false},
                       {"from": 4, "to": 3, "kind": "Drop", "two_way": false}, {"from": 4, "to": 5}]}}]})J";

class EnemyRoutes : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    nav = e.instantiate(engine::Json::parse(kNavigation), "TestNavigation").get<NavigationGraph>();
  }
  engine::GameObject& Point(engine::Vec3 at) {
    engine::GameObject& p = e.create_object("Goal");
    p.transform().set_position(at);
    return p;
  }
  // An enemy of `kind` at `at` that stays where it is put, so that only its routes change.
  AIMove* Still(const std::string& kind, engine::Vec3 at) {
    EnemyInformation* enemy = Spawn(kind, at);
    enemy->game_object().get<engine::Rigidbody>()->use_gravity = false;
    e.step_frame(0);
    AIMove* m = Move(enemy);
    m->Speed = 0;
    return m;
  }
  NavigationGraph* nav = nullptr;
};

TEST_F(EnemyRoutes, AFlyersRouteGoesAroundTheWallAndIsPendingUntilAFrameAnswersIt) {
  AIMove* m = Still("TestFlyer", {2, 2, 0});
  PathRequester* seeker = m->game_object().get<PathRequester>();
  m->SetTareget(Point({10, 2, 0}).ref());
  m->UpdatePath();
  EXPECT_TRUE(seeker->Pending());
  EXPECT_EQ(nav->PendingCount(), 1u);
  EXPECT_TRUE(m->path.vectorPath.empty()) << "answered on a later frame, not inside the request";
  m->UpdatePath();
  EXPECT_EQ(nav->PendingCount(), 1u) << "one request in flight per enemy";
  e.step_frame(1.0f / 60);
  EXPECT_FALSE(seeker->Pending());
  const std::vector<engine::Vec3>& w = m->path.vectorPath;
  ASSERT_FALSE(m->path.error);
  ASSERT_GE(w.size(), 2u);
  bool over = false;
  for (const engine::Vec3& p : w) over = over || (p.x > 5.4f && p.x < 6.6f && p.y >= 4);
  EXPECT_TRUE(over) << "crosses above the wall's top";
  EXPECT_NEAR(w.back().x, 10, 1e-4f);
  EXPECT_NEAR(w.back().y, 2, 1e-4f) << "ends at the goal, which it sees";
  EXPECT_EQ(m->currentWaypoint, 0);
}

TEST_F(EnemyRoutes, NoRouteKeepsTheRouteHeld) {
  struct Case {
    const char* what;
    engine::Vec3 goal;
  };
  for (Case c : {Case{"goal in the sealed pocket", {11.5f, 5.5f, 0}}, Case{"goal far off the grid", {40, 2, 0}}}) {
    SCOPED_TRACE(c.what);
    AIMove* m = Still("TestFlyer", {2, 2, 0});
    m->SetTareget(Point({4, 2, 0}).ref());
    m->UpdatePath();
    e.step_frame(1.0f / 60);
    ASSERT_FALSE(m->path.error);
    const std::vector<engine::Vec3> held = m->path.vectorPath;
    m->SetTareget(Point(c.goal).ref());
    m->UpdatePath();
    e.step_frame(1.0f / 60);
    EXPECT_FALSE(m->game_object().get<PathRequester>()->Pending());
    ASSERT_EQ(m->path.vectorPath.size(), held.size());
    EXPECT_FLOAT_EQ(m->path.vectorPath.back().x, held.back().x);
    e.destroy(m->game_object());
    e.step_frame(0);
  }
}

TEST_F(EnemyRoutes, AWalkersRouteRunsAlongTheFloorsJumpsUpAndEndsAtItsGoal) {
  // Nearest the point at x = 2, behind it on its way, it does not walk back there first.
  AIMove* m = Still("TestWalker", {2.8f, 0, 0});
  m->SetTareget(Point({9.5f, 4.2f, 0}).ref());
  m->UpdatePath();
  e.step_frame(1.0f / 60);
  ASSERT_FALSE(m->path.error);
  const std::vector<engine::Vec3>& w = m->path.vectorPath;
  ASSERT_EQ(w.size(), 3u) << engine::Codec<EnemyRoute>::to_json(m->path).dump();
  EXPECT_FLOAT_EQ(w[0].x, 6) << "the jump's take-off";
  EXPECT_FLOAT_EQ(w[1].x, 8) << "and its landing";
  EXPECT_FLOAT_EQ(w[2].x, 9.5f) << "then on to the goal itself";
  EXPECT_FLOAT_EQ(w[2].y, 4.2f);

  // Without a walkers' graph in the level a walker heads straight for its goal.
  nav->Walk = {};
  m->UpdatePath();
  e.step_frame(1.0f / 60);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_FLOAT_EQ(w[1].x, 9.5f);
}

TEST_F(EnemyRoutes, LevelsWithoutNavigationGiveStraightRoutesAndAGoneLevelAnswersNothing) {
  AIMove* m = Still("TestFlyer", {2, 2, 0});
  m->SetTareget(Point({10, 2, 0}).ref());
  m->UpdatePath();
  PathRequester* seeker = m->game_object().get<PathRequester>();
  ASSERT_TRUE(seeker->Pending());
  e.destroy(nav->game_object());
  e.step_frame(1.0f / 60);
  EXPECT_FALSE(seeker->Pending()) << "the request went with the level's navigation";
  EXPECT_TRUE(m->path.vectorPath.empty());
  m->UpdatePath();
  e.step_frame(1.0f / 60);
  ASSERT_EQ(m->path.vectorPath.size(), 2u);
  EXPECT_FLOAT_EQ(m->path.vectorPath[1].x, 10);
}

TEST_F(EnemyRoutes, ContentFaultsNameTheFileTheObjectAndTheField) {
  struct Case {
    const char* field;
    const char* value;
    const char* names;
  };
  const Case cases[] = {
      {"Walk", R"({"nodes": [[0, 0], [1, 0]], "links": [{"from": 0, "to": 7}]})", "links[0]: node 7 does not exist"},
      {"Walk", R"({"nodes": [[0, 0], [1, 0]], "links": [{"from": 0, "to": 1, "kind": "Swim"}]})", "links[0].kind"},
      {"Walk", R"({"nodes": [[0, "a"]], "links": []})", "nodes[0][1]"},
      {"Walk", R"({"nodes": [], "links": [], "spap": 3})", "unknown member \"spap\""},
      {"Fly", R"({"origin": [0, 0], "cell": 0, "rows": ["..."]})", "cell"},
      {"Fly", R"({"origin": [0, 0], "cell": 1, "rows": ["...", ".x."]})", "rows[1][1]"},
      {"Fly", R"({"origin": [0, 0], "cell": 1, "rows": ["...", ".."]})", "rows[1]"},
      {"Fly", R"({"origin": [0, 0], "cell": 1})", "missing \"rows\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    engine::Json level = engine::Json::parse(
        std::string(R"({"name": "Level", "children": [{"name": "Navigation", "components": [{"type": "NavigationGraph", ")") +
        c.field + "\": " + c.value + "}]}]}");
    try {
      e.instantiate(level, "Scenes/Test");
      ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& err) {
      const std::string what = err.what();
      EXPECT_NE(what.find("Scenes/Test"), std::string::npos) << what;
      EXPECT_NE(what.find("Navigation"), std::string::npos) << what;
      EXPECT_NE(what.find(std::string("NavigationGraph.") + c.field), std::string::npos) << what;
      EXPECT_NE(what.find(c.names), std::string::npos) << what;
    }
  }
}

}  // namespace
