// Screens on any window: the canvas rule, rect placement, grids, and the geometry of filled images.
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Checks the layout arithmetic from the outside in. The canvas rule turns a window and its insets
// into a scale and a canvas size; anchors, pivot, size and offset place a rect in its parent;
// grids deal out cells; and fill_geometry turns a rect into textured triangles. Most of this is
// called directly with plain numbers, while the ScreenLayout tests instantiate JSON and run
// layout_canvases over it. In canvas units y runs up from the bottom-left, in window pixels it
// runs down from the top.
constexpr Vec2 kReference{1920, 1080};

TEST(CanvasRule, TheReferenceFitsEveryWindowFrom4By3To22By9WithoutStretching) {
  struct Case {
    const char* what;
    Vec2 window;
    float scale;
    Vec2 canvas;
  };
  // The scale is the smaller of window width / 1920 and window height / 1080, and the canvas is
  // the window divided by it. For 1024 x 768 these are 0.533 and 0.711; 0.533 wins, so the canvas
  // is 1920 wide and 768 / 0.533 = 1440 high. For 2200 x 900 the height decides with 0.833, and
  // the canvas grows to 2640 wide.
  const Case cases[] = {
      {"4:3", {1024, 768}, 1024 / 1920.0f, {1920, 1440}},
      {"4:3 large", {1440, 1080}, 0.75f, {1920, 1440}},
      {"16:9", {1920, 1080}, 1, {1920, 1080}},
      {"16:9 small", {1280, 720}, 2 / 3.0f, {1920, 1080}},
      {"19.5:9", {2340, 1080}, 1, {2340, 1080}},
      {"22:9", {2200, 900}, 900 / 1080.0f, {2640, 1080}},
  };
  for (const Case& c : cases) {
    auto s = engine::CanvasScale::fit(kReference, c.window, {});
    EXPECT_NEAR(s.scale, c.scale, 1e-5) << c.what;
    EXPECT_NEAR(s.size.x, c.canvas.x, 1e-2) << c.what;
    EXPECT_NEAR(s.size.y, c.canvas.y, 1e-2) << c.what;
    // The small allowance covers float rounding, which can leave the side that fits exactly a hair
    // under the reference.
    EXPECT_GE(s.size.x + 1e-3f, kReference.x) << c.what << ": the whole reference fits";
    EXPECT_GE(s.size.y + 1e-3f, kReference.y) << c.what;
    // The canvas covers the window exactly, with one scale for both axes.
    Vec2 top_right = s.to_pixels({s.size.x, s.size.y});
    EXPECT_NEAR(top_right.x, c.window.x, 1e-2) << c.what;
    EXPECT_NEAR(top_right.y, 0, 1e-2) << c.what;
    Vec2 bottom_left = s.to_pixels({0, 0});
    EXPECT_NEAR(bottom_left.x, 0, 1e-3) << c.what;
    EXPECT_NEAR(bottom_left.y, c.window.y, 1e-2) << c.what;
    // Going to pixels and back has to return the same point, since pointers arrive in pixels and
    // widgets are placed in canvas units.
    Vec2 back = s.to_canvas(s.to_pixels({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-2) << c.what;
    EXPECT_NEAR(back.y, 456, 1e-2) << c.what;
  }
}

TEST(CanvasRule, SafeAreaInsetsKeepTheCanvasClearOfTheNotch) {
  // The insets are left 100, top 0, right 60 and bottom 40. That leaves 2180 x 1040 pixels, and
  // 1040 / 1080 is the smaller ratio, so the height sets the scale.
  auto s = engine::CanvasScale::fit(kReference, {2340, 1080}, {100, 0, 60, 40});
  EXPECT_NEAR(s.scale, 1040 / 1080.0f, 1e-5);
  Vec2 origin = s.to_pixels({0, 0});
  EXPECT_NEAR(origin.x, 100, 1e-3);
  EXPECT_NEAR(origin.y, 1040, 1e-3);
  Vec2 far = s.to_pixels(s.size);
  EXPECT_NEAR(far.x, 2340 - 60, 1e-2);
  EXPECT_NEAR(far.y, 0, 1e-2);
}

TEST(RectPlacement, AnchorsPivotSizeAndOffset) {
  const Rect parent{0, 0, 1000, 500};
  struct Case {
    const char* what;
    Vec2 amin, amax, pivot, size, offset;
    Rect want;
  };
  // The size is added to the span between the anchors, and the pivot marks the point of the rect
  // that the offset moves. With margins, the width is 1000 - 40 = 960 centred on 500, which gives
  // 20 to 980. For the top strip both y anchors are at 500, the offset lowers the pivot to 495,
  // and the height of 80 hangs below it down to 415.
  const Case cases[] = {
      {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {450, 225, 550, 275}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {20, 10}, {20, 10, 120, 60}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-20, -10}, {880, 440, 980, 490}},
      {"stretched to fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 500}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10, 980, 490}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, -5}, {0, 415, 1000, 495}},
      {"bar filled to 30%", {0, 0}, {0.3f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 300, 500}},
  };
  for (const Case& c : cases) {
    // The rect belongs to no object here; place_in needs only its own fields and the parent's
    // rectangle.
    engine::UIRect r;
    r.anchor_min = c.amin;
    r.anchor_max = c.amax;
    r.pivot = c.pivot;
    r.size = c.size;
    r.offset = c.offset;
    Rect got = r.place_in(parent);
    EXPECT_NEAR(got.x0, c.want.x0, 1e-3) << c.what;
    EXPECT_NEAR(got.y0, c.want.y0, 1e-3) << c.what;
    EXPECT_NEAR(got.x1, c.want.x1, 1e-3) << c.what;
    EXPECT_NEAR(got.y1, c.want.y1, 1e-3) << c.what;
  }
}

class ScreenLayout : public ::testing::Test {
 protected:
  engine::GameObject& screen(const char* json) { return e.instantiate(engine::Json::parse(json), "UI/Test"); }
  // Lays out on each call before reading, so a rect always reflects the current state of the
  // objects; no frame is stepped.
  Rect rect_of(engine::GameObject& root, const std::string& path) {
    engine::layout_canvases(e, {1920, 1080}, {});
    return root.transform().find(path)->game_object().get<engine::UIRect>()->rect();
  }
  engine::Engine e;
};

TEST_F(ScreenLayout, ChildrenPlaceInsideTheirParentAndScaleAboutTheirPivot) {
  auto& root = screen(R"({"name": "S", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "scale": [0.5, 0.5, 1], "components": [{"type": "UIRect", "size": [800, 400],
        "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "offset": [100, 100]}],
     "children": [{"name": "Close", "components": [{"type": "UIRect", "anchor_min": [1, 1], "anchor_max": [1, 1],
        "pivot": [1, 1], "size": [100, 100]}]}]}]})");
  Rect panel = rect_of(root, "Panel");
  // The pivot at (100, 100) stays put while the size halves to 400 x 200. Scaling about the centre
  // would give 300 to 700 across instead.
  EXPECT_EQ(panel, (Rect{100, 100, 500, 300})) << "half of 800x400, kept at its bottom-left pivot";
  Rect close = rect_of(root, "Panel/Close");
  // Close is 100 x 100 in the panel's own units, which the panel's scale turns into 50 x 50.
  EXPECT_EQ(close, (Rect{450, 250, 500, 300})) << "in the panel's top-right corner, scaled with it";
}

