// Templates set fields by name, resolve references inside their tree and name what is wrong.
#include <gtest/gtest.h>

#include "../../support/temp_content.h"
#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/registry.h"

namespace {

// Builds Creature components from JSON templates and checks what arrives in their fields, or what
// the error says when a template is wrong. The fixture first registers Creature and ties each JSON
// key to a member, since templates name types and fields by string. Tests then call instantiate
// and read the component back, or go through error_of, which turns a ContentError into its text. A
// template that refers to another one by path has that other one written to the temporary content
// first.
enum class Mood { Calm = 0, Angry = 1 };

class Creature : public engine::Component {
 public:
  float speed = 1.5f;   // units per second
  int lives = 3;
  bool brave = false;
  Mood mood = Mood::Calm;
  std::string cry = "meow";
  // A template may give fewer than three numbers: [5, 6] becomes {5, 6, 0}.
  engine::Vec3 home{};
  std::vector<int> marks;
  engine::Ref<engine::GameObject> muzzle;
  // The underscore is there because friend is a C++ keyword. The JSON key is plain "friend", and
  // its path names an object, from which the reference takes the Creature.
  engine::Ref<Creature> friend_;
  engine::TemplateRef bullet;
  int legs = 4;  // 0 to 8
};

class Templates : public ::testing::Test {
 protected:
  void SetUp() override {
    // The legs entry has two more arguments, its lowest and highest allowed value. A value outside
    // them is refused with a message that quotes "0 to 8".
    e.registry()
        .add<Creature>("Creature")
        .field("speed", &Creature::speed)
        .field("lives", &Creature::lives)
        .field("legs", &Creature::legs, 0, 8)
        .field("brave", &Creature::brave)
        .field("mood", &Creature::mood)
        .field("cry", &Creature::cry)
        .field("home", &Creature::home)
        .field("marks", &Creature::marks)
        .field("muzzle", &Creature::muzzle)
        .field("friend", &Creature::friend_)
        .field("bullet", &Creature::bullet);
  }
  // Returns the message of the ContentError, or an empty string when the template was accepted.
  // Exceptions of other types pass through and fail the test.
  std::string error_of(const char* json) {
    try {
      e.instantiate(engine::Json::parse(json), "Prefab/Test");
    } catch (const engine::ContentError& err) {
      return err.what();
    }
    return "";
  }
  // Declared before the engine on purpose: members are built in this order and destroyed in
  // reverse, so the content roots are set before the engine starts and outlast it.
  TempContent content;
  engine::Engine e;
};

TEST_F(Templates, FieldsOfEveryKindAndReferencesInsideTheTree) {
  // The plain values differ from Creature's defaults, so a field that was never set cannot pass by
  // accident. For lives, 2.9 also tells truncation (2) from rounding (3, which is the default as
  // well).
  auto& root = e.instantiate(engine::Json::parse(R"({
    "name": "Cat", "tag": "MainPlayer", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
    "components": [{"type": "Creature", "speed": 4, "lives": 2.9, "brave": true, "mood": 1, "cry": "nya",
                    "home": [5, 6], "marks": [1, 2], "muzzle": "Body/Gun", "friend": "Buddy",
                    "bullet": "Prefab/Bullet/Pellet"}],
    "children": [{"name": "Body", "children": [{"name": "Gun", "position": [0.5, 0, 0]}]},
                 {"name": "Buddy", "components": [{"type": "Creature", "friend": ""}]}]
  })"),
                            "Prefab/Test");
  auto* c = root.get<Creature>();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->speed, 4.0f);
  EXPECT_EQ(c->lives, 2) << "an integer read of 2.9 truncates";
  EXPECT_TRUE(c->brave);
  EXPECT_EQ(c->mood, Mood::Angry);
  EXPECT_EQ(c->cry, "nya");
  EXPECT_EQ(c->home, (engine::Vec3{5, 6, 0}));
  EXPECT_EQ(c->marks, (std::vector<int>{1, 2}));
  ASSERT_TRUE(c->muzzle);
  EXPECT_EQ(c->muzzle->name(), "Gun");
  ASSERT_TRUE(c->friend_);
  EXPECT_EQ(c->friend_->game_object().name(), "Buddy");
  EXPECT_EQ(c->friend_->friend_.get(), c) << "an empty path names the template's root";
  EXPECT_EQ(c->bullet.path, "Prefab/Bullet/Pellet");
  EXPECT_EQ(root.tag(), "MainPlayer");
  EXPECT_NEAR(root.transform().local_euler().y, 90.0f, 1e-3f);
  // A single number for scale is spread over all three axes.
  EXPECT_EQ(root.transform().local_scale(), (engine::Vec3{2, 2, 2}));
}

