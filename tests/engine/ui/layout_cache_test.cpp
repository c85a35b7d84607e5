// The screens are laid out again exactly when something the layout reads changed, and then only the
// part that changed, giving what laying out the whole screen gives; a frame with nothing changed
// reuses the last layout.
#include "engine/ui/layout_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace {

// Each case builds its own copy of this small screen: a panel with an image and an inactive child,
// and a bar whose slider drives a fill. The constructor steps one frame, so the first layout is
// already behind it and a counter read afterwards grows only through what the case does.
struct Screen {
  engine::Engine e;
  engine::GameObject* root;
  engine::GameObject* panel;
  engine::GameObject* hidden;
  engine::UIRect* panel_rect;
  engine::Slider* slider;
  engine::GameObject* fill;
  // Empty unless a test fills it, so a change that indexes it can run only after the cells are
  // created.
  std::vector<engine::GameObject*> cells;

  Screen() {
    // The window size is static state of Input rather than part of the engine, so it is set before
    // the first layout instead of being inherited from an earlier test.
    engine::Input::set_window_size(1920, 1080);
    root = &e.create_object("Screen");
    root->add<engine::Canvas>();
    panel = &e.create_object("Panel", &root->transform());
    panel_rect = panel->add<engine::UIRect>();
    panel->add<engine::Image>();
    hidden = &e.create_object("Hidden", &panel->transform());
    hidden->add<engine::UIRect>();
    // Inactive from the start, so the panel counts as one placed object until a case shows its
    // child.
    hidden->set_active(false);
    auto& bar = e.create_object("Bar", &root->transform());
    bar.add<engine::UIRect>()->size = {400, 40};
    slider = bar.add<engine::Slider>();
    fill = &e.create_object("Fill", &bar.transform());
    // With no size of its own, the fill gets its width entirely from the slider: a value of 0.25
    // on the 400 wide bar gives 100.
    fill->add<engine::UIRect>()->size = {0, 0};
    slider->fill = fill->ref();
    e.step_frame(1.0f / 60);
  }
  // Both counters are running totals, so the tests compare readings taken before and after a
  // change.
  long made() { return e.system<engine::UISystem>()->layouts_made(); }
  long placed() { return e.system<engine::UISystem>()->objects_placed(); }
};

// What the UI system holds now against a whole new layout of the same screens.
void ExpectLikeAWholeLayout(engine::Engine& e, const char* what) {
  engine::Vec2 screen{float(engine::Input::window_width()), float(engine::Input::window_height())};
  // Both sides get the same window size and safe area, so a difference can only come from what the
  // system kept between frames.
  const auto& held = e.system<engine::UISystem>()->layouts_for_drawing(e, screen, engine::safe_area());
  auto whole = engine::layout_canvases(e, screen, engine::safe_area());
  // The loops below index both lists with one counter, so unequal sizes must stop here. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(held.size(), whole.size()) << what;
  for (size_t c = 0; c < whole.size(); ++c) {
    ASSERT_EQ(held[c].nodes.size(), whole[c].nodes.size()) << what;
    for (size_t i = 0; i < whole[c].nodes.size(); ++i) {
      const engine::UINode &a = held[c].nodes[i], &b = whole[c].nodes[i];
      EXPECT_EQ(a.object, b.object) << what << ": node " << i;
      // Here x is the held rectangle and y the freshly computed one, not coordinates.
      for (auto [x, y] : {std::pair{a.rect, b.rect}, std::pair{a.hit, b.hit}, std::pair{a.clip, b.clip}}) {
        EXPECT_FLOAT_EQ(x.x0, y.x0) << what << ": " << b.object->name();
        EXPECT_FLOAT_EQ(x.y0, y.y0) << what << ": " << b.object->name();
        EXPECT_FLOAT_EQ(x.x1, y.x1) << what << ": " << b.object->name();
        EXPECT_FLOAT_EQ(x.y1, y.y1) << what << ": " << b.object->name();
      }
      EXPECT_EQ(a.clipped, b.clipped) << what << ": " << b.object->name();
      EXPECT_EQ(a.widget, b.widget) << what << ": " << b.object->name();
      EXPECT_EQ(a.blocks, b.blocks) << what << ": " << b.object->name();
    }
  }
}

TEST(LayoutCache, AnUnchangedScreenIsNotLaidOutAgain) {
  Screen s;
  long before = s.made();
  s.e.step_seconds(1);
  EXPECT_EQ(s.made(), before);
}

