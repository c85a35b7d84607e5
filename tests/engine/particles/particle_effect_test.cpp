// Particle effects: bursts and rates over fixed steps, lifetimes, stop and replay, motion in world or
// local space, and the emitter fields content writes.
#include "engine/particle_effect.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/registry.h"

namespace {

class Particles : public ::testing::Test {
 protected:
  // An effect on its own object, built from content so the fields are read as the game reads them.
  engine::ParticleEffect& make(const std::string& fields) {
    // The fields are spliced in after the type, so they must be JSON members without outer braces
    // or a trailing comma. The engine keeps the object; the reference returned is good until that
    // object is destroyed. Mistakes in the content leave here as exceptions.
    auto& o =
        e.instantiate(engine::Json::parse(R"J({"name": "Fx", "components": [{"type": "ParticleEffect", )J" +
                                          fields + "}]}"),
                      "Prefab/Effect/Test");
    return *o.get<engine::ParticleEffect>();
  }
  // Steps of the physics length, as a test of counts wants them.
  void run(float seconds) { e.step_seconds(seconds, 0.02f); }

  engine::Engine e;
};

// One row of the table below: the effect's fields, how long it runs after play, and how many
// particles must then be alive.
struct CountCase {
  const char* name;
  const char* fields;
  float seconds;
  size_t expected;
};

// GoogleTest finds this by the type's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class ParticleCounts : public Particles, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ParticleCounts, AfterFixedSteps) {
  auto& fx = make(GetParam().fields);
  fx.play();
  run(GetParam().seconds);
  EXPECT_EQ(fx.particle_count(), GetParam().expected) << GetParam().name;
}

