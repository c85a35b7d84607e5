#include "dragbone/chain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace dragbone;

const Vec3 kUp{0, 1, 0};

float Distance(Vec3 a, Vec3 b) { return length(a - b); }

// The tail's placement: a source facing right (turned 90 degrees about y) with `n` links in a row
// behind it, 0.6 units apart, on the plane z = 0.
class TailChain : public ::testing::Test {
 protected:
  void Place(int n, float tension = 5) {
    chain.clear();
    for (int i = 1; i <= n; ++i) {
      chain.add({{source.position.x - 0.6f * i, source.position.y, 0}, source.rotation}, tension, tension);
    }
    chain.init(source);
  }

  // Runs `seconds` at `fps`, calling `move` on the source before each frame's update.
  template <typename Move>
  void Run(float seconds, float fps, Move move) {
    const float dt = 1.0f / fps;
    const int frames = static_cast<int>(std::lround(seconds * fps));
    for (int f = 0; f < frames; ++f) {
      move(source, (f + 1) * dt);
      chain.update(source, dt);
    }
  }
  void Hold(float seconds, float fps = 60) {
    Run(seconds, fps, [](Pose&, float) {});
  }

  // How far link `i` is from its rest pose behind the link before it (or the source).
  float Gap(std::size_t i) const {
    const Pose& before = i == 0 ? source : chain[i - 1].pose;
    return Distance(chain[i].pose.position, Chain::rest_pose(before, chain[i]).position);
  }
  float TurnGap(std::size_t i) const {
    const Pose& before = i == 0 ? source : chain[i - 1].pose;
    return angle_between(chain[i].pose.rotation, Chain::rest_pose(before, chain[i]).rotation);
  }

  Pose source{{2, 1, 0}, axis_angle(kUp, 90)};
  Chain chain;
};

TEST_F(TailChain, InitRecordsEachLinkBehindTheOneBeforeIt) {
  Place(3);
  ASSERT_EQ(chain.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_LT(Gap(i), 1e-5f) << i;
    // Behind a source facing +x is its local -z, 0.6 units for every link.
    EXPECT_NEAR(chain[i].rest_position.x, 0, 1e-5f);
    EXPECT_NEAR(chain[i].rest_position.z, -0.6f, 1e-5f);
    EXPECT_NEAR(angle_between(chain[i].rest_rotation, {}), 0, 1e-2f);
  }
  // A still source leaves the placement as it is.
  const std::vector<Link> placed = chain.links();
  Hold(2);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_LT(Distance(chain[i].pose.position, placed[i].pose.position), 1e-5f) << i;
    EXPECT_LT(angle_between(chain[i].pose.rotation, placed[i].pose.rotation), 1e-2f) << i;
  }
}

struct TensionCase {
  float tension;
  float seconds;
};

class Tensions : public TailChain, public ::testing::WithParamInterface<TensionCase> {};

TEST_P(Tensions, CloseTheGapToAStillSourceAtTheirRate) {
  const TensionCase c = GetParam();
  Place(1, c.tension);
  // Knock the link off its rest pose: 1 unit up and turned 60 degrees about z.
  chain[0].pose.position.y += 1;
  chain[0].pose.rotation = axis_angle({0, 0, 1}, 60) * chain[0].pose.rotation;
  Hold(c.seconds);
  const float left = std::exp(-c.tension * c.seconds);
  EXPECT_NEAR(Gap(0), left, 1e-3f);
  EXPECT_NEAR(TurnGap(0), 60 * left, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Rates, Tensions,
                         ::testing::Values(TensionCase{5, 0.2f}, TensionCase{5, 1}, TensionCase{1, 1},
                                           TensionCase{20, 0.1f}, TensionCase{0.5f, 3}));

TEST_F(TailChain, ConvergesToTheRestPoseAfterTheSourceStops) {
  Place(4);
  Run(1, 60, [](Pose& s, float) { s.position.x += 0.1f; });
  EXPECT_GT(Gap(0), 0.3f);
  Hold(4);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_LT(Gap(i), 1e-3f) << i;
    // Still in a row behind the source, 0.6 units apart.
    EXPECT_NEAR(chain[i].pose.position.x, source.position.x - 0.6f * (i + 1), 1e-2f) << i;
    EXPECT_NEAR(chain[i].pose.position.y, source.position.y, 1e-3f) << i;
  }
}

TEST_F(TailChain, FollowsAMovingSourceWithGrowingLagDownTheChain) {
  Place(3);
  constexpr float kSpeed = 4;  // units per second along +x
  Run(3, 60, [](Pose& s, float) { s.position.x += kSpeed / 60; });
  // A steady source is trailed by speed / tension behind each rest place.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(Gap(i), kSpeed / 5, 0.02f) << i;
    EXPECT_LT(chain[i].pose.position.x,
              Chain::rest_pose(i == 0 ? source : chain[i - 1].pose, chain[i]).position.x);
  }
  // Each link trails the one before it by its own lag, so the tail stretches out, in order.
  float x_before = source.position.x;
  for (std::size_t i = 0; i < 3; ++i) {
    const float spacing = x_before - chain[i].pose.position.x;
    EXPECT_NEAR(spacing, 0.6f + kSpeed / 5, 0.02f) << i;
    x_before = chain[i].pose.position.x;
  }
}

