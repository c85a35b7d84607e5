// The platform demo scene, loaded from content and stepped headless: the fox lands on the crates and
// walks to and fro, turning round through edge-on; the portal sees it come and go; the screen's
// widgets reach the walker, the camera and the captions, two fingers at once; and its picture shows
// the sky, the ground, the fox and both languages without empty boxes.
#include "engine/demo/demo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/temp_content.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/sdl/sdl_draw_internal.h"
#include "engine/sdl/sdl_render.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "picture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

class DemoScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fonts are copied into the build's content folder.
    engine::Resources::set_roots({TAILRUN_CONTENT_DIR, TAILRUN_BINARY_DIR "/content"});
    e.random().seed(7);
    e.load_scene("Demo");
    e.step_frame(kFrame);
    fox = e.find_object("Fox");
    ASSERT_NE(fox, nullptr);
    walker = fox->get<engine::DemoWalker>();
    body = fox->get<engine::Rigidbody>();
    portal = e.find_object("Portal")->get<engine::DemoTrigger>();
    camera = engine::Camera::main_camera(e);
    ASSERT_TRUE(walker && body && portal && camera);
  }

  // Steps frames until `done` holds; false when `seconds` ran out first.
  bool step_until(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      e.step_frame(kFrame);
    }
    return done();
  }
  void land() {
    ASSERT_TRUE(step_until([&] { return walker->grounded(); }, 3)) << "the fox never landed";
  }

  engine::GameObject& ui(const std::string& path) {
    engine::Transform* t = e.find_object("Screen")->transform().find(path);
    if (!t) throw std::runtime_error("no " + path + " on the screen");
    return t->game_object();
  }
  // Where a point of a screen object's rectangle is in window pixels; (0.5, 0.5) is its middle.
  Vec2 at(const std::string& path, Vec2 fraction = {0.5f, 0.5f}, Vec2 beyond = {}) {
    const engine::Rect& r = ui(path).get<engine::UIRect>()->rect();
    Vec2 canvas{r.x0 + r.width() * fraction.x + beyond.x, r.y0 + r.height() * fraction.y + beyond.y};
    return scale().to_pixels(canvas);
  }
  static engine::CanvasScale scale() {
    return engine::CanvasScale::fit(
        {1920, 1080}, {float(engine::Input::window_width()), float(engine::Input::window_height())}, {});
  }
  static void finger(engine::PointerEvent::Kind kind, long long id, Vec2 where) {
    engine::Input::push_pointer({kind, id, where});
  }
  void tap(const std::string& path) {
    finger(engine::PointerEvent::Kind::Down, -1, at(path));
    finger(engine::PointerEvent::Kind::Up, -1, at(path));
    e.step_frame(kFrame);
  }
  std::string shown_text(const std::string& path) { return ui(path).get<engine::Text>()->text; }
  // The x of the way the fox's card faces: 1 and -1 show its profile, 0 is edge-on.
  float facing_x() { return walker->model->transform().forward().x; }

  engine::Engine e;
  engine::GameObject* fox = nullptr;
  engine::DemoWalker* walker = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::DemoTrigger* portal = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(DemoScene, TheFoxLandsOnTheCratesAndWalksToAndFroTurningThroughEdgeOn) {
  EXPECT_FALSE(walker->grounded()) << "it starts in the air above the crates";
  land();
  EXPECT_EQ(walker->landings(), 1);
  EXPECT_EQ(walker->land->plays(), 1) << "landing raises dust";
  engine::GameObject& crate = e.find_object("Crates")->transform().find("Crate1")->game_object();
  const float crate_top = crate.transform().position().y + crate.get<engine::BoxCollider>()->size.y / 2;
  EXPECT_NEAR(fox->transform().position().y, crate_top, 0.05f) << "it stands on the crates, not in them";
  e.step_seconds(0.5f);
  EXPECT_NEAR(body->velocity.x, walker->speed, 0.01f);
  EXPECT_EQ(walker->animator->current_state(), "Walk");
  EXPECT_NEAR(fox->transform().position().y, crate_top, 0.05f) << "it walks on top of the row";

  walker->SetPace(1);  // the slider's far end: quicker, so the test runs short
  for (int turn = 1; turn <= 2; ++turn) {
    SCOPED_TRACE(turn);
    int facing = walker->facing;
    ASSERT_TRUE(step_until([&] { return walker->turning(); }, 8)) << "it never reached the end";
    float x = fox->transform().position().x;
    EXPECT_NEAR(x, facing > 0 ? walker->right : walker->left, 0.1f);
    EXPECT_EQ(walker->facing, -facing);
    // Standing still, it turns its card half a turn about the vertical: the profile shrinks to
    // edge-on and grows again facing the other way.
    float before = facing_x(), least = std::fabs(before), after = before;
    while (walker->turning()) {
      e.step_frame(kFrame);
      if (walker->turning()) {
        EXPECT_NEAR(body->velocity.x, 0, 1e-3f);
        EXPECT_EQ(walker->animator->current_state(), "Idle");
      }
      after = facing_x();
      least = std::min(least, std::fabs(after));
    }
    EXPECT_NEAR(before, float(facing), 0.02f);
    EXPECT_LT(least, 0.1f) << "the half turn passes through edge-on";
    EXPECT_NEAR(after, float(-facing), 1e-3f);
    EXPECT_NEAR(fox->transform().position().x, x, 0.05f) << "it turned on the spot";
    e.step_seconds(0.5f);
    EXPECT_NEAR(body->velocity.x, -facing * walker->speed * walker->max_pace, 0.01f);
    EXPECT_TRUE(walker->grounded());
  }
  EXPECT_EQ(walker->turns(), 2);
  EXPECT_EQ(walker->landings(), 1) << "it never fell off";
}

