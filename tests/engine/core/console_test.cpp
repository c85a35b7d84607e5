// The console reads and drives components through the registry, one line of JSON per query.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/render/camera.h"

#include "../../support/console_run.h"

namespace {

// Component made for these tests, with a field of each kind the console has to print or set, two
// operations, and hooks that record the events they receive.
class Gauge : public engine::Component {
 public:
  // Registered as the type's singleton; when set, a query without an index goes to it.
  static Gauge* instance;
  float level = 0.1f;
  engine::Vec3 where{1, 2, 3};
  engine::Ref<engine::GameObject> target;
  std::vector<std::string> heard;  // focus and background changes, in order
  int Add(int a, int b) { return a + b; }
  void Reset() { level = 0; }
  void on_application_focus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
  void on_application_pause(bool b) override { heard.push_back(b ? "background" : "foreground"); }
};
Gauge* Gauge::instance = nullptr;

// Fixture with an engine that knows Gauge and holds two of them. Their levels differ, 0.1 and 0.7,
// so the printed number tells which one answered.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e.registry()
        .add<Gauge>("Gauge")
        .singleton(&Gauge::instance)
        .field("level", &Gauge::level)
        .field("where", &Gauge::where)
        .field("target", &Gauge::target)
        .op("Add", &Gauge::Add)
        .op("Reset", &Gauge::Reset);
    // Creation order matters: it makes this one Gauge#0 and the next Gauge#1.
    first = e.create_object("first").add<Gauge>();
    second = e.create_object("second").add<Gauge>();
    second->level = 0.7f;
  }
  // The pointer is static and outlives the engine, so without this the next test would find it
  // aimed at a destroyed component.
  void TearDown() override { Gauge::instance = nullptr; }
  // Runs the lines; returns what they printed, with the exit code and errors left in members.
  std::string run(const std::string& script) {
    // Each run replaces the code and errors of the one before, so check them before running again.
    ConsoleRun r = ConsoleRun::of(e, script);
    code = r.code;
    errors = r.errors;
    return r.out;
  }
  engine::Engine e;
  Gauge* first = nullptr;
  Gauge* second = nullptr;
  int code = 0;
  std::string errors;
};

TEST_F(ConsoleTest, QueriesPrintOneLineOfJsonEach) {
  // Without an index and with no instance set, the first gauge answers: Reset takes its 0.1 to 0.0
  // and leaves the second alone. Floats print with a decimal point, whole numbers such as the sum
  // and the live count without.
  EXPECT_EQ(run("get Gauge.level\nget Gauge#1.level\nget Gauge.where\ncall Gauge.Add(2, 3)\ncall Gauge.Reset()\n"
                "get Gauge.level\nlive Gauge\ntimescale\n"),
            "0.1\n0.7\n[1.0, 2.0, 3.0]\n5\nnull\n0.0\n2\n1.0\n");
  EXPECT_EQ(code, 0) << errors;
}

TEST_F(ConsoleTest, TheManagersInstanceComesBeforeCreationOrder) {
  Gauge::instance = second;
  // The index still counts by creation, so #0 is the first gauge even while the instance is the
  // second.
  EXPECT_EQ(run("get Gauge.level\nget Gauge#0.level\n"), "0.7\n0.1\n");
}

TEST_F(ConsoleTest, SetTakesJsonAndReferencesPrintAsNameAndId) {
  // Ids are handed out by the engine, so the script and the expected text are built from the real
  // one.
  int id = second->game_object().instance_id();
  std::string out = run("set Gauge.level 0.25\nget Gauge.level\nset Gauge.target {\"id\": " + std::to_string(id) +
                        "}\nget Gauge.target\n");
  EXPECT_EQ(out, "0.25\n{\"name\": \"second\", \"id\": " + std::to_string(id) + "}\n");
  EXPECT_EQ(code, 0) << errors;
}

TEST_F(ConsoleTest, FloatsReadBackToTheSameValue) {
  // None of these is exact in binary, so the text needs enough digits to lead back to the same
  // float; the comparison allows no tolerance.
  for (float v : {0.1f, 1.0f / 3.0f, 123456.789f, -2.5e-7f}) {
    first->level = v;
    std::string text = run("get Gauge.level\n");
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
  }
}

TEST_F(ConsoleTest, ErrorsAreOneLineEachAndTheScriptGoesOn) {
  // Four faulty lines: an unknown type, an unknown field, an unknown operation and a missing
  // argument. The comment line adds no error, and the last query shows that the script went on.
  std::string out = run("get Nope.x\nget Gauge.nope\ncall Gauge.Fly()\ncall Gauge.Add(1)\n# a comment\nget Gauge.level\n");
  EXPECT_EQ(out, "0.1\n") << "the remaining commands still run";
  EXPECT_EQ(code, 1);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 4) << errors;
}

TEST_F(ConsoleTest, StepAdvancesGameTimeInSixtiethsOfASecond) {
  run("step 0.5\n");
  // Half a second is 30 frames of a sixtieth; the count runs on between scripts, so three more
  // make 33.
  EXPECT_EQ(e.time().frame_count, 30);
  run("frames 3\n");
  EXPECT_EQ(e.time().frame_count, 33);
}

