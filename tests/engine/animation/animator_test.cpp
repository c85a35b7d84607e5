// Animation states played by name: events at normalized times, continue or restart, speed and time
// scale, shared controllers with their own art, sprite frames and transform keys.
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "../../support/temp_content.h"
#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/registry.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Records the calls that animation events make, with the animator's time at each.
class Probe : public engine::Component {
 public:
  // `calls` and `times` grow together in record(), so entry i of one belongs to entry i of the
  // other.
  std::vector<std::string> calls;
  std::vector<float> times;
  // Set by make(). A Probe without it still records its calls, with -1 as the time.
  engine::Animator* animator = nullptr;
  std::string then_play;  // a state that Strike plays, as an attack that ends itself would

  // Records before it plays the next state, so the noted time is that of the event in the old
  // state and not the fresh start of the new one.
  void Strike() {
    record("Strike");
    if (!then_play.empty() && animator) animator->Play(then_play, 0);
  }
  void Mark(int n) { record("Mark" + std::to_string(n)); }

 private:
  void record(std::string what) {
    calls.push_back(std::move(what));
    times.push_back(animator ? animator->normalized_time() : -1);
  }
};

// Stands in for the renderer: receives the sprite path of each frame.
class FakeSprite : public engine::Component {
 public:
  // Filled through the registry under the name "FakeSprite.sprite", which a test gives as the
  // animator's `sprite_target`.
  std::string sprite;
  int changes = 0;
};

class Animation : public ::testing::Test {
 protected:
  // The component names must be registered before any test builds an object, since the JSON refers
  // to the types, operations and field by these names.
  Animation() {
    e.registry().add<Probe>("Probe").op("Strike", &Probe::Strike).op("Mark", &Probe::Mark);
    e.registry().add<FakeSprite>("FakeSprite").field("sprite", &FakeSprite::sprite);
  }

  // An object with a Probe and an Animator whose states are `states` (a JSON list).
  engine::Animator& make(const std::string& states, const std::string& extra = "") {
    // `extra` is pasted inside the Animator's own JSON object right after the states, so it has to
    // begin with a comma when it is not empty.
    auto& o = e.instantiate(engine::Json::parse(R"J({"name": "Actor", "components": [{"type": "Probe"},
        {"type": "Animator", "states": )J" + states +
                                                extra + "}]}"),
                            "Prefab/Test");
    // Points at the object made last; a second make() in the same test would redirect it.
    probe = o.get<Probe>();
    probe->animator = o.get<engine::Animator>();
    return *probe->animator;
  }
  // Returns the message of the content error, or an empty string when the states load without one.
  // Other exceptions pass through and fail the test.
  std::string error_of(const std::string& states, const std::string& extra = "") {
    try {
      make(states, extra);
    } catch (const engine::ContentError& err) {
      return err.what();
    }
    return "";
  }
  // Frames of 1/60 s, as the game runs.
  void run(float seconds) { e.step_seconds(seconds); }

  // Declared before the engine, so it is constructed first and destroyed last.
  TempContent content;
  engine::Engine e;
  Probe* probe = nullptr;
};

// Events fire once each time the normalized time passes them, whatever the frame length.
struct EventCase {
  const char* name;
  bool loop;
  // Normalized time: 0 is the start of a pass and 1 its end, whatever the state's length.
  float event_at;
  float speed;
  float seconds;  // of game time, in frames of 1/60 s
  int expected;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class EventTiming : public Animation, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventTiming, FiresOncePerCrossing) {
  const EventCase& c = GetParam();
  // The state is one second long, so at speed 1 seconds and normalized time are the same number.
  // The speed is set on the animator once it exists, not in the JSON.
  auto& a = make(R"J([{"name": "Attack", "length": 1, "loop": )J" + std::string(c.loop ? "true" : "false") +
                 R"J(, "events": [{"time": )J" + std::to_string(c.event_at) +
                 R"J(, "call": "Probe.Strike()"}]}])J");
  a.speed = c.speed;
  run(c.seconds);
  EXPECT_EQ(int(probe->calls.size()), c.expected) << c.name;
}

