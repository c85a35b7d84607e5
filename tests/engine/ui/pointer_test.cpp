// Pointers reaching the widgets of a screen: hit testing from the top, each pointer held by the widget
// it went down on, two fingers on two buttons, sliders, toggles, scroll lists and drag areas.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/console.h"
#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/input/input.h"
#include "engine/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/drag_area.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

#include "../../support/console_run.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;

// Records what the widgets' bindings call.
class Probe : public engine::Component {
 public:
  // Filled in call order and emptied by Pointers::frame(), so each check sees only what its own
  // frame caused.
  std::vector<std::string> log;
  void Note(std::string s) { log.push_back(std::move(s)); }
  // Takes the value that a slider's on_change adds. Three fixed decimals let the tests compare
  // whole strings.
  void Level(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "level %.3f", v);
    log.push_back(b);
  }
  void Flip(bool on) { log.push_back(on ? "flip on" : "flip off"); }
  // The phase is the text written in the binding and the position is added after it by the drag
  // area. Coordinates are rounded to whole units.
  void At(std::string phase, Vec2 p) {
    char b[64];
    std::snprintf(b, sizeof b, "%s %.0f %.0f", phase.c_str(), p.x, p.y);
    log.push_back(b);
  }
};

// A button at canvas rectangle (x0, y0) - (x0 + w, y0 + h), anchored bottom-left.
std::string button(const std::string& name, float x0, float y0, float w, float h,
                   const std::string& extra = "") {
  // snprintf cuts what does not fit, and a cut text would no longer parse as JSON, so a longer
  // format below needs a larger buffer.
  char rect[160];
  std::snprintf(
      rect, sizeof rect,
      R"({"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "offset": [%g, %g], "size": [%g, %g]})",
      x0, y0, w, h);
  // Builds a JSON string whose inner quotes are escaped, such as "Probe.Note(\"down Left\")", so
  // that the binding gets its own quoted argument once the JSON is parsed.
  auto note = [&](const char* what) {
    return "\"Probe.Note(\\\"" + std::string(what) + " " + name + "\\\")\"";
  };
  // extra goes inside the Button's braces after its last field, so it has to begin with a comma.
  return "{\"name\": \"" + name + "\", \"components\": [" + rect +
         ", {\"type\": \"Image\"}, {\"type\": \"Button\", " + "\"on_down\": " + note("down") +
         ", \"on_up\": " + note("up") + ", \"on_click\": " + note("click") + extra + "}]}";
}

class Pointers : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Input::set_window_size(1920, 1080);  // one pixel per canvas unit
    e.registry()
        .add<Probe>("Probe")
        .op("Note", &Probe::Note)
        .op("Level", &Probe::Level)
        .op("Flip", &Probe::Flip)
        .op("At", &Probe::At);
  }
  // The Probe sits on the canvas root: the widgets have none of their own, so their bindings find
  // it on the way up. The frame step lays the screen out, which hit testing needs before the first
  // pointer arrives.
  engine::GameObject& screen(const std::string& children, int sort_order = 0) {
    auto& s = e.instantiate(
        engine::Json::parse(R"({"name": "HUD", "components": [{"type": "Canvas", "sort_order": )" +
                            std::to_string(sort_order) + R"(}, {"type": "Probe"}],
                                                "children": [)" +
                            children + "]}"),
        "UI/Test");
    e.step_frame(1.0f / 60);
    return s;
  }
  // Canvas units (y up) to window pixels (y down).
  static Vec2 px(Vec2 canvas) { return {canvas.x, 1080 - canvas.y}; }
  // Only queues the event. Nothing reaches a widget until frame() steps the engine, so a test may
  // queue several events and see them handled in order within one frame.
  void down(long long id, Vec2 at) { engine::Input::push_pointer({PointerEvent::Kind::Down, id, px(at)}); }
  void move(long long id, Vec2 at) { engine::Input::push_pointer({PointerEvent::Kind::Move, id, px(at)}); }
  void up(long long id, Vec2 at) { engine::Input::push_pointer({PointerEvent::Kind::Up, id, px(at)}); }
  // Steps one frame, then returns what the probes logged and clears them. Calling it without using
  // the result throws away lines the test does not care about.
  std::vector<std::string> frame() {
    e.step_frame(1.0f / 60);
    std::vector<std::string> out;
    for (Probe* p : e.find_components<Probe>()) {
      out.insert(out.end(), p->log.begin(), p->log.end());
      p->log.clear();
    }
    return out;
  }
  template <class T>
  T* widget(engine::GameObject& root, const std::string& path) {
    return root.transform().find(path)->game_object().get<T>();
  }
  using Log = std::vector<std::string>;
  engine::Engine e;
};