// The long lifetime of 9 keeps deaths out of the cases that count births. A cycle of 0.5 seconds
// bursts at 0, 0.5 and 1.0 within 1.21 seconds, hence 3 * 3 = 9. A rate of 7 gives 0.14 of a
// particle per step, so fractions must be carried over to reach 7 in 50 steps. At a rate of 25 one
// is born every 0.04 seconds; with a life of 0.25 the ages 0 to 0.24 make 7 alive, so the cap of 8
// never bites although 75 are born.
INSTANTIATE_TEST_SUITE_P(
    ParticleEffect, ParticleCounts,
    ::testing::Values(
        CountCase{"burst on the first step", R"J("emitters": [{"bursts": [{"count": 12}], "lifetime": 9}])J",
                  0.02f, 12},
        CountCase{"burst repeats each looping cycle",
                  R"J("duration": 0.5, "emitters": [{"bursts": [{"count": 3}], "lifetime": 9}])J", 1.21f, 9},
        CountCase{
            "burst once when not looping",
            R"J("duration": 0.5, "loop": false, "emitters": [{"bursts": [{"count": 3}], "lifetime": 9}])J", 2,
            3},
        CountCase{"burst later in the cycle, not yet",
                  R"J("emitters": [{"bursts": [{"time": 0.3, "count": 4}], "lifetime": 9}])J", 0.28f, 0},
        CountCase{"burst later in the cycle, passed",
                  R"J("emitters": [{"bursts": [{"time": 0.3, "count": 4}], "lifetime": 9}])J", 0.3f, 4},
        CountCase{"rate of 10 for one second", R"J("emitters": [{"rate": 10, "lifetime": 9}])J", 1, 10},
        CountCase{"rate of 10 for two and a half seconds", R"J("emitters": [{"rate": 10, "lifetime": 9}])J",
                  2.5f, 25},
        CountCase{"rate of 7 in steps that each give a fraction",
                  R"J("emitters": [{"rate": 7, "lifetime": 9}])J", 1, 7},
        CountCase{"rate stops at the end of a cycle that does not loop",
                  R"J("duration": 0.5, "loop": false, "emitters": [{"rate": 10, "lifetime": 9}])J", 2, 5},
        CountCase{"delay holds an emitter back",
                  R"J("emitters": [{"rate": 10, "delay": 0.5, "lifetime": 9}])J", 1, 5},
        CountCase{
            "max particles caps a burst and a rate",
            R"J("emitters": [{"bursts": [{"count": 50}], "rate": 100, "max_particles": 20, "lifetime": 9}])J",
            1, 20},
        CountCase{"the cap counts only the living",
                  R"J("emitters": [{"rate": 25, "max_particles": 8, "lifetime": 0.25}])J", 3, 7},
        CountCase{
            "two emitters add up",
            R"J("duration": 2, "emitters": [{"rate": 10, "lifetime": 9}, {"bursts": [{"count": 5}], "lifetime": 9}])J",
            1, 15},
        CountCase{"short lives leave only the newest: ages 0, 0.1 and 0.2",
                  R"J("emitters": [{"rate": 10, "lifetime": 0.25}])J", 3, 3}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so all else becomes an
      // underscore. The names must still differ from each other after that.
      std::string n = info.param.name;
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetimeAndTheEffectRests) {
  auto& fx = make(
      R"J("duration": 0.2, "loop": false, "emitters": [{"bursts": [{"count": 5}], "lifetime": [0.4, 0.6]}])J");
  // The seed fixes the lifetimes drawn, so each run of the test sees the same five.
  e.random().seed(3);
  fx.play();
  // Just short of the shortest life, 0.4, so all five must still be there. The later step to 0.62
  // passes the longest, 0.6.
  run(0.38f);
  EXPECT_EQ(fx.particle_count(), 5u);
  EXPECT_FALSE(fx.playing());  // a cycle that does not loop has ended
  EXPECT_TRUE(fx.alive());
  for (auto& p : fx.particles()) {
    EXPECT_GE(p.lifetime, 0.4f);
    EXPECT_LE(p.lifetime, 0.6f);
  }
  run(0.24f);
  EXPECT_EQ(fx.particle_count(), 0u);
  EXPECT_FALSE(fx.alive());
}

TEST_F(Particles, StopEndsEmissionAndTheLiveParticlesFinish) {
  auto& fx = make(R"J("emitters": [{"rate": 20, "lifetime": 1, "speed": 2}])J");
  fx.play();
  // 20 * 0.5 = 10 born, the last of them at about 0.5 seconds. At 0.9 all still live, by 1.1 the
  // oldest have passed their second of life, and by 1.6 the last are gone too.
  run(0.5f);
  EXPECT_EQ(fx.particle_count(), 10u);
  fx.stop();
  EXPECT_FALSE(fx.playing());
  float before = fx.particles().back().position.y;
  run(0.4f);
  EXPECT_EQ(fx.particle_count(), 10u);                  // none born, none dead yet
  EXPECT_GT(fx.particles().back().position.y, before);  // they still move
  run(0.2f);
  EXPECT_LT(fx.particle_count(), 10u);
  run(0.5f);
  EXPECT_EQ(fx.particle_count(), 0u);

  fx.play();  // plays again from the start of a cycle
  // 20 * 0.1 = 2: births count from the new play, with nothing left over from the first.
  run(0.1f);
  EXPECT_EQ(fx.particle_count(), 2u);
  EXPECT_EQ(fx.plays(), 2);
}

TEST_F(Particles, PlayWhilePlayingGoesOnAndClearEmpties) {
  auto& fx = make(R"J("duration": 1, "emitters": [{"bursts": [{"count": 4}], "lifetime": 9}])J");
  fx.play();
  run(0.5f);
  fx.play();  // no second burst: the cycle goes on
  run(0.2f);
  EXPECT_EQ(fx.particle_count(), 4u);
  // A restart would have left the time at 0.2 and a second burst on screen.
  EXPECT_NEAR(fx.time(), 0.7f, 1e-4);
  // Clearing removes the particles but leaves the clock at 0.7, so 0.32 seconds more cross the end
  // of the cycle at 1.0.
  fx.clear();
  EXPECT_EQ(fx.particle_count(), 0u);
  run(0.32f);  // the next cycle's burst
  EXPECT_EQ(fx.particle_count(), 4u);
}

TEST_F(Particles, TimeScaleZeroStandsStill) {
  auto& fx = make(R"J("emitters": [{"bursts": [{"count": 3}], "rate": 10, "lifetime": 0.5, "speed": 1}])J");
  e.time().time_scale = 0;
  fx.play();
  // Two seconds of steps pass without the first burst, which waits for time to move.
  run(2);
  EXPECT_EQ(fx.particle_count(), 0u);
  e.time().time_scale = 1;
  run(0.02f);
  // The burst alone: a rate of 10 adds just 0.2 of a particle in this step.
  EXPECT_EQ(fx.particle_count(), 3u);
  e.time().time_scale = 0;
  auto frozen = fx.particles().front().position;
  // Far longer than the life of 0.5, so a particle that aged here would be gone before its
  // position is read.
  run(2);
  EXPECT_EQ(fx.particles().front().position, frozen);
}

TEST_F(Particles, MotionSizeAndColourOverLife) {
  auto& fx = make(R"J("loop": false, "emitters": [{"bursts": [{"count": 1}], "lifetime": 1, "speed": 2,
      "direction": [1, 0, 0], "start_size": 0.2, "end_size": 1, "spin": 90,
      "start_color": "#ff0000", "end_color": [0, 0, 1, 0]}])J");
  fx.transform().set_position({3, 1, 0});
  fx.play();
  run(0.02f);
  // A reference into the effect's own list, so the checks after the next run read the same
  // particle further on. A single burst without looping keeps others from joining the list.
  const auto& p = fx.particles().front();
  EXPECT_NEAR(p.position.x, 3.0f, 1e-5);  // born where the effect is, moving from the next step
  // Half of the life of 1, so each value is halfway: x is 3 + 2 * 0.5 = 4, size 0.2 + 0.8 * 0.5 =
  // 0.6, rotation 90 * 0.5 = 45, and red, blue and alpha are all at 0.5.
  run(0.5f);
  EXPECT_NEAR(p.position.x, 4.0f, 1e-3);
  EXPECT_NEAR(p.position.y, 1.0f, 1e-5);
  EXPECT_NEAR(p.size, 0.6f, 1e-3);
  EXPECT_NEAR(p.rotation, 45.0f, 0.01f);
  EXPECT_NEAR(p.color.r, 0.5f, 1e-3);
  EXPECT_NEAR(p.color.b, 0.5f, 1e-3);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
}

