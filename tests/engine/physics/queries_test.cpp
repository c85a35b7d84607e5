// Ray casts and circle overlaps against layer masks, as the bullets and the props use them.
#include <algorithm>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Checks which colliders a ray or a circle reports, in what order, and what a hit tells about
// them. Each test gets a fresh scene, fills it with walls and crates on chosen layers, and then
// calls the static Physics queries without a simulation step. The constructor's masks and the
// boxes of line_up() are the shared starting point, and names() turns results into object names,
// so that one comparison covers order, repeats and count.
class Queries : public PhysicsScene {
 protected:
  // Layers are defined before their names are looked up for the masks. The numbers 8 and 9 must
  // stay the ones passed to wall() and shifted in the case table below.
  Queries() {
    e.layers().define(8, "Enemy");
    e.layers().define(9, "Obstacles");
    enemy = e.layers().mask({"Enemy"});
    obstacles = e.layers().mask({"Obstacles"});
  }
  // Unit boxes along the x axis, created out of order so that creation order is not distance order.
  void line_up() {
    // Each box is 1 wide, so the faces towards the origin lie at x = 2.5 (near enemy), 4.5 (rock)
    // and 6.5 (far enemy); the expected distances below rest on these.
    wall("far enemy", {7, 0, 0}, {1, 1}, 8);
    wall("near enemy", {3, 0, 0}, {1, 1}, 8);
    wall("rock", {5, 0, 0}, {1, 1}, 9);
  }
  static std::vector<std::string> names(const std::vector<engine::RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.object->name());
    return out;
  }
  static std::vector<std::string> names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->name());
    return out;
  }

  uint32_t enemy = 0, obstacles = 0;
};

TEST_F(Queries, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
  line_up();
  struct Case {
    uint32_t mask;
    float max_distance;
    const char* expected;  // nullptr: no hit
  };
  const Case cases[] = {
      {Physics::all_layers, Physics::infinity, "near enemy"},
      {0xffffffffu & ~(1u << 8), Physics::infinity, "rock"},  // looks through the enemies
      {1u << 9, Physics::infinity, "rock"},
      {1u << 8 | 1u << 9, 2.4f, nullptr},  // the near enemy starts at 2.5
      {1u << 8 | 1u << 9, 2.6f, "near enemy"},
      {1u << 3, Physics::infinity, nullptr},
  };
  for (const Case& c : cases) {
    auto hit = Physics::raycast({0, 0, 0}, {1, 0, 0}, c.max_distance, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(hit) << "mask " << c.mask << " reach " << c.max_distance;
      continue;
    }
    // ASSERT and not EXPECT, because the next line dereferences the hit.
    ASSERT_TRUE(hit) << c.expected;
    EXPECT_EQ(hit->object->name(), c.expected);
  }
}

TEST_F(Queries, RaycastHitTellsPointNormalDistanceAndBody) {
  line_up();
  // The crate hangs above the x axis, clear of the first ray, and has a Rigidbody for the second
  // ray to report.
  GameObject& mover = crate("mover", {0, 4, 0});
  auto hit = Physics::raycast({0, 0, 2}, {10, 0, 0}, Physics::infinity, enemy);  // any length of direction
  ASSERT_TRUE(hit);
  // The distance is in world units: a direction of length 10 still gives 2.5, not 0.25.
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4);
  EXPECT_NEAR(hit->point.x, 2.5f, 1e-4);
  EXPECT_NEAR(hit->point.y, 0, 1e-4);
  // The point keeps the z of the ray's origin, although the wall stands at z = 0.
  EXPECT_FLOAT_EQ(hit->point.z, 2);
  EXPECT_NEAR(hit->normal.x, -1, 1e-4);
  EXPECT_EQ(hit->collider, hit->object->get<BoxCollider>());
  EXPECT_EQ(hit->rigidbody, nullptr);

  auto down = Physics::raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(down);
  EXPECT_EQ(down->object, &mover);
  EXPECT_EQ(down->rigidbody, mover.get<Rigidbody>());
  EXPECT_NEAR(down->normal.y, 1, 1e-4);
}

TEST_F(Queries, RaycastAllReportsEveryColliderNearestFirst) {
  line_up();
  auto all = Physics::raycast_all({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(names(all), (std::vector<std::string>{"near enemy", "rock", "far enemy"}));
  // The names prove the order of the objects; this checks that the distance fields agree with it.
  EXPECT_TRUE(
      std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a.distance < b.distance; }));
  EXPECT_EQ(names(Physics::raycast_all({0, 0, 0}, {1, 0, 0}, 100, enemy)),
            (std::vector<std::string>{"near enemy", "far enemy"}));
  // Backwards from beyond the line, the order turns round.
  EXPECT_EQ(names(Physics::raycast_all({10, 0, 0}, {-1, 0, 0}, 100, enemy)),
            (std::vector<std::string>{"far enemy", "near enemy"}));
  EXPECT_TRUE(Physics::raycast_all({0, 0, 0}, {0, 1, 0}).empty());
}