// The counts follow from the crossings. In 2.5 s a looping state starts at 0, 1 and 2, which is
// three, but ends only at 1 and 2, which is two; in 10.2 s the middle is passed at 0.5 up to 9.5,
// ten times. At speed 2, 0.26 s reaches 0.52 while 0.24 s stops at 0.48.
INSTANTIATE_TEST_SUITE_P(
    Animator, EventTiming,
    ::testing::Values(EventCase{"not yet", true, 0.5f, 1, 0.49f, 0},
                      EventCase{"just past", true, 0.5f, 1, 0.51f, 1},
                      EventCase{"one pass later", true, 0.5f, 1, 1.49f, 1},
                      EventCase{"second pass", true, 0.5f, 1, 1.51f, 2},
                      EventCase{"ten passes", true, 0.5f, 1, 10.2f, 10},
                      EventCase{"start of a looping state, every pass", true, 0.0f, 1, 2.5f, 3},
                      EventCase{"end of a looping state, every pass", true, 1.0f, 1, 2.5f, 2},
                      EventCase{"end of a state that does not loop, once", false, 1.0f, 1, 5, 1},
                      EventCase{"middle of a state that does not loop, once", false, 0.5f, 1, 5, 1},
                      EventCase{"speed 2 reaches the middle in a quarter second", true, 0.5f, 2, 0.26f, 1},
                      EventCase{"speed 2, not before", true, 0.5f, 2, 0.24f, 0},
                      EventCase{"speed 0 stands still", true, 0.5f, 0, 3, 0}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so the blanks and
      // commas of the labels become underscores. Two labels must not turn into the same name.
      std::string n = info.param.name;
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(Animation, OneLongFrameFiresEveryCrossingInOrder) {
  // The events are listed with the later one first, so the expected order shows that they fire by
  // time and not by their place in the content.
  auto& a = make(R"J([{"name": "Walk", "length": 1, "loop": true, "events": [
      {"time": 0.75, "call": "Probe.Mark(2)"}, {"time": 0.25, "call": "Probe.Mark(1)"}]}])J");
  e.step_frame(1.0f / 60);  // the Animator starts; its time is 1/60 of a pass
  // Runs from about 0.017 to 2.517 and so passes 0.25, 0.75, 1.25, 1.75 and 2.25; 2.75 stays out
  // of reach.
  e.step_frame(2.5f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Mark1", "Mark2", "Mark1", "Mark2", "Mark1"}));
  // Each call sees the time of its own crossing, not the end of the frame.
  ASSERT_EQ(probe->times.size(), 5u);
  EXPECT_FLOAT_EQ(probe->times[0], 0.25f);
  EXPECT_FLOAT_EQ(probe->times[1], 0.75f);
  // The time counts whole passes and does not wrap: the third Mark1 is seen at 2.25, not 0.25.
  EXPECT_FLOAT_EQ(probe->times[4], 2.25f);
  EXPECT_NEAR(a.normalized_time(), 2.5f + 1.0f / 60, 1e-4);
}

TEST_F(Animation, RestartFiresTheEventAtItsStartContinueDoesNot) {
  auto& a = make(R"J([{"name": "Idle", "length": 1},
                     {"name": "Fire", "length": 0.5, "loop": false, "events": [{"time": 0, "call": "Probe.Strike()"}]}])J");
  // Play only sets the time. The event at 0 fires when the next frame runs, which is why two
  // restarts in a row further down give one call.
  a.Play("Fire", 0);
  run(0.1f);
  EXPECT_EQ(probe->calls.size(), 1u);
  a.Play("Fire", -1);  // already playing: goes on, nothing fires again
  run(0.1f);
  EXPECT_EQ(probe->calls.size(), 1u);
  a.Play("Fire", 0);
  a.Play("Fire", 0);  // twice before a frame: still one start
  run(0.1f);
  EXPECT_EQ(probe->calls.size(), 2u);
}

TEST_F(Animation, TimeScaleZeroStandsStillEvenAtTheStart) {
  auto& a =
      make(R"J([{"name": "Hit", "length": 1, "loop": false, "events": [{"time": 0, "call": "Probe.Strike()"},
                                                                          {"time": 0.5, "call": "Probe.Mark(1)"}]}])J");
  // No game time passes, so even an event at time 0 has to wait. Once the scale is back at 1, 0.6
  // s takes in both the start and the middle.
  e.time().time_scale = 0;
  a.Play("Hit", 0);
  run(2);
  EXPECT_TRUE(probe->calls.empty());
  EXPECT_EQ(a.normalized_time(), 0);
  e.time().time_scale = 1;
  run(0.6f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Strike", "Mark1"}));
}