TEST_F(ScreenLayout, GridPlacesActiveChildrenInRowsAndFitsItsHeight) {
  auto& root = screen(R"({"name": "S", "components": [{"type": "Canvas"}], "children": [
    {"name": "Grid", "components": [
        {"type": "UIRect", "anchor_min": [0, 1], "anchor_max": [0, 1], "pivot": [0, 1], "size": [700, 10]},
        {"type": "GridLayout", "cell_size": [200, 100], "spacing": [20, 10], "padding": [10, 5]}],
     "children": [{"name": "A"}, {"name": "B"}, {"name": "Hidden", "active": false}, {"name": "C"},
                  {"name": "D"}]}]})");
  // The JSON gives the children no components, so they get their rects here, the hidden one
  // included; without a rect there would be nothing to read after the layout.
  for (auto* t : root.transform().find("Grid")->children()) t->game_object().add<engine::UIRect>();
  engine::layout_canvases(e, {1920, 1080}, {});
  auto rect = [&](const char* p) {
    return root.transform().find(p)->game_object().get<engine::UIRect>()->rect();
  };
  // 700 wide with padding 10 fits three 200-wide cells with 20 between.
  EXPECT_EQ(rect("Grid/A"), (Rect{10, 1080 - 5 - 100, 210, 1080 - 5}));
  EXPECT_EQ(rect("Grid/B"), (Rect{230, 975, 430, 1075}));
  EXPECT_EQ(rect("Grid/C"), (Rect{450, 975, 650, 1075})) << "the hidden child takes no cell";
  // The first row spans 975 to 1075; 10 units of spacing below it put the second row's top at 965.
  EXPECT_EQ(rect("Grid/D"), (Rect{10, 865, 210, 965})) << "the fourth cell starts the second row";
  // The height of 10 given in the JSON is replaced by what the rows need.
  EXPECT_NEAR(rect("Grid").height(), 5 + 100 + 10 + 100 + 5, 1e-3) << "two rows and the padding";
  EXPECT_NEAR(rect("Grid").y1, 1080, 1e-3) << "resized about its top pivot";

  engine::GridLayout g;
  g.cell_size = {100, 100};
  g.columns = 0;
  // Zero columns means as many as the width holds: 350 / 100 gives 3, and the rest stays empty.
  EXPECT_EQ(g.column_count(350), 3);
  g.columns = 2;
  // A fixed column count ignores the 1000 available: three cells in two columns take two rows, 200
  // x 200.
  EXPECT_EQ(g.preferred_size(1000, 3), (Vec2{200, 200}));
  g.align = engine::HAlign::Center;
  // The two columns are 200 wide, so centring them in 1000 starts the first cell at 400. Rows are
  // still counted from the top, 500 down to 400.
  EXPECT_EQ(g.cell({0, 0, 1000, 500}, 0, 3), (Rect{400, 400, 500, 500}));
}