TEST_F(Pointers, TwoFingersHoldTwoButtonsAtOnce) {
  auto& s = screen(button("Left", 100, 100, 200, 200) + "," + button("Fire", 1620, 100, 200, 200));
  // Finger ids come from the system and need not start at 0.
  down(90001, {200, 200});
  down(7, {1700, 150});
  EXPECT_EQ(frame(), (Log{"down Left", "down Fire"}));
  EXPECT_TRUE(widget<engine::Button>(s, "Left")->pressed());
  EXPECT_TRUE(widget<engine::Button>(s, "Fire")->pressed());
  // The small move stays on Left, so releasing it later still counts as a click.
  move(90001, {210, 190});
  up(7, {1700, 150});
  EXPECT_EQ(frame(), (Log{"up Fire", "click Fire"})) << "lifting one finger leaves the other button held";
  EXPECT_TRUE(widget<engine::Button>(s, "Left")->pressed());
  up(90001, {210, 190});
  EXPECT_EQ(frame(), (Log{"up Left", "click Left"}));
  EXPECT_FALSE(widget<engine::Button>(s, "Left")->held());
}

TEST_F(Pointers, TheWidgetCommandTellsWhereToTapAShowingObject) {
  auto& s = screen(button("Left", 100, 100, 200, 200) + "," + button("Fire", 1620, 100, 200, 200));
  // The window changes after the screen was laid out for 1920 x 1080, so the command has to answer
  // for the new size.
  engine::Input::set_window_size(960, 540);  // half a pixel per canvas unit
  ConsoleRun r = ConsoleRun::of(e, "widget HUD/Left\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  auto j = engine::Json::parse(r.out);
  // The rect is left, top, right, bottom in window pixels. Left covers 100 to 300 canvas units
  // both ways, 50 to 150 pixels at half scale, and counted down from the top of 540 the vertical
  // part is 390 to 490.
  EXPECT_EQ(j["rect"], engine::Json::parse("[50, 390, 150, 490]")) << r.out;
  EXPECT_EQ(j["widget"], true);
  // A tap at the centre it names reaches the button.
  engine::Input::push_pointer({PointerEvent::Kind::Down, 3, {j["center"][0].get<float>(), j["center"][1].get<float>()}});
  engine::Input::push_pointer({PointerEvent::Kind::Up, 3, {j["center"][0].get<float>(), j["center"][1].get<float>()}});
  EXPECT_EQ(frame(), (Log{"down Left", "up Left", "click Left"}));

  widget<engine::Button>(s, "Fire")->game_object().set_active(false);
  // Fire exists but was just hidden, and Left exists but not under Other, so both the visibility
  // and the whole path count.
  for (const char* missing : {"Fire", "Other/Left", "Nothing", ""}) {
    ConsoleRun m = ConsoleRun::of(e, std::string("widget ") + missing + "\n");
    EXPECT_EQ(m.code, 1) << missing << ": hidden, under another parent or not there";
    EXPECT_FALSE(m.errors.empty()) << missing;
  }
}

TEST_F(Pointers, APointerStaysWithItsButtonAndReleasingElsewhereCancelsTheClick) {
  auto& s = screen(button("Left", 100, 100, 200, 200) + "," + button("Fire", 1620, 100, 200, 200));
  down(1, {200, 200});
  move(1, {1700, 200});  // over the other button
  EXPECT_EQ(frame(), (Log{"down Left"}));
  // held() tells that a pointer belongs to the button wherever it is; pressed() also needs that
  // pointer to be over it.
  EXPECT_TRUE(widget<engine::Button>(s, "Left")->held());
  EXPECT_FALSE(widget<engine::Button>(s, "Left")->pressed())
      << "not drawn pressed while the finger is off it";
  up(1, {1700, 200});
  EXPECT_EQ(frame(), (Log{"up Left"}))
      << "released, but no click, and nothing for the button under the finger";

  down(2, {200, 200});
  move(2, {900, 900});
  move(2, {250, 250});  // back over it before letting go
  up(2, {250, 250});
  // Only the place of release decides the click; having left the button in between does not
  // matter, and going off and on again calls on_down no second time.
  EXPECT_EQ(frame(), (Log{"down Left", "up Left", "click Left"}));
}

TEST_F(Pointers, TheHitAreaMayReachBeyondTheArt) {
  screen(button("Fire", 1620, 100, 200, 200, R"(, "hit_padding": [50, 30])"));
  struct Case {
    Vec2 at;
    bool hits;
  };
  // The art covers 1620 to 1820 by 100 to 300. The padding of 50 across and 30 up and down widens
  // this to 1570 to 1870 by 70 to 330, so x = 1580 hits and 1560 misses, and y = 320 hits and 340
  // misses.
  for (Case c : {Case{{1580, 200}, true}, Case{{1560, 200}, false}, Case{{1700, 320}, true},
                 Case{{1700, 340}, false}}) {
    down(3, c.at);
    up(3, c.at);
    Log got = frame();
    EXPECT_EQ(!got.empty(), c.hits) << c.at.x << ", " << c.at.y;
    if (c.hits) {
      EXPECT_EQ(got, (Log{"down Fire", "up Fire", "click Fire"}));
    }
  }
}

TEST_F(Pointers, TheTopMostObjectTakesThePointer) {
  auto& s = screen(button("Under", 860, 440, 200, 200) + "," + button("Over", 960, 440, 200, 200) + "," +
                   button("Covered", 100, 850, 200, 150) + R"(,
      {"name": "Panel", "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
                                        "offset": [0, 800], "size": [400, 280]}, {"type": "Image"}]},
      {"name": "Glass", "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
                                        "offset": [800, 400], "size": [100, 300]},
                                       {"type": "Image", "raycast_target": false}]})");
  // Under ends at x = 1060 and Over begins at 960, so 1000 lies on both.
  down(1, {1000, 500});  // where Over, drawn later, lies on Under
  up(1, {1000, 500});
  EXPECT_EQ(frame(), (Log{"down Over", "up Over", "click Over"}));
  down(1, {880, 500});  // under the glass, which lets pointers through
  up(1, {880, 500});
  EXPECT_EQ(frame(), (Log{"down Under", "up Under", "click Under"}));
  down(1, {200, 900});  // the panel drawn over the button swallows the pointer
  up(1, {200, 900});
  EXPECT_EQ(frame(), (Log{}));
  // hit_object takes window pixels, hence px(), and returns the plain Panel: an object needs no
  // widget to stop a pointer.
  EXPECT_EQ(e.system<engine::UISystem>()->hit_object(e, px({200, 900})),
            &s.transform().find("Panel")->game_object());

  // A canvas sorted higher is above, though it was created first.
  s.get<engine::Canvas>()->sort_order = 5;
  screen(button("Cover", 0, 0, 1920, 1080));
  down(1, {1000, 500});
  up(1, {1000, 500});
  EXPECT_EQ(frame(), (Log{"down Over", "up Over", "click Over"}));
}