TEST_F(Animation, AnEventThatPlaysAnotherStateEndsTheOldStatesEvents) {
  auto& a = make(R"J([{"name": "Attack", "length": 1, "events": [{"time": 0.5, "call": "Probe.Strike()"},
                                                              {"time": 0.6, "call": "Probe.Mark(1)"}]},
                     {"name": "Walk", "length": 1, "events": [{"time": 0, "call": "Probe.Mark(2)"}]}])J");
  probe->then_play = "Walk";
  e.step_frame(1.0f / 60);
  // Ends near 0.82, past both 0.5 and 0.6, so only the switch keeps Mark1 from firing. The rest of
  // this frame must not set off Walk's start event either.
  e.step_frame(0.8f);  // crosses Strike, which switches to Walk: Mark1 must not fire
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Strike"}));
  EXPECT_EQ(a.current_state(), "Walk");
  e.step_frame(1.0f / 60);  // Walk's start event fires on its first frame
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Strike", "Mark2"}));
}

TEST_F(Animation, PlayContinuesOrRestartsFromANormalizedTime) {
  auto& a = make(R"J([{"name": "Idle", "length": 1}, {"name": "Run", "length": 1}])J");
  EXPECT_EQ(a.current_state(), "Idle");  // the first state is the entry
  a.Play("Run", -1);
  run(0.5f);
  a.Play("Run", -1);
  // The allowance of 0.02 is a little more than one frame of 1/60 s, which absorbs a frame more or
  // less in the run.
  EXPECT_NEAR(a.normalized_time(), 0.5f, 0.02f);
  a.Play("Run", 0);
  EXPECT_EQ(a.normalized_time(), 0);
  // A start other than 0 places the state partway: 0.75 and a further 0.1 s of a one-second state
  // give 0.85.
  a.Play("Run", 0.75f);
  run(0.1f);
  EXPECT_NEAR(a.normalized_time(), 0.85f, 0.02f);
  a.Play("Idle");  // another state with -1 starts it from the beginning
  EXPECT_EQ(a.current_state(), "Idle");
  EXPECT_EQ(a.normalized_time(), 0);

  // A name the animator lacks is no error. current_state() keeps what is really playing, while
  // requested_state() remembers what was asked for.
  a.Play("Jump_start", -1);  // not a state here: nothing changes, the request is still known
  EXPECT_EQ(a.current_state(), "Idle");
  EXPECT_EQ(a.requested_state(), "Jump_start");
}

TEST_F(Animation, AStateThatDoesNotLoopHoldsItsEnd) {
  auto& a = make(R"J([{"name": "Die", "length": 0.5, "loop": false, "frames": ["D1", "D2"]}])J");
  // Two seconds are four lengths of this state. The time stops at exactly 1 and the last frame
  // stays, where a looping state would have reached 4.
  run(2);
  EXPECT_EQ(a.normalized_time(), 1);
  EXPECT_TRUE(a.finished());
  EXPECT_EQ(a.current_frame(), "D2");
}

TEST_F(Animation, EventsReachTheNearestComponentOnTheObjectOrItsParents) {
  auto& root = e.instantiate(engine::Json::parse(R"J({"name": "Enemy", "components": [{"type": "Probe"}],
    "children": [{"name": "Model", "components": [{"type": "Animator", "states": [
        {"name": "Attack", "length": 1, "events": [{"time": 0.5, "call": "Probe.Strike()"}]}]}]}]})J"),
                             "Prefab/Test");
  // The Animator sits on the child Model, which has no Probe yet, so the call climbs to the
  // parent.
  Probe* on_root = root.get<Probe>();
  run(0.6f);
  EXPECT_EQ(on_root->calls.size(), 1u);

  // A Probe of its own comes first.
  Probe* own = root.transform().find("Model")->game_object().add<Probe>();
  // Goes from 0.6 to 1.6 and passes 1.5, the middle of the second pass, since a state loops unless
  // told otherwise. The new Probe takes that call and the root's count stays at 1, so the target
  // is not fixed at the first firing.
  run(1.0f);
  EXPECT_EQ(own->calls.size(), 1u);
  EXPECT_EQ(on_root->calls.size(), 1u);
}