TEST_F(DemoScene, FootfallsAreAnimationEventsTimedByTheWalkAndThePace) {
  land();
  // Counted from just after one footfall over 1.9 s: the walk state lasts 0.5 s at pace 1 with two
  // footfalls, so there is one every 0.25 s, and at the slowest pace of 0.5 one every 0.5 s.
  struct Case {
    float slider;
    int footfalls;
  };
  for (Case c : {Case{0, 3}, Case{0.5f, 7}}) {
    SCOPED_TRACE(c.slider);
    walker->SetPace(c.slider);
    int start = walker->steps();
    ASSERT_TRUE(step_until([&] { return walker->steps() > start; }, 1));
    int steps = walker->steps(), dust = walker->dust->plays();
    e.step_seconds(1.9f);
    EXPECT_EQ(walker->steps() - steps, c.footfalls);
    EXPECT_EQ(walker->dust->plays() - dust, c.footfalls) << "every footfall on the ground puffs dust";
    EXPECT_NEAR(walker->animator->speed, walker->pace(), 1e-6f) << "the legs keep up with the pace";
    EXPECT_NEAR(body->velocity.x, walker->speed * walker->pace(), 0.01f);
    EXPECT_FALSE(walker->turning()) << "the window ended before the end of the row";
  }
  // In the air there is no ground to puff dust from.
  ASSERT_TRUE(walker->Jump());
  int dust = walker->dust->plays();
  walker->Step();
  EXPECT_EQ(walker->dust->plays(), dust);
}