TEST_F(Pointers, HiddenButtonsTakeNothingAndHidingAHeldOneReleasesIt) {
  auto& s = screen(button("Left", 100, 100, 200, 200) + "," + button("Fire", 1620, 100, 200, 200));
  widget<engine::Button>(s, "Fire")->game_object().set_active(false);
  down(1, {1700, 200});
  up(1, {1700, 200});
  EXPECT_EQ(frame(), (Log{}));

  down(2, {200, 200});
  EXPECT_EQ(frame(), (Log{"down Left"}));
  widget<engine::Button>(s, "Left")->game_object().set_active(false);
  // The disappearing button gets its on_up without a click, in the next frame and with no pointer
  // event. Otherwise whatever on_down started would never be stopped.
  EXPECT_EQ(frame(), (Log{"up Left"})) << "a held direction button that disappears lets go";
  // Shown again before the finger lifts, to check that the old hold does not come back with it.
  widget<engine::Button>(s, "Left")->game_object().set_active(true);
  up(2, {200, 200});
  EXPECT_EQ(frame(), (Log{})) << "the finger no longer belongs to it";
}

TEST_F(Pointers, AButtonThatIsNotInteractableSwallowsPointersQuietly) {
  auto& s = screen(button("Left", 100, 100, 200, 200));
  auto* b = widget<engine::Button>(s, "Left");
  b->interactable = false;
  down(1, {200, 200});
  up(1, {200, 200});
  EXPECT_EQ(frame(), (Log{}));
  // The tint follows the state: disabled_tint while not interactable, pressed_tint while a finger
  // holds the button down.
  EXPECT_EQ(b->tint(), b->disabled_tint);
  b->interactable = true;
  int clicks = 0;
  b->add_click_listener([&] { ++clicks; });
  down(1, {200, 200});
  EXPECT_EQ(frame(), (Log{"down Left"}));
  EXPECT_EQ(b->tint(), b->pressed_tint);
  up(1, {200, 200});
  frame();
  EXPECT_EQ(clicks, 1) << "code listeners run with the bindings";
}