TEST(LayoutCache, EachChangeTheLayoutReadsLaysItOutOnce) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
  };
  const Case cases[] = {
      {"moved", [](Screen& s) { s.panel_rect->offset = {10, 0}; }},
      {"resized", [](Screen& s) { s.panel_rect->size = {300, 100}; }},
      {"anchored", [](Screen& s) { s.panel_rect->anchor_max = {1, 1}; }},
      {"scaled", [](Screen& s) { s.panel->transform().set_local_scale({2, 2, 1}); }},
      {"shown", [](Screen& s) { s.hidden->set_active(true); }},
      {"hidden", [](Screen& s) { s.panel->set_active(false); }},
      {"child added", [](Screen& s) { s.e.create_object("New", &s.panel->transform()).add<engine::UIRect>(); }},
      {"child destroyed", [](Screen& s) { s.e.destroy(*s.hidden); }},
      {"component added", [](Screen& s) { s.panel->add<engine::Button>(); }},
      {"component disabled", [](Screen& s) { s.panel->get<engine::Image>()->set_enabled(false); }},
      {"takes pointers no more", [](Screen& s) { s.panel->get<engine::Image>()->raycast_target = false; }},
      {"slider value", [](Screen& s) { s.slider->set_value_without_notify(0.5f); }},
      {"window", [](Screen&) { engine::Input::set_window_size(1280, 720); }},
      {"safe area", [](Screen&) { engine::set_safe_area({40, 0, 0, 0}); }},
      {"canvas order", [](Screen& s) { s.root->get<engine::Canvas>()->sort_order = 3; }},
      {"new screen", [](Screen& s) { s.e.create_object("Other").add<engine::Canvas>(); }},
  };
  for (const Case& c : cases) {
    // A new screen per case keeps one change from hiding or adding to the next.
    Screen s;
    long before = s.made();
    c.change(s);
    s.e.step_frame(1.0f / 60);
    EXPECT_EQ(s.made(), before + 1) << c.what;
    ExpectLikeAWholeLayout(s.e, c.what);
    // A second frame with nothing changed must add no layout: a change is used up once, and the
    // comparison above has not caused another.
    s.e.step_frame(1.0f / 60);
    EXPECT_EQ(s.made(), before + 1) << c.what << ": and then stays";
    // The safe area and window size outlive the Screen. Its constructor sets only the window size
    // again, so without this reset the 40 unit inset would carry over into the later cases.
    engine::set_safe_area({});
    engine::Input::set_window_size(1920, 1080);
  }
}

// A change lays out again only the object it is on, or the parent that places it, with what lies
// under it; the rest of the screen keeps its layout.
TEST(LayoutCache, AChangeLaysOutOnlyItsPartOfTheScreen) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
    long placed;  // objects laid out again
  };
  // The counts are exact. The slider places the bar and fill, 2; the scale places the panel alone,
  // 1, as its child is inactive; hiding one of three cells places the row and the two still
  // active, 3.
  const Case cases[] = {
      {"a slider's value: the bar and its fill", [](Screen& s) { s.slider->set_value_without_notify(0.75f); }, 2},
      {"a scale: the panel and what it holds", [](Screen& s) { s.panel->transform().set_local_scale({2, 1, 1}); }, 1},
      {"a placement: from its parent, the screen", [](Screen& s) { s.fill->get<engine::UIRect>()->offset = {5, 0}; }, 2},
      {"shown: its parent and it", [](Screen& s) { s.hidden->set_active(true); }, 2},
      {"a cell hidden: the grid and its cells", [](Screen& s) { s.cells[1]->set_active(false); }, 3},
  };
  for (const Case& c : cases) {
    Screen s;
    // A row of cells beside the bar, which only the last change touches.
    auto& row = s.e.create_object("Row", &s.root->transform());
    row.add<engine::UIRect>()->size = {800, 40};
    auto* grid = row.add<engine::GridLayout>();
    grid->cell_size = {100, 40};
    grid->fit = engine::FitContent::None;
    for (int i = 0; i < 3; ++i) {
      s.cells.push_back(&s.e.create_object("Cell", &row.transform()));
      s.cells.back()->add<engine::UIRect>();
    }
    // The row and its cells are laid out before the counter is read; otherwise their first
    // placement would be counted as part of the change.
    s.e.step_frame(1.0f / 60);
    long before = s.placed();
    c.change(s);
    s.e.step_frame(1.0f / 60);
    EXPECT_EQ(s.placed() - before, c.placed) << c.what;
    ExpectLikeAWholeLayout(s.e, c.what);
  }
}

TEST(LayoutCache, TheNewLayoutIsTheOneCodeReads) {
  Screen s;
  // Two changes in separate parts of the screen share one frame, and both must show in the
  // rectangles read after it.
  s.panel_rect->size = {300, 100};
  s.slider->set_value_without_notify(0.25f);
  s.e.step_frame(1.0f / 60);
  EXPECT_FLOAT_EQ(s.panel_rect->rect().width(), 300);
  EXPECT_FLOAT_EQ(s.fill->get<engine::UIRect>()->rect().width(), 100);
  // A scroll set by code lands at the next layout, held in its range.
  auto& list_object = s.e.create_object("List", &s.root->transform());
  list_object.add<engine::UIRect>()->size = {200, 200};
  auto* list = list_object.add<engine::ScrollList>();
  auto& content = s.e.create_object("Content", &list_object.transform());
  auto* content_rect = content.add<engine::UIRect>();
  // Content 600 tall in a 200 tall list leaves 400 to scroll, so the 100 added below stays within
  // range and is not cut short.
  content_rect->size = {200, 600};
  list->content = content.ref();
  s.e.step_frame(1.0f / 60);
  // Copied as a number before scrolling, because the next layout replaces the rectangle it is read
  // from.
  float top = content_rect->rect().y1;
  list->scroll.y += 100;
  s.e.step_frame(1.0f / 60);
  EXPECT_FLOAT_EQ(content_rect->rect().y1, top + 100);
}

}  // namespace