TEST_F(Particles, GravityFactorPullsAlongTheWorldGravity) {
  auto& fx = make(
      R"J("loop": false, "emitters": [{"bursts": [{"count": 1}], "lifetime": 5, "speed": 0, "gravity": 0.5}])J");
  e.gravity() = {0, 10, 0};  // turned upside down
  fx.play();
  // One step for the birth, then a full second of pull: 10 * 0.5 * 1 = 5 upwards.
  run(1.02f);
  EXPECT_NEAR(fx.particles().front().velocity.y, 5.0f, 1e-3);
}

// Both emitters sit in one effect and differ only in world_space. Their particles are born at the
// origin before the effect moves to x = 4; with a speed of 0, any change in position comes from
// following the object.
TEST_F(Particles, WorldParticlesStayBehindLocalOnesFollow) {
  const char* emitter = R"J({"bursts": [{"count": 1}], "lifetime": 5, "speed": 0, "world_space": %s})J";
  char world[256], local[256];
  std::snprintf(world, sizeof world, emitter, "true");
  std::snprintf(local, sizeof local, emitter, "false");
  auto& fx = make(std::string(R"J("loop": false, "emitters": [)J") + world + "," + local + "]");
  fx.play();
  run(0.02f);
  fx.transform().set_position({4, 0, 0});
  run(0.02f);
  ASSERT_EQ(fx.particle_count(), 2u);
  EXPECT_NEAR(fx.particles()[0].position.x, 0, 1e-5);
  EXPECT_NEAR(fx.particles()[1].position.x, 4, 1e-5);
}