TEST_F(Queries, RaysIgnoreWhatTheyStartInsideAndDegenerateRaysHitNothing) {
  line_up();
  // The ray starts at the centre of the near enemy, which spans 2.5 to 3.5, and the mask hides the
  // rock, so the next face is the far enemy's at 6.5.
  auto from_inside = Physics::raycast({3, 0, 0}, {1, 0, 0}, 100, enemy);
  ASSERT_TRUE(from_inside);
  EXPECT_EQ(from_inside->object->name(), "far enemy");
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));  // along z only: no direction in the plane
  // The near enemy is straight ahead at 2.5, so only the reach of zero or less explains the miss.
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 0));
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, -5));
}

TEST_F(Queries, TriggersAreFoundUnlessLeftOutAndIgnoreRaycastIsSkippedByDefault) {
  line_up();
  // The trigger spans x from 1 to 2 and the hidden wall below 0.7 to 0.9, both in front of the
  // near enemy at 2.5. Which of the three is hit therefore shows which filter applied.
  wall("zone", {1.5f, 0, 0}, {1, 1}).get<BoxCollider>()->is_trigger = true;
  wall("hidden", {0.8f, 0, 0}, {0.2f, 1}, 2);  // "Ignore Raycast"

  EXPECT_EQ(Physics::raycast({0, 0, 0}, {1, 0, 0})->object->name(), "zone");
  EXPECT_EQ(
      Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, Physics::default_raycast_layers, false)->object->name(),
      "near enemy");
  EXPECT_EQ(Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, Physics::all_layers)->object->name(), "hidden");
  // The circle covers x from 1.4 to 1.6, inside the zone and clear of every other box.
  EXPECT_EQ(Physics::overlap_sphere({1.5f, 0, 0}, 0.1f).size(), 1u);
  EXPECT_TRUE(Physics::overlap_sphere({1.5f, 0, 0}, 0.1f, Physics::all_layers, false).empty());
}

TEST_F(Queries, QueriesSeeObjectsWhereCodeJustPutThemAndNeverInactiveOnes) {
  line_up();
  GameObject* near = e.find_object("near enemy");
  near->transform().set_position({3, 10, 0});  // no step in between
  EXPECT_EQ(Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, enemy)->object->name(), "far enemy");
  EXPECT_EQ(Physics::raycast({0, 10, 0}, {1, 0, 0}, 100, enemy)->object, near);

  near->set_active(false);
  EXPECT_FALSE(Physics::raycast({0, 10, 0}, {1, 0, 0}, 100, enemy));
  e.find_object("far enemy")->get<BoxCollider>()->set_enabled(false);
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, enemy));

  // A collider created this frame is found at once.
  wall("new enemy", {2, 0, 0}, {1, 1}, 8);
  EXPECT_EQ(Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, enemy)->object->name(), "new enemy");

  // So are a shape and a layer that code just wrote.
  auto first_along = [](float y, uint32_t mask) {
    auto hit = Physics::raycast({0, y, 0}, {1, 0, 0}, 100, mask);
    return hit ? hit->object->name() : std::string("nothing");
  };
  GameObject* rock = e.find_object("rock");
  rock->get<BoxCollider>()->size = Vec2{1, 30};  // now reaches the row of y = 10
  EXPECT_EQ(first_along(10, obstacles), "rock");
  rock->set_layer(8);
  EXPECT_EQ(first_along(10, obstacles), "nothing");
  EXPECT_EQ(first_along(10, enemy), "rock");

  // A collider written to and gone within the frame leaves nothing behind for the next query.
  rock->get<BoxCollider>()->size = Vec2{1, 1};
  rock->set_layer(9);
  e.destroy(*rock);
  e.step_frame(0.001f);  // too short for a physics step: only the end of the frame passes
  EXPECT_EQ(first_along(0, obstacles), "nothing");
  EXPECT_EQ(first_along(0, enemy), "new enemy");
}