// Area of a triangle list.
float area(const std::vector<engine::UIVertex>& v) {
  float a = 0;
  // Three vertices make one triangle; an empty list gives 0.
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    Vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
    // Half the cross product, taken as positive so that the winding does not matter. Overlapping
    // triangles are counted twice, so comparing with the expected area finds overlaps as well as
    // gaps.
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

Rect bounds(const std::vector<engine::UIVertex>& v) {
  // Starts inside out, so that the first vertex sets all four sides. An empty list returns this
  // inverted box.
  Rect b{1e9f, 1e9f, -1e9f, -1e9f};
  for (auto& p : v)
    b = {std::min(b.x0, p.position.x), std::min(b.y0, p.position.y), std::max(b.x1, p.position.x),
         std::max(b.y1, p.position.y)};
  return b;
}

TEST(FillGeometry, LinearFillsCoverTheirFractionFromTheirOrigin) {
  const Rect r{100, 50, 300, 150};  // 200 x 100
  using engine::FillMethod;
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Rect want;
  };
  // Origin 0 is the left or bottom edge, 1 the right or top edge. A quarter of 200 is 50, so the
  // fill covers 100 to 150 from the left and 250 to 300 from the right. An amount of 1.7 counts as
  // full, and None ignores the amount.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {100, 50, 150, 150}},
      {FillMethod::Horizontal, 1, 0.25f, {250, 50, 300, 150}},
      {FillMethod::Vertical, 0, 0.3f, {100, 50, 300, 80}},
      {FillMethod::Vertical, 1, 0.3f, {100, 120, 300, 150}},
      {FillMethod::Horizontal, 0, 1.7f, {100, 50, 300, 150}},
      {FillMethod::None, 0, 0.1f, {100, 50, 300, 150}},
  };
  for (const Case& c : cases) {
    auto g = engine::fill_geometry(r, c.method, c.origin, c.amount);
    EXPECT_EQ(bounds(g), c.want) << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    EXPECT_NEAR(area(g), c.want.width() * c.want.height(), 1e-2);
    for (auto& v : g) {
      // The texture coordinates follow the position in the whole rect, not in the filled part: the
      // cut at x = 150 has u = 0.25. v is 0 at the top edge, hence the 1 minus below.
      EXPECT_NEAR(v.uv.x, (v.position.x - r.x0) / r.width(), 1e-5) << "the art is cut, not squeezed";
      EXPECT_NEAR(v.uv.y, 1 - (v.position.y - r.y0) / r.height(), 1e-5);
    }
  }
  // NaN is tried as well because it fails every comparison and can slip through an ordinary clamp.
  for (float nothing : {0.0f, -0.5f, std::nanf("")})
    EXPECT_TRUE(engine::fill_geometry(r, FillMethod::Horizontal, 0, nothing).empty()) << nothing;
}