TEST_F(Particles, AnUpsideDownObjectEmitsUpsideDownAndScaleGrowsTheEffect) {
  auto& fx = make(
      R"J("loop": false, "emitters": [{"bursts": [{"count": 1}], "lifetime": 5, "speed": 1, "start_size": 0.5}])J");
  auto& holder = e.create_object("Player");
  holder.transform().set_local_euler({0, 90, 180});  // facing right, rolled over
  holder.transform().set_local_scale({2, 2, 2});
  // With false the effect takes on the holder's rotation and scale. The roll of 180 turns up into
  // down, while the quarter turn about the upright axis leaves it alone. The scale of 2 doubles
  // the speed from 1 to 2 and the size from 0.5 to 1.
  fx.transform().set_parent(&holder.transform(), false);
  fx.play();
  run(0.02f);
  const auto& p = fx.particles().front();
  EXPECT_NEAR(p.velocity.x, 0, 1e-4);
  EXPECT_NEAR(p.velocity.y, -2, 1e-4);
  EXPECT_NEAR(p.velocity.z, 0, 1e-4);
  EXPECT_NEAR(p.size, 1.0f, 1e-5);
}

// The speed is 0 in both emitters, so only the orbit moves the first particle and only the radial
// speed the second.
TEST_F(Particles, RimRadialSpeedAndOrbit) {
  auto& fx = make(R"J("loop": false, "emitters": [
      {"bursts": [{"count": 1}], "lifetime": 5, "speed": 0, "radius": 1, "rim": true, "orbit": 90, "world_space": false},
      {"bursts": [{"count": 1}], "lifetime": 5, "speed": 0, "radius": 1, "rim": true, "radial_speed": -0.5}])J");
  e.random().force({0.0, 0.0});  // each emitter's place on the rim: angle 0, to the right
  fx.play();
  run(0.02f);
  EXPECT_NEAR(fx.particles()[0].position.x, 1, 1e-5);
  EXPECT_NEAR(fx.particles()[1].position.x, 1, 1e-5);
  run(1.0f);
  EXPECT_NEAR(fx.particles()[0].position.x, 0, 1e-3);  // a quarter turn counter-clockwise
  EXPECT_NEAR(fx.particles()[0].position.y, 1, 1e-3);
  EXPECT_NEAR(fx.particles()[1].position.x, 0.5f, 1e-3);  // half a unit towards the centre
  EXPECT_NEAR(fx.particles()[1].position.y, 0, 1e-5);
}

TEST_F(Particles, DrawsComeFromTheEngineGenerator) {
  auto& fx =
      make(R"J("loop": false, "emitters": [{"bursts": [{"count": 1}], "lifetime": [1, 3], "speed": [1, 5],
      "direction": [0, 1, 0], "spread": 180}])J");
  // Forced numbers are used as the drawn values themselves and not as fractions of the range: 2.5
  // becomes the lifetime and 4.0 the speed. The test therefore depends on the order in which an
  // emitter draws.
  e.random().force({2.5, 4.0, 1.0});  // lifetime, speed, then the place in the cone: its far end
  fx.play();
  run(0.02f);
  const auto& p = fx.particles().front();
  EXPECT_FLOAT_EQ(p.lifetime, 2.5f);
  // The far end of a 180 degree cone around up lies 90 degrees counter-clockwise: straight left.
  EXPECT_NEAR(p.velocity.x, -4, 1e-4);
  EXPECT_NEAR(p.velocity.y, 0, 1e-4);
}