TEST_F(Pointers, SliderFollowsTheFingerAndReportsItsValue) {
  auto& s = screen(R"({"name": "Volume", "components": [
      {"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "offset": [1000, 700], "size": [400, 40]},
      {"type": "Image"}, {"type": "Slider", "value": 0.5, "on_change": "Probe.Level", "fill": "Volume/Fill", "handle": "Volume/Knob"}],
     "children": [{"name": "Fill", "components": [{"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}]},
                  {"name": "Knob", "components": [{"type": "UIRect", "size": [40, 40]}]}]})");
  auto* slider = widget<engine::Slider>(s, "Volume");
  down(4, {1100, 720});
  // The slider runs from x = 1000 to 1400, so 1100 is a quarter. Going down already sets the
  // value, without a move.
  EXPECT_EQ(frame(), (Log{"level 0.250"}));
  move(4, {1300, 600});  // off the slider, still dragging it
  move(4, {1800, 600});
  // Both moves report although they fall in one frame: 1300 gives (1300 - 1000) / 400 = 0.75, and
  // 1800 is held at 1. The height of the finger plays no part.
  EXPECT_EQ(frame(), (Log{"level 0.750", "level 1.000"}));
  up(4, {1800, 600});
  // Steps a frame so that the fill and the knob are laid out for the final value before their
  // rects are read.
  frame();
  EXPECT_FLOAT_EQ(slider->value, 1);
  auto fill = widget<engine::UIRect>(s, "Volume/Fill")->rect();
  auto knob = widget<engine::UIRect>(s, "Volume/Knob")->rect();
  EXPECT_NEAR(fill.x1, 1400, 1e-3) << "the fill reaches the value";
  EXPECT_NEAR(knob.center().x, 1400, 1e-3) << "the knob sits at the value";
  slider->set_value(1);
  EXPECT_EQ(frame(), (Log{})) << "setting the same value reports nothing";
}

TEST_F(Pointers, ToggleFlipsOnAClickAndShowsItsMark) {
  auto& s = screen(R"({"name": "Flip", "components": [
      {"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "offset": [1500, 700], "size": [100, 100]},
      {"type": "Image"}, {"type": "Toggle", "on_change": "Probe.Flip", "checkmark": "Flip/Mark"}],
     "children": [{"name": "Mark", "components": [{"type": "UIRect"}]}]})");
  auto& mark = s.transform().find("Flip/Mark")->game_object();
  EXPECT_FALSE(mark.active_self()) << "an off toggle hides its mark when it starts";
  down(1, {1550, 750});
  up(1, {1550, 750});
  EXPECT_EQ(frame(), (Log{"flip on"}));
  EXPECT_TRUE(widget<engine::Toggle>(s, "Flip")->is_on);
  EXPECT_TRUE(mark.active_self());
  down(1, {1550, 750});
  // The press was on the toggle, but like a button it acts only when the release is on it too.
  up(1, {100, 100});
  EXPECT_EQ(frame(), (Log{})) << "released off the toggle: no change";
}

TEST_F(Pointers, ScrollListScrollsByDraggingAndTakesThePointerFromItsRows) {
  std::string rows;
  // Each row logs only its click, so a press that ends in a scroll leaves no trace in the log. The
  // comma goes before every row but the first, as JSON allows none at the end.
  for (int i = 0; i < 10; ++i) {
    if (i) rows += ",";
    rows += R"~({"name": "Row)~" + std::to_string(i) +
            R"~(", "components": [{"type": "UIRect"}, {"type": "Image"},
        {"type": "Button", "on_click": "Probe.Note(\"row )~" +
            std::to_string(i) + R"~(\")"}]})~";
  }
  auto& s = screen(R"({"name": "List", "components": [
      {"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "offset": [100, 100], "size": [400, 300]},
      {"type": "Image"}, {"type": "ScrollList", "content": "List/Rows"}],
     "children": [{"name": "Rows", "components": [
        {"type": "UIRect", "anchor_min": [0, 1], "anchor_max": [1, 1], "pivot": [0.5, 1], "size": [0, 0]},
        {"type": "GridLayout", "cell_size": [400, 100], "columns": 1}], "children": [)" +
                   rows + "]}]}");
  auto* list = widget<engine::ScrollList>(s, "List");
  // The list shows y from 100 to 400 and its rows are 100 high, counted from the top: row 0 is 300
  // to 400, row 1 is 200 to 300, and row 3 would be 0 to 100.
  down(1, {300, 250});  // on row 1
  up(1, {300, 250});
  EXPECT_EQ(frame(), (Log{"row 1"}));
  down(1, {300, 50});  // row 3 lies below the list, cut off from sight and touch
  up(1, {300, 50});
  EXPECT_EQ(frame(), (Log{}));

  down(1, {300, 250});
  move(1, {300, 260});  // within the drag threshold: still a tap
  move(1, {300, 350});
  EXPECT_EQ(frame(), (Log{}));
  // Counted from where the finger went down, 250 to 350, so the 10 units spent within the
  // threshold are not lost.
  EXPECT_NEAR(list->scroll.y, 100, 1e-3) << "the list took the finger and moved the rows up with it";
  up(1, {300, 350});
  EXPECT_EQ(frame(), (Log{})) << "the row does not click";
  EXPECT_NEAR(widget<engine::UIRect>(s, "List/Rows/Row3")->rect().y0, 100, 1e-3)
      << "row 3 is now the bottom row";
  // The same place belonged to row 2 before the scroll, so hit testing follows the moved rows.
  down(1, {300, 150});
  up(1, {300, 150});
  EXPECT_EQ(frame(), (Log{"row 3"}));

  down(2, {300, 200});
  move(2, {300, 3000});
  frame();
  // Ten rows are 1000 high and the list shows 300, so the scroll ends at 700 however far the
  // finger goes.
  EXPECT_NEAR(list->scroll.y, 700, 1e-3) << "held so that the last row ends at the bottom";
  move(2, {300, -3000});
  up(2, {300, -3000});
  frame();
  EXPECT_NEAR(list->scroll.y, 0, 1e-3) << "and the first row at the top";
}

TEST_F(Pointers, DragAreaReportsBeginMoveAndEndWithThePosition) {
  auto& s = screen(R"~({"name": "Pad", "components": [
      {"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "offset": [600, 100], "size": [300, 300]},
      {"type": "DragArea", "on_begin": "Probe.At(\"begin\")", "on_move": "Probe.At(\"move\")", "on_end": "Probe.At(\"end\")"}]})~");
  auto* pad = widget<engine::DragArea>(s, "Pad");
  down(5, {700, 200});
  move(5, {1200, 900});
  // The position is logged in canvas units, and the move is reported although (1200, 900) lies
  // outside the area, which ends at (900, 400).
  EXPECT_EQ(frame(), (Log{"begin 700 200", "move 1200 900"}));
  EXPECT_TRUE(pad->dragging());
  EXPECT_EQ(pad->position(), (Vec2{1200, 900}));
  // The window is 1080 high, so 900 units up is 1080 - 900 = 180 pixels down.
  EXPECT_EQ(pad->screen_position(), (Vec2{1200, 180})) << "window pixels from the top-left";
  down(6, {750, 250});  // a second finger does not take the area over
  up(5, {1000, 1000});
  // Only the first finger's end appears; the second one's press logged no "begin", even though it
  // landed inside the area.
  EXPECT_EQ(frame(), (Log{"end 1000 1000"}));
  EXPECT_FALSE(pad->dragging());
}

TEST_F(Pointers, SafeAreaInsetsMoveTheScreenAndItsTouches) {
  engine::set_safe_area({120, 0, 0, 0});
  screen(button("Left", 0, 0, 100, 100));
  // The canvas now begins 120 pixels from the left, so pixel 50 is outside it.
  down(1, {50, 50});  // where the button would be without the inset
  up(1, {50, 50});
  EXPECT_EQ(frame(), (Log{}));
  // The canvas is 1800 wide now, so the scale is 1800 / 1920 across and the button moved right.
  float scale = 1800.0f / 1920.0f;
  // The centre of the button, 50 units in from both edges, times the scale of 0.9375 is 46.875
  // pixels, so the tap lands at (166.875, 1033.125). It is pushed directly because px() knows
  // neither the inset nor the scale.
  Vec2 at{120 + 50 * scale, 1080 - 50 * scale};
  engine::Input::push_pointer({PointerEvent::Kind::Down, 1, at});
  engine::Input::push_pointer({PointerEvent::Kind::Up, 1, at});
  EXPECT_EQ(frame(), (Log{"down Left", "up Left", "click Left"}));
}

}  // namespace