TEST_F(Animation, SharedControllerWithEachObjectsOwnFrames) {
  // Written before the object is made, because the controller is looked up while its Animator
  // loads. The entry is Idle although Walk is listed first.
  content.write("Animation/Animal.json", R"J({"entry": "Idle", "states": [
      {"name": "Walk", "frames": {"pattern": "{dir}/Walk_{i}", "count": 4}, "fps": 8},
      {"name": "Idle", "frames": ["{dir}/Idle_1", "{dir}/Idle_2"], "fps": 2}]})J");
  auto& a = make(R"J([{"name": "Idle", "frames": ["Own/Sit"], "length": 2}])J",
                 R"J(, "controller": "Animation/Animal", "frames_dir": "Image/Animals/Cat")J");
  EXPECT_EQ(a.current_state(), "Idle");         // the controller's entry
  EXPECT_EQ(a.current_frame(), "Own/Sit");  // the object's own state replaces the shared one
  a.Play("Walk");
  // The shared states keep the controller's order, so Walk comes first, and its pattern is already
  // spelled out with this object's `frames_dir` and numbers from 1 to 4.
  const auto& walk = a.resolved_states().front();
  EXPECT_EQ(walk.frames, (std::vector<std::string>{"Image/Animals/Cat/Walk_1", "Image/Animals/Cat/Walk_2",
                                                   "Image/Animals/Cat/Walk_3", "Image/Animals/Cat/Walk_4"}));
  EXPECT_FLOAT_EQ(walk.length, 0.5f);  // 4 frames at 8 per second
  std::vector<std::string> seen;
  // One step of 0.125 s is exactly one frame at 8 per second, and it has an exact binary value, so
  // no rounding shifts the picture. The fifth look finds the loop back at the first frame.
  for (int i = 0; i < 5; ++i) {
    seen.push_back(a.current_frame());
    e.step_frame(0.125f);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Image/Animals/Cat/Walk_1", "Image/Animals/Cat/Walk_2",
                                            "Image/Animals/Cat/Walk_3", "Image/Animals/Cat/Walk_4",
                                            "Image/Animals/Cat/Walk_1"}));
}

TEST_F(Animation, ArtChosenAfterCreationTakesOver) {
  auto& a = make(R"J([{"name": "Idle", "frames": ["{dir}/Idle_1"], "length": 1}])J",
                 R"J(, "frames_dir": "Image/Animals/Cat")J");
  EXPECT_EQ(a.current_frame(), "Image/Animals/Cat/Idle_1");
  // The `{dir}` in the frame names has to follow this field after the states were resolved; a path
  // settled once at creation would keep showing the Cat.
  a.frames_dir = "Image/Animals/Fox";  // the spawner picks the animal once the body exists
  run(0.1f);
  EXPECT_EQ(a.current_frame(), "Image/Animals/Fox/Idle_1");
}

// The frame shown is remembered by its place among the states; new art, a new renderer or a
// state asked for again must still reach the screen.
TEST_F(Animation, NewArtOrANewRendererShowsTheFrameAlreadyPlaying) {
  auto& a = make(R"J([{"name": "Idle", "frames": ["{dir}/Idle_1", "{dir}/Idle_2"], "length": 1},
      {"name": "Run", "frames": ["{dir}/Run_1"], "length": 1}])J",
                 R"J(, "frames_dir": "Image/Animals/Cat", "sprite_target": "FakeSprite.sprite")J");
  auto* sprite = a.game_object().add<FakeSprite>();
  run(0.1f);
  EXPECT_EQ(sprite->sprite, "Image/Animals/Cat/Idle_1");

  a.frames_dir = "Image/Animals/Fox";  // the same length, written over the old text
  run(0.1f);
  EXPECT_EQ(sprite->sprite, "Image/Animals/Fox/Idle_1");
  e.registry().find("Animator")->field("frames_dir")->set(a, engine::Json("Image/Animals/Owl"), {});
  run(0.1f);
  EXPECT_EQ(sprite->sprite, "Image/Animals/Owl/Idle_1");
  a.frames_dir = "Image/Animals/Owl";  // the same art again: the state goes on where it was
  run(0.1f);
  EXPECT_EQ(a.current_state(), "Idle");
  EXPECT_NEAR(a.normalized_time(), 0.4f, 1e-4f);

  // Asked for by name again after the states were made again, a state still starts and continues.
  a.Play("Run");
  a.Play("Run");
  EXPECT_EQ(a.current_state(), "Run");
  EXPECT_EQ(a.normalized_time(), 0);
  a.Play("Fly");
  EXPECT_EQ(a.requested_state(), "Fly");
  EXPECT_EQ(a.current_state(), "Run");
  a.states.push_back(a.states.back());  // code gives the object a state of its own, then new art
  a.states.back().name = "Fly";
  a.frames_dir = "Image/Animals/Bat";
  a.Play("Fly");
  EXPECT_EQ(a.current_state(), "Fly");
  a.Play("Idle");
  EXPECT_EQ(sprite->sprite, "Image/Animals/Bat/Idle_1");

  // The renderer goes and another takes its place: it gets the frame showing, though the frame did
  // not change.
  e.destroy(*sprite);
  run(1.0f / 60);
  auto* next = a.game_object().add<FakeSprite>();
  run(1.0f / 60);
  EXPECT_EQ(next->sprite, "Image/Animals/Bat/Idle_1");
}