// The two snapshots share one engine, so an earlier effect must not change what a later one draws
// once the seed is set again.
TEST_F(Particles, SameSeedSameParticles) {
  const char* fields = R"J("emitters": [{"rate": 30, "lifetime": [0.5, 2], "speed": [1, 3], "spread": 360,
      "radius": 0.5, "start_size": [0.1, 0.4], "spin": [-90, 90]}])J";
  auto snapshot = [&] {
    e.random().seed(42);
    auto& fx = make(fields);
    fx.play();
    run(1.5f);
    std::string out;
    char buf[96];
    for (auto& p : fx.particles()) {
      // Nine significant digits are enough to tell any two floats apart, so equal text means equal
      // values.
      std::snprintf(buf, sizeof buf, "%.9g %.9g %.9g %.9g;", p.position.x, p.position.y, p.size, p.rotation);
      out += buf;
    }
    e.destroy(fx.game_object());
    return out;
  };
  std::string a = snapshot();
  // Two empty snapshots would match and prove nothing.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, snapshot());
}

TEST_F(Particles, ContentFieldsAndTheirMistakes) {
  auto& fx = make(R"J("emitters": [{"sprite": "Image/Effects/spark", "start_color": "#80ff0040",
      "end_color": [1, 1, 1], "lifetime": [0.5, 1]}])J");
  const auto& em = fx.emitters.front();
  EXPECT_EQ(em.sprite, "Image/Effects/spark");
  // Pairs of hex digits: 80 is 128 and, at the end, 40 is an alpha of 64. The colour given as
  // three numbers gets an alpha of 1.
  EXPECT_NEAR(em.start_color.r, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(em.start_color.a, 64 / 255.0f, 1e-6);
  EXPECT_EQ(em.end_color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(em.lifetime, (engine::FloatRange{0.5f, 1}));

  struct Case {
    const char* emitter;
    const char* says;
  } cases[] = {
      {R"J({"sprit": "x"})J", "emitter field \"sprit\""}, {R"J({"start_color": "#12345"})J", "a colour is"},
      {R"J({"start_color": [2, 0, 0]})J", "from 0 to 1"}, {R"J({"lifetime": [3, 1]})J", "min <= max"},
      {R"J({"bursts": [{"time": 1}]})J", "a burst is"},
      {R"J({"max_particles": 2000000000})J", "outside the range 0 to 100000"},
      {R"J({"bursts": [{"count": 1e12}]})J", "out of the integer range"},
      {R"J({"rate": 1e9})J", "emitter field \"rate\""}, {R"J({"lifetime": [0, 1e9]})J", "0 to 3600"},
  };
  for (auto& c : cases) {
    // Stays empty when nothing is thrown, so content wrongly accepted fails the search below. Each
    // case looks for a part of the message, to show it was refused for the right reason.
    std::string err;
    try {
      make(std::string(R"J("emitters": [)J") + c.emitter + "]");
    } catch (const engine::ContentError& ex) {
      err = ex.what();
    }
    EXPECT_NE(err.find(c.says), std::string::npos) << c.emitter << " -> " << err;
  }
}

TEST_F(Particles, PlayAndStopByNameAndPlayOnAwake) {
  auto& fx = make(R"J("play_on_awake": true, "emitters": [{"rate": 10, "lifetime": 9}])J");
  // Playing straight from make, before any step. This start counts as the first play, the call by
  // name as the second.
  EXPECT_TRUE(fx.playing());
  e.registry().call(fx, "stop", engine::Json::array(), {});
  EXPECT_FALSE(fx.playing());
  e.registry().call(fx, "play", engine::Json::array(), {});
  EXPECT_TRUE(fx.playing());
  EXPECT_EQ(fx.plays(), 2);
  // A pooled effect switched off and on again plays again.
  fx.game_object().set_active(false);
  fx.game_object().set_active(true);
  EXPECT_EQ(fx.plays(), 3);
}

}  // namespace