TEST_F(TailChain, RigidTensionSnapsEveryLinkInOneUpdate) {
  Place(5, kRigid);
  // Only a chain updated first to last can take a move and a turn of the source in one frame.
  source.position = {10, -3, 0};
  source.rotation = axis_angle(kUp, -90);
  chain.update(source, 1.0f / 60);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_LT(Gap(i), 1e-4f) << i;
    EXPECT_LT(TurnGap(i), 1e-2f) << i;
    // Facing -x, the row now stands to the source's right.
    EXPECT_NEAR(chain[i].pose.position.x, 10 + 0.6f * (i + 1), 1e-4f) << i;
  }
}

TEST_F(TailChain, ZeroTensionOrNoTimeLeavesLinksWhereTheyAre) {
  Place(2, 0);
  const Vec3 at = chain[1].pose.position;
  source.position.x += 5;
  chain.update(source, 0.5f);
  EXPECT_EQ(chain[1].pose.position.x, at.x);
  Place(2, 5);
  source.position.x += 5;
  chain.update(source, 0);
  chain.update(source, -1);
  EXPECT_GT(Gap(0), 4.9f);
}

TEST_F(TailChain, SwingsRoundBehindWhenTheSourceTurnsAbout) {
  Place(3);
  // The lead turns from facing right to facing left over a quarter second, as the controller does.
  Run(0.25f, 60, [](Pose& s, float t) { s.rotation = axis_angle(kUp, 90 - 180 * std::fmin(t / 0.25f, 1)); });
  Hold(3);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(chain[i].pose.position.x, source.position.x + 0.6f * (i + 1), 1e-2f) << i;
    EXPECT_NEAR(chain[i].pose.position.z, 0, 1e-2f) << i;
    EXPECT_LT(angle_between(chain[i].pose.rotation, source.rotation), 0.5f) << i;
  }
}

TEST_F(TailChain, TurnsUpsideDownWithTheSource) {
  Place(2);
  // Gravity flips: the lead rolls half a turn about x over half a second and is moved 3 units up.
  const Quat upright = source.rotation;
  source.position.y += 3;
  Run(0.5f, 60, [&](Pose& s, float t) {
    s.rotation = axis_angle({1, 0, 0}, 180 * std::fmin(t / 0.5f, 1)) * upright;
  });
  Hold(3);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_LT(TurnGap(i), 0.5f) << i;
    EXPECT_LT(Gap(i), 1e-2f) << i;
    EXPECT_NEAR(chain[i].pose.position.y, 4, 1e-2f) << i;
  }
  // Upside down the link's own up points down.
  EXPECT_NEAR(rotate(chain[1].pose.rotation, kUp).y, -1, 1e-3f);
}

TEST_F(TailChain, ReinitialisingMakesTheNewPlacementTheRest) {
  Place(2);
  Run(0.5f, 60, [](Pose& s, float) { s.position.x += 0.2f; });
  // A new level: the source stands somewhere else and the tail is placed behind it, one more link
  // joins at the end, and the chain is initialised again.
  source = {{-7, 4, 0}, axis_angle(kUp, -90)};
  for (std::size_t i = 0; i < 2; ++i) {
    chain[i].pose = {{source.position.x + 0.6f * (i + 1), source.position.y, 0}, source.rotation};
  }
  chain.add({{source.position.x + 1.8f, source.position.y, 0}, source.rotation});
  chain.init(source);
  Hold(1);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_LT(Gap(i), 1e-5f) << i;
    EXPECT_NEAR(chain[i].pose.position.x, source.position.x + 0.6f * (i + 1), 1e-5f) << i;
  }
}

TEST_F(TailChain, LooksTheSameAtAnyFrameRate) {
  // The source runs, jumps and turns round; every frame rate must give the same tail.
  auto move = [](Pose& s, float t) {
    s.position.x = 2 + 5 * t - (t > 1.5f ? 10 * (t - 1.5f) : 0);
    s.position.y = 1 + std::fmax(0, 6 * t - 4 * t * t);
    const float turn = std::fmin(std::fmax((t - 1.5f) / 0.25f, 0), 1);
    s.rotation = axis_angle(kUp, 90 - 180 * turn);
  };
  auto run_at = [&](float fps) {
    source = {{2, 1, 0}, axis_angle(kUp, 90)};
    Place(4);
    Run(2, fps, move);
    return chain.links();
  };
  const std::vector<Link> fine = run_at(240);
  for (float fps : {30.0f, 60.0f, 120.0f}) {
    const std::vector<Link> coarse = run_at(fps);
    for (std::size_t i = 0; i < fine.size(); ++i) {
      EXPECT_LT(Distance(coarse[i].pose.position, fine[i].pose.position), 0.01f) << fps << " fps, link " << i;
      EXPECT_LT(angle_between(coarse[i].pose.rotation, fine[i].pose.rotation), 0.5f)
          << fps << " fps, link " << i;
    }
  }
}

}  // namespace