TEST_F(Animation, FramesGoToTheSpriteComponentEvenOnAModelThatJoinsLater) {
  auto& a = make(R"J([{"name": "Run", "frames": ["R1", "R2"], "length": 1}])J",
                 R"J(, "sprite_target": "FakeSprite.sprite")J");
  // There is no FakeSprite to write to yet, and the animator must run on without one.
  run(0.1f);
  auto& model = e.create_object("Model", &a.transform());
  auto* sprite = model.add<FakeSprite>();
  run(0.1f);
  // About 0.2 of the pass has gone, still in the first of two frames; the next half second brings
  // it to 0.7, in the second.
  EXPECT_EQ(sprite->sprite, "R1");
  run(0.5f);
  EXPECT_EQ(sprite->sprite, "R2");
}

TEST_F(Animation, TheRenderersSpriteFollowsTheFrames) {
  auto& o = e.instantiate(engine::Json::parse(R"J({"name": "Cat", "components": [
      {"type": "SpriteRenderer", "sprite": "Image/Animals/Cat/Idle_1"},
      {"type": "Animator", "frames_dir": "Image/Animals/Cat", "states": [
          {"name": "Run", "frames": {"pattern": "{dir}/Run_{i}", "count": 4}, "fps": 12}]}]})J"),
                          "Prefab/Test");
  auto* sprite = o.get<engine::SpriteRenderer>();
  EXPECT_EQ(sprite->sprite, "Image/Animals/Cat/Run_1");  // shown as soon as the state starts
  e.step_frame(1.0f / 60);
  // With the first step this makes 0.1 s, or 1.2 frames at 12 per second: clearly inside the
  // second frame and not on its edge.
  e.step_frame(1.0f / 12);
  EXPECT_EQ(sprite->sprite, "Image/Animals/Cat/Run_2");
}

TEST_F(Animation, TransformKeysMoveFromTheRestPoseAndLetGoOnLeaving) {
  auto& a = make(R"J([{"name": "Idle", "length": 1},
      {"name": "Land", "length": 1, "loop": false, "keys": [
          {"time": 0, "scale": [1, 1, 1], "position": [0, 0, 0]},
          {"time": 0.5, "scale": [1.2, 0.6, 1], "position": [0, -0.2, 0]},
          {"time": 1, "scale": 1}]}])J");
  // The rest pose, set before Land starts. Keys are relative to it: scales multiply it and
  // positions are added to it.
  a.transform().set_local_scale({2, 2, 2});
  a.transform().set_local_position({5, 1, 0});
  a.Play("Land", 0);
  run(0.25f);
  // At 0.25 the pose is halfway between the first two keys: scale 1.1 by 0.8 on a rest of 2 gives
  // 2.2 and 1.6, and an offset of -0.1 on a height of 1 gives 0.9.
  EXPECT_NEAR(a.transform().local_scale().x, 2.2f, 0.02f);
  EXPECT_NEAR(a.transform().local_scale().y, 1.6f, 0.02f);
  EXPECT_NEAR(a.transform().local_position().y, 0.9f, 0.01f);
  run(0.25f);
  EXPECT_NEAR(a.transform().local_scale().y, 1.2f, 0.01f);
  // Leaving the state puts the rest pose back within Play itself, with no frame in between, and
  // exactly, without any rounding left from the keys.
  a.Play("Idle");
  EXPECT_EQ(a.transform().local_scale(), (engine::Vec3{2, 2, 2}));
  EXPECT_EQ(a.transform().local_position(), (engine::Vec3{5, 1, 0}));
}