TEST_F(DemoScene, ThePortalSeesTheFoxComeAndGo) {
  auto* status = ui("Board/Status").get<engine::DemoCaption>();
  engine::ParticleEffect* sparkles = portal->effect.get();
  engine::SpriteRenderer* glow = portal->glow.get();
  ASSERT_TRUE(sparkles && glow);
  EXPECT_EQ(status->line, 0);
  EXPECT_EQ(glow->color, portal->idle_color);
  walker->SetPace(1);
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(step_until([&] { return portal->inside() == 1; }, 8));
    EXPECT_LT(std::fabs(fox->transform().position().x), 0.9f) << "it entered at the portal";
    EXPECT_TRUE(sparkles->playing());
    EXPECT_EQ(status->line, portal->enter_line);
    EXPECT_EQ(shown_text("Board/Status"), status->shown());
    EXPECT_EQ(glow->color, portal->active_color);
    e.step_seconds(0.2f);
    EXPECT_GT(sparkles->particle_count(), 0u);
    EXPECT_EQ(portal->inside(), 1) << "staying inside is no new entry";

    ASSERT_TRUE(step_until([&] { return portal->inside() == 0; }, 3));
    EXPECT_FALSE(sparkles->playing());
    EXPECT_EQ(status->line, portal->exit_line);
    EXPECT_EQ(shown_text("Board/Status"), status->shown());
    EXPECT_EQ(glow->color, portal->idle_color);
    if (pass == 1) {
      ASSERT_TRUE(step_until([&] { return walker->turns() == 1; }, 6));
    }
  }
  EXPECT_EQ(portal->log(), (std::vector<std::string>{"enter Fox", "exit Fox", "enter Fox", "exit Fox"}));
}

TEST_F(DemoScene, TheLanguageButtonSwitchesEveryCaptionAtOnce) {
  const char* captions[] = {"Board/Caption",      "Board/Status",  "Controls/PaceLabel",
                            "Controls/MonoLabel", "Pad/Run/Label", "Pad/Jump/Label"};
  auto all_in = [&](bool english) {
    for (const char* path : captions) {
      auto* c = ui(path).get<engine::DemoCaption>();
      EXPECT_EQ(c->use_english, english) << path;
      EXPECT_EQ(shown_text(path), english ? c->english.at(size_t(c->line)) : c->chinese.at(size_t(c->line)))
          << path;
    }
  };
  all_in(false);
  std::string title = shown_text("Title/Text");
  tap("Controls/Language");
  all_in(true);
  tap("Controls/Language");
  all_in(false);
  EXPECT_EQ(shown_text("Title/Text"), title) << "the title shows both languages whatever the choice";
}

TEST_F(DemoScene, TwoFingersHoldRunAndJumpAtOnce) {
  using Kind = engine::PointerEvent::Kind;
  land();
  auto* run = ui("Pad/Run").get<engine::Button>();
  auto* jump = ui("Pad/Jump").get<engine::Button>();
  // Finger ids come from the system and need not start at 0. The run finger lands just outside the
  // art, inside the button's larger hit area.
  Vec2 run_at = at("Pad/Run", {1, 0.5f}, {run->hit_padding.x * 0.5f, 0});
  finger(Kind::Down, 7, run_at);
  e.step_frame(kFrame);
  EXPECT_TRUE(run->held());
  EXPECT_TRUE(walker->running());
  finger(Kind::Down, 12, at("Pad/Jump"));
  e.step_seconds(0.1f);
  EXPECT_TRUE(run->held() && jump->held()) << "both buttons held together";
  EXPECT_EQ(walker->jumps(), 1);
  EXPECT_FALSE(walker->grounded());
  EXPECT_GT(body->velocity.y, 0);
  EXPECT_NEAR(body->velocity.x, walker->run_speed * walker->pace(), 0.01f) << "running through the jump";

  finger(Kind::Up, 12, at("Pad/Jump"));
  e.step_frame(kFrame);
  EXPECT_FALSE(jump->held());
  EXPECT_TRUE(run->held() && walker->running()) << "lifting one finger leaves the other button held";
  ASSERT_TRUE(step_until([&] { return walker->grounded(); }, 2));
  EXPECT_EQ(walker->landings(), 2);
  EXPECT_EQ(walker->animator->current_state(), "Run");
  finger(Kind::Up, 7, run_at);
  e.step_frame(kFrame);
  EXPECT_FALSE(run->held());
  EXPECT_FALSE(walker->running());
}

