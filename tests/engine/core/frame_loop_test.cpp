// The frame loop that a desktop, a browser or a phone drives one frame at a time: limits, pacing by
// the platform's clock, and what an error in a frame does.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/frame_loop.h"
#include "engine/headless/headless_platform.h"

namespace {

// A window-like platform whose clock the test moves, and that remembers what the loop asked of it.
class ClockedPlatform : public engine::Platform {
 public:
  // Starts away from zero, so a loop that mistook the clock's reading for elapsed time would show
  // it.
  double now = 100;
  // A negative value never quits, and then the pumps are not counted either.
  int quit_after_pumps = -1;
  int pumps = 0, presents = 0;
  std::vector<double> waits;

  // With a limit of 3 the first three calls return true and the fourth false, which allows three
  // frames.
  bool pump(engine::Engine&) override { return quit_after_pumps < 0 || ++pumps <= quit_after_pumps; }
  void present(engine::Engine&) override { ++presents; }
  double seconds() override { return now; }
  // Moves the clock straight to the time asked for instead of sleeping, so pacing is tested
  // without real delay.
  void wait_until(double t) override {
    waits.push_back(t);
    now = t;
  }
  // Makes the loop measure its steps with seconds() instead of using a fixed frame time.
  bool fixed_frame_time() const override { return false; }
  std::string default_data_dir() override { return "."; }
  std::vector<std::string> preferred_locales() override { return {}; }
};

// Throws from its frame hook once, on the frame given.
class Faulty : public engine::Component {
 public:
  int frames = 0, fail_on = 2;
  void on_frame() override {
    // The count goes up before the throw, so the failing frame is included, and equality makes it
    // fail only once.
    if (++frames == fail_on) throw std::runtime_error("bad content");
  }
};

TEST(FrameLoop, AFixedTimePlatformStepsByTheFrameRateUpToTheLimits) {
  struct Case {
    long frames;
    double seconds;
    long frames_run;
    double game_seconds;
  };
  // A limit of -1 means none. For 0.51 seconds, thirty frames make 0.5 and a 31st adds the
  // remaining 0.01; in the last case five frames are up long before the second is.
  for (const Case& c : {Case{10, -1, 10, 10 / 60.0}, Case{-1, 0.5, 30, 0.5}, Case{-1, 0.51, 31, 0.51},
                        Case{5, 1.0, 5, 5 / 60.0}}) {
    engine::Engine e;
    engine::HeadlessPlatform platform;
    engine::FrameLoopOptions options;
    options.frame_limit = c.frames;
    options.seconds_limit = c.seconds;
    engine::FrameLoop loop(e, platform, options);
    loop.run();
    EXPECT_EQ(loop.frames(), c.frames_run) << c.frames << " " << c.seconds;
    EXPECT_EQ(e.time().frame_count, c.frames_run);
    EXPECT_NEAR(e.time().unscaled_time, c.game_seconds, 1e-5) << "the last frame is cut to the limit";
    EXPECT_FALSE(loop.run_one_frame()) << "an ended loop runs no more frames";
  }
}

TEST(FrameLoop, AClockedPlatformStepsByTheTimeSinceTheLastFrameAndPacesToTheTargetRate) {
  engine::Engine e;
  e.time().target_frame_rate = 50;
  ClockedPlatform platform;
  engine::FrameLoop loop(e, platform);
  platform.now += 0.03;
  ASSERT_TRUE(loop.run_one_frame());
  EXPECT_NEAR(e.time().unscaled_delta, 0.03, 1e-6);
  loop.wait_for_next_frame();
  ASSERT_EQ(platform.waits.size(), 1u);
  // The frame began at 100.03 and a fiftieth is 0.02. The wait is given as a point on the clock,
  // not as a duration.
  EXPECT_NEAR(platform.waits[0], 100.05, 1e-9) << "one fiftieth of a second after the frame began";
  // The wait had left the clock at 100.05, so the next frame begins at 105.05, 5.02 seconds after
  // the last one; the engine is given only 0.1 of that.
  platform.now += 5;  // a stall: the app was stopped in a debugger
  ASSERT_TRUE(loop.run_one_frame());
  EXPECT_NEAR(e.time().unscaled_delta, 0.1, 1e-6) << "a long stall counts as a tenth of a second";
  EXPECT_EQ(platform.presents, 2);
}

TEST(FrameLoop, EndsWhenThePlatformOrTheGameQuits) {
  {
    engine::Engine e;
    ClockedPlatform platform;
    platform.quit_after_pumps = 3;
    engine::FrameLoop loop(e, platform);
    loop.run();
    EXPECT_EQ(loop.frames(), 3);
  }
  engine::Engine e;
  engine::HeadlessPlatform platform;
  engine::FrameLoopOptions options;
  // Far above the one frame run here, so it is the quit and not the limit that ends the loop.
  options.frame_limit = 100;
  engine::FrameLoop loop(e, platform, options);
  ASSERT_TRUE(loop.run_one_frame());
  e.quit();
  EXPECT_FALSE(loop.run_one_frame());
  EXPECT_EQ(loop.frames(), 1);
}

TEST(FrameLoop, AnErrorEndsAHeadlessLoopButAPlayersGameGoesOn) {
  for (bool keep_playing : {false, true}) {
    engine::Engine e;
    auto* faulty = e.create_object("faulty").add<Faulty>();
    engine::HeadlessPlatform platform;
    engine::FrameLoopOptions options;
    options.frame_limit = 4;
    std::vector<std::string> reported;
    // Setting this callback is what decides between the two behaviours: without it the exception
    // leaves run().
    if (keep_playing) options.on_frame_error = [&](const std::exception& x) { reported.push_back(x.what()); };
    engine::FrameLoop loop(e, platform, options);
    if (!keep_playing) {
      EXPECT_THROW(loop.run(), std::runtime_error);
      // The loop stopped on the frame that threw, the second, though the limit allowed four.
      EXPECT_EQ(faulty->frames, 2);
      continue;
    }
    loop.run();
    // One entry, since the component throws only on its second frame.
    EXPECT_EQ(reported, std::vector<std::string>{"bad content"});
    EXPECT_EQ(faulty->frames, 4) << "the frames after the one that failed still run";
  }
}

}  // namespace