TEST_F(Animation, StatesMadeAgainMoveAndCallByTheirNewKeysAndEvents) {
  auto& a = make(R"J([{"name": "Bob", "length": 1, "keys": [{"time": 0, "position": [0, 1, 0]}],
      "events": [{"time": 0.5, "call": "Probe.Mark(1)"}]}])J",
                 R"J(, "frames_dir": "Image/A")J");
  run(0.1f);
  EXPECT_EQ(a.transform().local_position().y, 1);
  a.states[0].keys[0].position = engine::Vec3{0, 2, 0};  // code changes the state playing, then its art
  a.states[0].events[0].time = 0.25f;
  a.frames_dir = "Image/B";
  run(0.2f);
  EXPECT_EQ(a.transform().local_position().y, 2);
  ASSERT_EQ(probe->calls, (std::vector<std::string>{"Mark1"}));
  EXPECT_NEAR(probe->times[0], 0.25f, 1e-4f);
}

TEST_F(Animation, ContentMistakesAreNamedWhenTheTemplateLoads) {
  struct Case {
    const char* states;
    const char* extra;
    // A part of the message that must appear, not the whole text, so the wording around it may
    // change.
    const char* says;
  } cases[] = {
      {R"J([{"name": "A", "events": [{"time": 0.5, "call": "Nobody.Strike()"}]}])J", "",
       "unknown component type \"Nobody\""},
      {R"J([{"name": "A", "events": [{"time": 0.5, "call": "Probe.Strike(1)"}]}])J", "",
       "no operation \"Strike\" taking 1"},
      {R"J([{"name": "A", "events": [{"time": 0.5, "call": "Probe Strike"}]}])J", "", "not Type.Operation"},
      {R"J([{"name": "A", "events": [{"time": 12, "call": "Probe.Strike()"}]}])J", "", "outside 0 to 1"},
      {R"J([{"name": "A", "length": 0}])J", "", "length must be above 0"},
      {R"J([{"name": "A", "length": 1, "fps": 4, "frames": ["x"]}])J", "", "not both"},
      {R"J([{"name": "A", "lenght": 1}])J", "", "no field \"lenght\""},
      {"[]", R"J(, "controller": "Animation/Missing")J", "\"Animation/Missing\" not found"},
      // Numbers that would fill memory or overflow are refused with their range.
      {R"J([{"name": "A", "length": 1, "frames": {"pattern": "f{i}", "count": 2000000000}}])J", "",
       "frame count 2000000000 is outside 1 to 1000"},
      {R"J([{"name": "A", "length": 1, "frames": {"pattern": "f{i}", "count": 2, "first": 2147483647}}])J", "",
       "first frame 2147483647 is outside 0 to 1000000"},
      {R"J([{"name": "A", "length": 1, "frames": {"pattern": "f{i}", "count": 1e300}}])J", "", "out of the integer range"},
      {R"J([{"name": "A", "length": 1e30}])J", "", "at most 3600 seconds"},
      {R"J([{"name": "A", "fps": 1e9, "frames": ["x"]}])J", "", "at most 1000"},
  };
  for (auto& c : cases) {
    // Content that loads without an error gives an empty string, which contains none of the
    // expected parts, so a mistake that slips through fails here too.
    std::string err = error_of(c.states, c.extra);
    EXPECT_NE(err.find(c.says), std::string::npos) << c.states << " -> " << err;
  }
}

TEST_F(Animation, PlayByNameThroughTheRegistry) {
  auto& a = make(R"J([{"name": "Idle", "length": 1}, {"name": "Hit", "length": 1, "loop": false}])J");
  run(0.5f);
  auto b = engine::Binding::parse(R"J(Animator.Play("Hit", 0.5))J");
  // Takes the operation and arguments from the parsed text, the way content names a call, and must
  // have the same effect as calling Play directly, including the start at 0.5.
  e.registry().call(a, b.op, b.args, {});
  EXPECT_EQ(a.current_state(), "Hit");
  EXPECT_FLOAT_EQ(a.normalized_time(), 0.5f);
  // Leaves out the second argument, so the registry has to accept Play with the state name alone.
  b = engine::Binding::parse(R"J(Animator.Play("Idle"))J");
  e.registry().call(a, b.op, b.args, {});
  EXPECT_EQ(a.current_state(), "Idle");
}

}  // namespace