TEST_F(DemoScene, TheSliderSetsThePaceAndTheToggleTurnsThePictureGrey) {
  using Kind = engine::PointerEvent::Kind;
  auto* cam = camera->game_object().get<engine::DemoCamera>();
  ASSERT_NE(cam, nullptr);
  auto* slider = ui("Controls/Pace").get<engine::Slider>();
  EXPECT_NEAR(walker->pace(), 1, 1e-6f) << "the knob starts in the middle, at pace 1";
  finger(Kind::Down, 3, at("Controls/Pace", {0.5f, 0.5f}));
  e.step_frame(kFrame);
  finger(Kind::Move, 3, at("Controls/Pace", {1.2f, 0.5f}));
  e.step_frame(kFrame);
  EXPECT_FLOAT_EQ(slider->value, 1);
  EXPECT_NEAR(walker->pace(), walker->max_pace, 1e-6f);
  finger(Kind::Move, 3, at("Controls/Pace", {0, 0.5f}));
  finger(Kind::Up, 3, at("Controls/Pace", {0, 0.5f}));
  e.step_frame(kFrame);
  EXPECT_NEAR(walker->pace(), walker->min_pace, 1e-6f);

  EXPECT_FALSE(cam->mono());
  tap("Controls/Mono");
  EXPECT_TRUE(cam->mono());
  EXPECT_EQ(camera->material.kind, engine::MaterialKind::Desaturate);
  EXPECT_TRUE(ui("Controls/Mono/On").active_self()) << "the switch shows it is on";
  tap("Controls/Mono");
  EXPECT_FALSE(cam->mono());
  EXPECT_EQ(camera->material.kind, engine::MaterialKind::None);
}

// Colours of the art, as the pictures show them.
bool skyish(Rgb c) { return c.b > 200 && c.b > c.r + 40; }
bool foxish(Rgb c) { return c.near({0xf2, 0x7a, 0x2a}, 30); }
bool grassish(Rgb c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40; }
bool goldish(Rgb c) { return c.near({0xff, 0xd5, 0x4a}, 40); }
bool whiteish(Rgb c) { return c.near({255, 255, 255}, 30); }
bool greyish(Rgb c) { return std::abs(c.r - c.g) <= 4 && std::abs(c.g - c.b) <= 4; }

int count(const Picture& p, const engine::Rect& box, bool (*kind)(Rgb)) {
  int n = 0;
  for (int y = std::max(0, int(box.y0)); y < std::min(p.height(), int(box.y1)); ++y)
    for (int x = std::max(0, int(box.x0)); x < std::min(p.width(), int(box.x1)); ++x)
      if (kind(p.at(x, y))) ++n;
  return n;
}

