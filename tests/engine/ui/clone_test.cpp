// Hidden templates cloned into containers: the copy is whole, refers to its own parts and is laid out.
#include "engine/ui/clone.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

namespace {

// Checks cloning on a shop screen that holds a hidden template, ItemBase, beside the grid its
// copies go into. One test compares a copy with the template field by field, one shows three
// copies and reads the cells they land in, and one looks at the JSON form and instantiates it
// again. The template has one reference to an object outside itself and one to its own child,
// because a copy must treat the two differently.
class Clones : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layer has to exist before the screen is read, because the template asks for "Cells" by
    // name.
    e.layers().define(8, "Cells");
    // The raw string is delimited with a tilde because the on_click text contains a closing
    // parenthesis followed by a quote, which would end a plain raw string early.
    screen_ = &e.instantiate(engine::Json::parse(R"~({"name": "Shop", "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Grid", "components": [
           {"type": "UIRect", "anchor_min": [0, 1], "anchor_max": [0, 1], "pivot": [0, 1], "size": [400, 0]},
           {"type": "GridLayout", "cell_size": [200, 100]}]},
        {"name": "Back"},
        {"name": "ItemBase", "active": false, "layer": "Cells", "scale": [0.5, 0.5, 1], "components": [
           {"type": "UIRect", "size": [180, 90]},
           {"type": "Button", "target": "Back", "on_click": "Text.set_text(\"x\")", "hit_padding": [4, 8]},
           {"type": "Toggle", "checkmark": "ItemBase/Mark", "enabled": false}],
         "children": [
           {"name": "Level", "components": [{"type": "Text", "text": "LV1", "font_size": 22, "color": "#ff8000"}]},
           {"name": "Mark", "components": [{"type": "UIRect"}]}]}]})~"),
                             "UI/Shop");
  }
  engine::GameObject& at(const std::string& path) { return screen_->transform().find(path)->game_object(); }
  engine::Engine e;
  engine::GameObject* screen_ = nullptr;
};

TEST_F(Clones, ACopyHasTheTemplatesFieldsAndRefersToItsOwnParts) {
  auto& tmpl = at("ItemBase");
  auto& copy = engine::clone(tmpl, &at("Grid").transform());
  EXPECT_EQ(copy.transform().parent(), &at("Grid").transform());
  EXPECT_EQ(copy.name(), "ItemBase");
  EXPECT_FALSE(copy.active_self()) << "a hidden template gives a hidden copy";
  // The template names its layer "Cells", which SetUp defined as number 8.
  EXPECT_EQ(copy.layer(), 8);
  EXPECT_EQ(copy.transform().local_scale(), (engine::Vec3{0.5f, 0.5f, 1}));
  auto* b = copy.get<engine::Button>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->hit_padding, (engine::Vec2{4, 8}));
  EXPECT_EQ(b->target.get(), &at("Back")) << "a reference out of the template keeps its target";
  auto* t = copy.get<engine::Toggle>();
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(t->checkmark.get(), &copy.transform().find("Mark")->game_object())
      << "a reference into the template points into the copy";
  auto* level = copy.transform().find("Level")->game_object().get<engine::Text>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->text, "LV1");
  EXPECT_FLOAT_EQ(level->font_size, 22);
  // The middle byte of #ff8000 is hex 80, that is 128 of 255.
  EXPECT_FLOAT_EQ(level->color.g, 128 / 255.0f);
  level->set_text("LV2");
  EXPECT_EQ(tmpl.transform().find("Level")->game_object().get<engine::Text>()->text, "LV1")
      << "copies are separate";
}

TEST_F(Clones, CopiesShownInAGridTakeTheNextCells) {
  std::vector<engine::GameObject*> cells;
  for (int i = 0; i < 3; ++i) {
    auto& c = engine::clone(at("ItemBase"), &at("Grid").transform());
    // The template is at half scale, and a rect is scaled about its pivot, so without this the
    // copies would not fill their cells.
    c.transform().set_local_scale({1, 1, 1});
    // The template's toggle is disabled and so are its copies; it has to be enabled to hide its
    // mark when it starts.
    c.get<engine::Toggle>()->set_enabled(true);
    c.set_active(true);
    cells.push_back(&c);
  }
  e.step_frame(1.0f / 60);
  auto rect = [](engine::GameObject* o) { return o->get<engine::UIRect>()->rect(); };
  // The grid is 400 wide with 200-wide cells, so two fit in a row and the third copy starts the
  // next one, 100 lower. The cells are 200 x 100, so the template's own size of 180 x 90 gives way
  // to the cell size.
  EXPECT_EQ(rect(cells[0]), (engine::Rect{0, 980, 200, 1080}));
  EXPECT_EQ(rect(cells[1]), (engine::Rect{200, 980, 400, 1080}));
  EXPECT_EQ(rect(cells[2]), (engine::Rect{0, 880, 200, 980}));
  EXPECT_NEAR(at("Grid").get<engine::UIRect>()->rect().height(), 200, 1e-3);
  EXPECT_FALSE(cells[0]->get<engine::Toggle>()->checkmark->active_self())
      << "the copy's toggle hid its own mark";
  // active_self is the object's own flag, so it is true here although the parent ItemBase is
  // hidden.
  EXPECT_TRUE(at("ItemBase/Mark").active_self()) << "and not the template's";
}

TEST_F(Clones, TheTemplateFormIsThePrefabFormat) {
  engine::Json t = engine::to_template(at("ItemBase"));
  EXPECT_EQ(t["name"], "ItemBase");
  EXPECT_EQ(t["active"], false);
  EXPECT_EQ(t["layer"], "Cells");
  ASSERT_EQ(t["components"].size(), 3u);
  // The screen wrote this path as "ItemBase/Mark". In the template form it is relative to the
  // template's root, so it still resolves when the form is instantiated elsewhere.
  EXPECT_EQ(t["components"][2]["checkmark"], "Mark");
  EXPECT_EQ(t["components"][2]["enabled"], false);
  EXPECT_FALSE(t["components"][0].contains("rect")) << "read-only values are left out";
  ASSERT_EQ(t["children"].size(), 2u);
  auto& again = e.instantiate(t, "copy");
  EXPECT_EQ(again.transform().find("Level")->game_object().get<engine::Text>()->text, "LV1");
}

}  // namespace