TEST_F(ConsoleTest, TransformAndCameraPrintWorldPositionRotationAndScale) {
  auto& parent = first->game_object();
  // The child's world position is 10 + 2 * 1 = 12 across and 2 * 1 = 2 up, because the parent's
  // scale stretches the local offset. It also takes over the scale of 2, and keeps its own turn of
  // 90 degrees.
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_local_scale({2, 2, 2});
  auto& child = e.create_object("child", &parent.transform());
  child.transform().set_local_position({1, 1, 0});
  child.transform().set_local_euler({0, 0, 90});
  // The third gauge created, hence Gauge#2 in the script.
  child.add<Gauge>();
  auto& cam = e.create_object("Main Camera");
  cam.transform().set_position({0, 1, -10});
  cam.transform().set_euler({0, 180, 0});
  cam.add<engine::Camera>()->main = true;
  std::istringstream lines(run("transform Gauge#2\ncamera\n"));
  EXPECT_EQ(code, 0) << errors;
  std::string line;
  struct Want {
    const char* object;
    engine::Vec3 position, rotation, scale;
  };
  for (const Want& want : {Want{"child", {12, 2, 0}, {0, 0, 90}, {2, 2, 2}},
                           Want{"Main Camera", {0, 1, -10}, {0, 180, 0}, {1, 1, 1}}}) {
    ASSERT_TRUE(std::getline(lines, line));
    engine::Json got = engine::Json::parse(line);
    EXPECT_EQ(got.at("object"), want.object);
    for (auto [key, v] : {std::pair{"position", want.position}, {"rotation", want.rotation}, {"scale", want.scale}})
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got.at(key).at(i).get<float>(), i == 0 ? v.x : i == 1 ? v.y : v.z, 1e-3) << key << ": " << line;
  }
  // The line still holds the last one read, the camera's. The test never sets a size, so 5 is the
  // default.
  EXPECT_FLOAT_EQ(engine::Json::parse(line).at("size").get<float>(), 5.0f);
}

TEST_F(ConsoleTest, AnObjectsIdPicksItsComponentOrTheFirstBelowIt) {
  auto& holder = e.create_object("holder");
  auto& child = e.create_object("child", &holder.transform());
  // The holder has no gauge of its own, so its id has to lead to this one beneath it.
  child.add<Gauge>()->level = 0.3f;
  std::string second_id = std::to_string(second->game_object().instance_id());
  std::string holder_id = std::to_string(holder.instance_id());
  EXPECT_EQ(run("get Gauge@" + second_id + ".level\nget Gauge@" + holder_id + ".level\n"), "0.7\n0.3\n");
  EXPECT_EQ(code, 0) << errors;
  // Three ways to fail: an id no object has, an id that is not a number, and an object without the
  // component asked for.
  run("get Gauge@99999.level\nget Gauge@x.level\nget Camera@" + second_id + ".size\n");
  EXPECT_EQ(code, 1);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 3) << errors;
}

TEST_F(ConsoleTest, TransformMovesAnObjectToAPointOrToAnotherObject) {
  auto& spot = e.create_object("Spot");
  auto& mark = e.create_object("Mark", &spot.transform());
  spot.transform().set_position({4, 5, 0});
  mark.transform().set_local_position({1, -1, 0});
  // A depth of its own shows the difference between the two moves: two numbers keep the 7, while
  // moving to an object takes that object's depth, 0.
  first->game_object().transform().set_position({0, 0, 7});
  std::istringstream lines(run("transform Gauge 2 3\ntransform Gauge Spot/Mark\necho done\n"));
  EXPECT_EQ(code, 0) << errors;
  std::string line;
  // The mark's world position is the spot's (4, 5, 0) plus its local (1, -1, 0), which gives (5,
  // 4, 0).
  for (engine::Vec3 want : {engine::Vec3{2, 3, 7}, engine::Vec3{5, 4, 0}}) {
    ASSERT_TRUE(std::getline(lines, line));
    engine::Json p = engine::Json::parse(line).at("position");
    EXPECT_NEAR(p[0].get<float>(), want.x, 1e-5);
    EXPECT_NEAR(p[1].get<float>(), want.y, 1e-5);
    EXPECT_NEAR(p[2].get<float>(), want.z, 1e-5) << "z stays unless given";
  }
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "done") << "echo prints its text";
  // Five refusals: too few numbers, too many, one that is not finite, an unknown object, and a
  // known object without the named child.
  run("transform Gauge 1\ntransform Gauge 1 2 3 4\ntransform Gauge 1 nan\ntransform Gauge Nowhere\n"
      "transform Gauge Spot/Nothing\n");
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 5) << errors;
  EXPECT_NEAR(first->game_object().transform().position().x, 5, 1e-5) << "a refused move moves nothing";
}

TEST_F(ConsoleTest, FocusAndBackgroundReachEveryActiveComponent) {
  run("focus off\nfocus on\nbackground on\nbackground off\nfocus maybe\n");
  // Exactly four entries, so the unknown word at the end of the script reached no component.
  EXPECT_EQ(first->heard, (std::vector<std::string>{"blur", "focus", "background", "foreground"}));
  EXPECT_EQ(second->heard, first->heard);
  EXPECT_EQ(code, 1) << "a word other than on or off is an error";
}

TEST(ConsoleCommands, BelongToTheirEngine) {
  {
    engine::Engine first;
    // The command goes into this engine's registry, which is destroyed with it at the end of the
    // scope.
    first.registry().add_command("hello", [](engine::Engine&, const std::string&) { return std::string("hi"); });
    EXPECT_EQ(ConsoleRun::of(first, "hello\n").out, "hi\n");
  }
  engine::Engine second;
  // The second command proves that the script continues after the unknown one and that built-in
  // commands are there from the start.
  ConsoleRun r = ConsoleRun::of(second, "hello\nmusic\n");
  EXPECT_EQ(r.code, 1) << "a new engine has only the engine's own commands";
  EXPECT_NE(r.errors.find("unknown command \"hello\""), std::string::npos) << r.errors;
  EXPECT_NE(r.out.find("\"backend\": \"headless\""), std::string::npos) << r.out;
}

}  // namespace
