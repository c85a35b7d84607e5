// Finding components by type: the per-type lists follow components as they come and go, whatever
// the order in which types are first asked about, and an object's get<T> answers like a cast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

struct Shape : engine::Component {
  std::string label;
};
struct Box : Shape {};
struct Ball : Shape {};
struct Plain : engine::Component {};
// A component that also carries an interface that is not a component.
struct Named {
  virtual ~Named() = default;
  virtual std::string title() const = 0;
};
struct Sign : engine::Component, Named {
  std::string title() const override { return "sign"; }
};

template <class T>
std::vector<std::string> labels(engine::Engine& e) {
  std::vector<std::string> out;
  for (T* s : e.template components_of<T>()) out.push_back(s->label);
  return out;
}

Shape* add_shape(engine::GameObject& o, bool ball, std::string label) {
  Shape* s = ball ? static_cast<Shape*>(o.add<Ball>()) : o.add<Box>();
  s->label = std::move(label);
  return s;
}

TEST(ComponentLookup, ListsFollowAddsAndDestroysInCreationOrder) {
  // Asked before, between and after the components come: the answers are the same.
  for (int ask_at : {0, 1, 2}) {
    SCOPED_TRACE(ask_at);
    engine::Engine e;
    if (ask_at == 0) { EXPECT_TRUE(labels<Shape>(e).empty()); }
    auto& a = e.create_object("a");
    add_shape(a, false, "a1");
    a.add<Plain>();
    if (ask_at == 1) { EXPECT_EQ(labels<Ball>(e), std::vector<std::string>{}); }
    auto& b = e.create_object("b");
    Shape* b1 = add_shape(b, true, "b1");
    add_shape(a, true, "a2");
    EXPECT_EQ(labels<Shape>(e), (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(labels<Ball>(e), (std::vector<std::string>{"b1", "a2"}));
    EXPECT_EQ(labels<Box>(e), (std::vector<std::string>{"a1"}));

    // A destroyed component leaves the lists at once, its object's get with it.
    e.destroy(*b1);
    EXPECT_EQ(labels<Shape>(e), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(b.get<Shape>(), nullptr);
    e.step_frame(1.0f / 60);
    e.destroy(a);
    e.step_frame(1.0f / 60);
    EXPECT_TRUE(labels<Shape>(e).empty());
    EXPECT_EQ(e.find_components<engine::Component>().size(), 0u);
  }
}

TEST(ComponentLookup, ManyComeAndGoWithoutLosingAny) {
  engine::Engine e;
  std::vector<engine::GameObject*> objects;
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 100; ++i) {
      auto& o = e.create_object("o");
      add_shape(o, i % 3 == 0, std::to_string(round) + "." + std::to_string(i));
      objects.push_back(&o);
    }
    // Every other object goes; the lists keep the rest in order.
    for (size_t i = 0; i < objects.size(); i += 2) e.destroy(*objects[i]);
    e.step_frame(1.0f / 60);
    std::vector<engine::GameObject*> kept;
    for (size_t i = 1; i < objects.size(); i += 2) kept.push_back(objects[i]);
    objects = kept;
    std::vector<std::string> want;
    for (auto* o : objects) want.push_back(o->get<Shape>()->label);
    ASSERT_EQ(labels<Shape>(e), want);
  }
}

TEST(ComponentLookup, GetAnswersLikeACast) {
  engine::Engine e;
  auto& o = e.create_object("o");
  o.add<Plain>();
  Sign* sign = o.add<Sign>();
  Box* box = o.add<Box>();
  EXPECT_EQ(o.get<Shape>(), box);
  EXPECT_EQ(o.get<Box>(), box);
  EXPECT_EQ(o.get<Ball>(), nullptr);
  EXPECT_EQ(o.get<Sign>(), sign);
  ASSERT_NE(o.get<Named>(), nullptr);
  EXPECT_EQ(o.get<Named>()->title(), "sign");
  EXPECT_EQ(o.get<Named>(), static_cast<Named*>(sign));
  EXPECT_TRUE(box->is<Shape>());
  EXPECT_FALSE(box->is<Named>());
  EXPECT_EQ(box->as<Ball>(), nullptr);
  EXPECT_EQ(e.find_components<Named>(), std::vector<Named*>{sign});
}

TEST(ComponentLookup, ComponentsAddedWhileWalkingWaitForTheNextWalk) {
  engine::Engine e;
  auto& o = e.create_object("o");
  add_shape(o, false, "first");
  int seen = 0;
  for (Shape* s : e.components_of<Shape>()) {
    (void)s;
    ++seen;
    for (int i = 0; i < 50; ++i) add_shape(o, true, "more");  // the list grows under the walk
  }
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(labels<Shape>(e).size(), 51u);
}

}  // namespace