TEST(FillGeometry, RadialFillsSweepRoundTheCentre) {
  const Rect square{0, 0, 100, 100};
  using engine::FillMethod;
  struct Case {
    int origin;
    bool clockwise;
    float amount;
    float area;
    Rect bounds;
  };
  // Origins 0, 1 and 2 start at the bottom, the right and the top, and the area is the amount
  // times 100 x 100. An eighth is 45 degrees, a triangle with legs of 50 and so 1250 units. Three
  // quarters leave out only the top-left quarter, which is why the bounds are still the full
  // square.
  const Case cases[] = {
      {2, true, 0.25f, 2500, {50, 50, 100, 100}},   // from the top, clockwise: the top-right quarter
      {2, false, 0.25f, 2500, {0, 50, 50, 100}},    // counter-clockwise: the top-left quarter
      {0, true, 0.25f, 2500, {0, 0, 50, 50}},       // from the bottom, clockwise: the bottom-left quarter
      {1, true, 0.5f, 5000, {0, 0, 100, 50}},       // from the right, clockwise: the lower half
      {2, true, 0.125f, 1250, {50, 50, 100, 100}},  // an eighth: a triangle to the top-right corner
      {3, true, 1.0f, 10000, {0, 0, 100, 100}},    {2, true, 0.75f, 7500, {0, 0, 100, 100}},
  };
  for (const Case& c : cases) {
    auto g = engine::fill_geometry(square, FillMethod::Radial, c.origin, c.amount, c.clockwise);
    EXPECT_NEAR(area(g), c.area, 0.5f) << "origin " << c.origin << " amount " << c.amount;
    Rect b = bounds(g);
    EXPECT_NEAR(b.x0, c.bounds.x0, 1e-3) << "origin " << c.origin << " amount " << c.amount;
    EXPECT_NEAR(b.y0, c.bounds.y0, 1e-3);
    EXPECT_NEAR(b.x1, c.bounds.x1, 1e-3);
    EXPECT_NEAR(b.y1, c.bounds.y1, 1e-3);
  }
  // On a wide rectangle the sweep is by angle, so a quarter still ends at the right edge's middle.
  auto wide = engine::fill_geometry({0, 0, 200, 100}, FillMethod::Radial, 2, 0.25f);
  // A quarter of 200 x 100, the block of 100 x 50 at the top right.
  EXPECT_NEAR(area(wide), 5000, 0.5f);
  EXPECT_TRUE(engine::fill_geometry(square, FillMethod::Radial, 2, 0).empty());
}

TEST(FillGeometry, SlicedImagesKeepTheirCornersAndFillsCutThem) {
  const Rect r{0, 0, 200, 60};
  engine::Slice s;
  s.units = {20, 10, 20, 10};
  s.uv = {0.25f, 0.125f, 0.25f, 0.125f};
  auto g = engine::fill_geometry(r, engine::FillMethod::None, 0, 1, true, &s);
  // Three by three cells, each of two triangles with three vertices.
  EXPECT_EQ(g.size(), 9u * 6u);
  EXPECT_NEAR(area(g), 200 * 60, 1e-2);
  // The bottom-left cell keeps 20 x 10 units and shows the art's bottom-left quarter of its border.
  bool corner = false;
  // Each cell takes six vertices in a row; the first is its bottom-left corner and the third the
  // one opposite.
  for (size_t i = 0; i < g.size(); i += 6)
    if (g[i].position == Vec2{0, 0}) {
      corner = true;
      EXPECT_EQ(g[i + 2].position, (Vec2{20, 10}));
      EXPECT_NEAR(g[i + 2].uv.x, 0.25f, 1e-6);
      EXPECT_NEAR(g[i + 2].uv.y, 1 - 0.125f, 1e-6);
    }
  // Without this, a list in which no cell starts at the origin would skip the checks in the loop
  // and pass.
  EXPECT_TRUE(corner);
  auto half = engine::fill_geometry(r, engine::FillMethod::Horizontal, 0, 0.5f, true, &s);
  // The cut runs through the middle column at x = 100: the left border keeps its width and the
  // right column is dropped.
  EXPECT_EQ(bounds(half), (Rect{0, 0, 100, 60}));
  EXPECT_NEAR(area(half), 100 * 60, 1e-2);
  // Borders wider than the rectangle shrink to fit it.
  auto narrow = engine::fill_geometry({0, 0, 20, 60}, engine::FillMethod::None, 0, 1, true, &s);
  // Left and right borders want 20 + 20 units but only 20 are there. If they kept their width, the
  // columns would overlap and the middle one turn inside out, and the total would exceed 20 x 60.
  EXPECT_NEAR(area(narrow), 20 * 60, 1e-2);
}

TEST(FillAmount, SetterHoldsTheFractionBetweenZeroAndOne) {
  engine::Image img;
  img.set_fill_amount(-3.5f / 20);
  EXPECT_EQ(img.fill_amount, 0);
  img.set_fill_amount(1.2f);
  EXPECT_EQ(img.fill_amount, 1);
  img.fill_amount = 7;  // set straight from content
  // The field itself still holds 7; fill() limits it when it is read, so amounts that bypass the
  // setter are covered too.
  EXPECT_EQ(img.fill(), 1);
}

}  // namespace