TEST_F(DemoScene, ThePictureShowsTheWorldTheFoxTheWidgetsAndBothLanguages) {
  e.step_seconds(2);  // the fox has landed and the ring is half way round
  TempContent shots;
  engine::Resources::set_roots({TAILRUN_CONTENT_DIR, TAILRUN_BINARY_DIR "/content"});
  const int w = 1280, h = 720;
  std::string path = shots.dir() + "/demo.png";
  engine::save_screenshot(e, path, w, h);
  Picture p(path);
  ASSERT_TRUE(p.ok());
  ASSERT_EQ(p.width(), w);

  engine::CameraView view = engine::CameraView::of(*camera, {float(w), float(h)});
  auto world_box = [&](Vec3 lo, Vec3 hi) {
    Vec3 a = view.project(lo), b = view.project(hi);
    return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  };
  engine::CanvasScale canvas = engine::CanvasScale::fit({1920, 1080}, {float(w), float(h)}, {});
  auto screen_box = [&](const std::string& path, float grow = 0) {
    return canvas.rect_to_pixels(ui(path).get<engine::UIRect>()->rect().expanded({grow, grow}));
  };

  // The sky fills most of the band between the board and the treetops.
  engine::Rect sky{0, float(h) * 0.35f, float(w), float(h) * 0.45f};
  EXPECT_GT(count(p, sky, skyish), int(sky.width() * sky.height() * 0.6f));
  // The fringe of the ground's grass shows below the crates, between the control panel and the buttons.
  engine::Rect grass = world_box({0, -3.1f, 0}, {0, -3.0f, 0});
  grass.x0 = screen_box("Controls").x1 + 10;
  grass.x1 = screen_box("Pad/Run").x0 - 10;
  ASSERT_GT(grass.width(), 100);
  EXPECT_GT(count(p, grass, grassish), int(grass.width() * grass.height() * 0.4f));
  Vec3 f = fox->transform().position();
  // The fox, orange, where it stands.
  engine::Rect body_box = world_box({f.x - 0.8f, f.y, 0}, {f.x + 0.8f, f.y + 1.5f, 0});
  EXPECT_GT(count(p, body_box, foxish), 800);
  EXPECT_LT(count(p, world_box({f.x + 2, f.y, 0}, {f.x + 3.6f, f.y + 1.5f, 0}), foxish), 20)
      << "nowhere else";

  // Texts: white strokes across the middle of the ribbon (below its pale highlight) and on the board.
  auto middle = [](engine::Rect r) {
    return engine::Rect{r.x0, r.y0 + r.height() * 0.35f, r.x1, r.y0 + r.height() * 0.75f};
  };
  EXPECT_GT(count(p, middle(screen_box("Title/Text")), whiteish), 1500);
  EXPECT_GT(count(p, middle(screen_box("Board/Caption")), whiteish), 800);
  // The ring is filled clockwise from the top for half its turn: gold on the right, none on the left.
  engine::Rect ring = screen_box("Portrait/Ring");
  engine::Rect right{ring.center().x + 4, ring.y0, ring.x1, ring.y1},
      left{ring.x0, ring.y0, ring.center().x - 4, ring.y1};
  EXPECT_GT(count(p, right, goldish), 300);
  EXPECT_EQ(count(p, left, goldish), 0);
  // The buttons' art where the layout put them.
  engine::Rect jump = screen_box("Pad/Jump");
  EXPECT_GT(count(p, jump, grassish), int(jump.width() * jump.height() * 0.3f)) << "the green jump button";

  // No empty boxes: every character of every text on the screen is in the main font or the fallback,
  // so none is dropped by the layout (the renderer leaves out what neither has).
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    engine::TextCache texts(renderer);
    int checked = 0;
    for (engine::Text* t : e.find_components<engine::Text>()) {
      std::vector<std::string> versions{t->text};
      if (auto* c = t->game_object().get<engine::DemoCaption>()) {
        versions = c->chinese;
        versions.insert(versions.end(), c->english.begin(), c->english.end());
      }
      for (const std::string& text : versions) {
        std::string laid;
        for (auto& line : texts.layout(t->font, text, 32, -1))
          for (auto& run : line.runs) laid += run.utf8;
        EXPECT_EQ(laid, text) << "a character of \"" << text << "\" is in neither font";
        ++checked;
      }
    }
    EXPECT_GE(checked, 10);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);

  // The mono switch greys the world and leaves the screen in colour.
  camera->game_object().get<engine::DemoCamera>()->SetMono(true);
  std::string grey_path = shots.dir() + "/grey.png";
  engine::save_screenshot(e, grey_path, w, h);
  Picture grey(grey_path);
  ASSERT_TRUE(grey.ok());
  EXPECT_GT(count(grey, sky, greyish), int(sky.width() * sky.height() * 0.95f));
  EXPECT_EQ(count(grey, sky, skyish), 0);
  EXPECT_GT(count(grey, jump, grassish), int(jump.width() * jump.height() * 0.3f))
      << "the screen keeps its colour";
}

}  // namespace