TEST_F(Queries, AColliderFollowsTheParentItWasLastGivenWhenCodeMovesIt) {
  // A collider two levels down, handed from one parent to another: a move of the new parent by
  // code carries it at once, a move of the old one no longer does.
  GameObject& old_parent = e.create_object("old");
  GameObject& new_parent = e.create_object("new");
  GameObject& arm = e.create_object("arm");
  arm.transform().set_parent(&old_parent.transform());
  GameObject& hand = wall("hand", {0, 0, 0}, {1, 1}, 8);
  hand.transform().set_parent(&arm.transform());
  EXPECT_EQ(Physics::raycast({-5, 0, 0}, {1, 0, 0}, 100, enemy)->object, &hand);

  arm.transform().set_parent(&new_parent.transform());
  new_parent.transform().set_position({0, 5, 0});
  old_parent.transform().set_position({0, -5, 0});
  EXPECT_FALSE(Physics::raycast({-5, 0, 0}, {1, 0, 0}, 100, enemy));
  EXPECT_FALSE(Physics::raycast({-5, -5, 0}, {1, 0, 0}, 100, enemy));
  auto hit = Physics::raycast({-5, 5, 0}, {1, 0, 0}, 100, enemy);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &hand);
}

TEST_F(Queries, OverlapSphereListsOneEntryPerColliderInside) {
  wall("a", {1, 0, 0}, {1, 1}, 8);
  GameObject& b = wall("b", {-1.5f, 0, 0}, {1, 1}, 8);
  // The circle shares the centre of b's box, so any query that reaches it reaches the box too and
  // b is listed twice.
  b.add<engine::CircleCollider>()->radius = 0.25f;  // a second collider on the same object
  wall("c", {0, 3, 0}, {1, 1}, 8);                  // 2.5 away: outside a radius of 2
  wall("rock", {0, 1, 0}, {1, 1}, 9);

  EXPECT_EQ(names(Physics::overlap_sphere({0, 0, 0}, 2, enemy)), (std::vector<std::string>{"a", "b", "b"}));
  // Without the enemy mask the rock joins in: it spans y from 0.5 to 1.5, well inside the radius
  // of 2.
  EXPECT_EQ(names(Physics::overlap_sphere({0, 0, 0}, 2)), (std::vector<std::string>{"a", "b", "b", "rock"}));
  EXPECT_EQ(names(Physics::overlap_sphere({0, 0, 0}, 2.6f, enemy)),
            (std::vector<std::string>{"a", "b", "b", "c"}));
  // The closest faces, those of a and the rock, are 0.5 from the centre.
  EXPECT_TRUE(Physics::overlap_sphere({0, 0, 0}, 0.4f).empty());
  EXPECT_TRUE(Physics::overlap_sphere({0, 0, 0}, -1).empty());
  auto colliders = Physics::overlap_sphere_colliders({-1.5f, 0, 0}, 0.1f);
  ASSERT_EQ(colliders.size(), 2u);
  EXPECT_EQ(colliders[0], b.get<BoxCollider>());
  EXPECT_EQ(colliders[1], b.get<engine::CircleCollider>());
}

TEST_F(Queries, ShapesFollowTheObjectsRollAndScaleButNotItsTurnAboutTheVerticalAxis) {
  GameObject& plank = wall("plank", {0, 0, 0}, {4, 0.2f});
  // Rolled by 90 degrees, the plank spans 2 up and down but only 0.1 to each side, so a ray at y =
  // 1.5 meets it.
  plank.transform().set_euler({0, 0, 90});  // stands upright
  EXPECT_TRUE(Physics::raycast({-1, 1.5f, 0}, {1, 0, 0}));
  EXPECT_FALSE(Physics::raycast({-3, 0.5f, 0}, {0, 1, 0}, 10));

  plank.transform().set_euler({0, 90, 0});  // faces +x: the same flat plank seen from the side
  EXPECT_FALSE(Physics::raycast({-1, 1.5f, 0}, {1, 0, 0}));
  // The collider keeps its full width of 2 to each side in spite of the turn: from y = -5 to the
  // underside at -0.1 is 4.9.
  EXPECT_NEAR(Physics::raycast({1.9f, -5, 0}, {0, 1, 0})->distance, 4.9f, 1e-3);

  // Half the width leaves 1 to each side, so x = 1.9 now misses and 0.9 still hits.
  plank.transform().set_local_scale({0.5f, 1, 1});
  EXPECT_FALSE(Physics::raycast({1.9f, -5, 0}, {0, 1, 0}, 10));
  EXPECT_TRUE(Physics::raycast({0.9f, -5, 0}, {0, 1, 0}, 10));

  plank.get<BoxCollider>()->offset = {0, 2};  // centred 2 units up
  // The underside is now at 2 - 0.1 = 1.9, which is 6.9 above the ray's start.
  EXPECT_NEAR(Physics::raycast({0, -5, 0}, {0, 1, 0})->distance, 6.9f, 1e-3);
}

}  // namespace
}  // namespace physics_test