TEST_F(Templates, NestedTemplatesKeepTheirOwnReferencesAndTakeOverrides) {
  // "Tip" is a path inside Inner. Seen from Outer's root the same object is "Renamed/Tip", so the
  // reference resolves only if the nested template uses its own root.
  content.write("Prefab/Inner.json", R"({"name": "Inner", "components": [{"type": "Creature", "muzzle": "Tip"}],
                                          "children": [{"name": "Tip"}]})");
  auto& root = e.instantiate(engine::Json::parse(R"({
    "name": "Outer", "children": [{"prefab": "Prefab/Inner", "name": "Renamed", "override": {"Creature": {"speed": 9}}}]
  })"),
                            "Prefab/Outer");
  // The name given beside "prefab" replaces the template's own name, "Inner".
  auto* inner = root.transform().find("Renamed");
  ASSERT_NE(inner, nullptr);
  auto* c = inner->game_object().get<Creature>();
  // The override is keyed by component type and then by field. It changes speed from its default
  // of 1.5 to 9, while the muzzle reference it does not mention survives.
  EXPECT_FLOAT_EQ(c->speed, 9.0f);
  ASSERT_TRUE(c->muzzle);
  EXPECT_EQ(c->muzzle->name(), "Tip");
}

TEST_F(Templates, ErrorsNameTheTemplateObjectAndField) {
  // Each listed piece must occur somewhere in the message, whatever the rest of the wording. The
  // numeric cases fail for different reasons: 3000000000 is whole but above the int maximum of
  // 2147483647, 1e300 is beyond integers altogether and also beyond float, and 9 fits an int but
  // not the range of legs.
  struct Case {
    const char* json;
    std::vector<std::string> mentions;
  } cases[] = {
      {R"({"name": "X", "components": [{"type": "Dragon"}]})", {"Prefab/Test", "Dragon"}},
      {R"({"name": "X", "components": [{"type": "Creature", "wings": 2}]})", {"Prefab/Test", "Creature", "wings"}},
      {R"({"name": "X", "components": [{"type": "Creature", "cry": 5}]})", {"Creature.cry", "text"}},
      {R"({"name": "X", "components": [{"type": "Creature", "muzzle": "Nope"}]})", {"Creature.muzzle", "Nope"}},
      {R"({"name": "X", "layer": "Lava"})", {"Lava"}},
      {R"({"name": "X", "children": [{"prefab": "Prefab/Missing"}]})", {"Prefab/Missing"}},
      // Numbers that do not fit their field, or lie outside its range, are refused, never cut.
      {R"({"name": "X", "components": [{"type": "Creature", "lives": 3000000000}]})", {"Creature.lives", "out of range"}},
      {R"({"name": "X", "components": [{"type": "Creature", "lives": 1e300}]})", {"Creature.lives", "integer range"}},
      {R"({"name": "X", "components": [{"type": "Creature", "speed": 1e300}]})", {"Creature.speed", "out of range"}},
      {R"({"name": "X", "components": [{"type": "Creature", "legs": 9}]})", {"Creature.legs", "0 to 8"}},
  };
  // All cases share one engine, so an object left by any failed template would show in the count
  // after the loop.
  for (auto& c : cases) {
    std::string err = error_of(c.json);
    // An empty text means the faulty template was accepted; stopping here avoids a run of failed
    // searches in nothing.
    ASSERT_FALSE(err.empty()) << c.json;
    for (auto& m : c.mentions) EXPECT_NE(err.find(m), std::string::npos) << err;
  }
  EXPECT_EQ(e.object_count(), 0u) << "a template that fails leaves nothing behind";
}

}  // namespace
