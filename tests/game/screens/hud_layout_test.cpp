// The level's screens over every level and its twin, laid out at 16:9, 20:9, 22:9 and 4:3: the start
// button leaves the lead animal and the platforms in view uncovered, and the boss button stays clear
// of the status panel's bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../support/game_fixture.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/layout.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/MainView.h"
#include "game/world/TCollision.h"

namespace {

using engine::Rect;

const engine::Vec2 kScreens[] = {{1280, 720}, {1600, 720}, {1760, 720}, {960, 720}};

bool Overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// A node's rectangle in pixels (y down), found by its screen's and its own name.
Rect Pixels(const std::vector<engine::CanvasLayout>& layouts, const std::string& screen, const std::string& name) {
  for (const auto& l : layouts) {
    if (l.canvas->game_object().name() != screen) continue;
    for (const auto& n : l.nodes)
      if (n.object->name() == name) return l.scale.rect_to_pixels(n.rect);
  }
  ADD_FAILURE() << "no " << screen << "/" << name;
  return {};
}

// A world rectangle (x0, y0, x1, y1) as seen by the camera, in pixels.
Rect Seen(const engine::CameraView& view, float x0, float y0, float x1, float y1) {
  engine::Vec3 a = view.project({x0, y0, 0}), b = view.project({x1, y1, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

class HudLayout : public GameFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(HudLayout, TheStartButtonAndTheBossButtonCoverNothingThatMatters) {
  const std::string scene = GetParam();
  load("Start");
  PlayerManager::instance->NowChooseId = 1;
  PlayerManager::instance->MadeMainPlayer();
  if (scene == "BossLV") {
    MainManager::instance->ChangeLevelWithoutCallBack("BossLV");
    step(0.1f);
    UIManager::instance->Open("MainViewUI");
  } else {
    MainManager::instance->demon = scene.find("Opposite") != std::string::npos;
    e.random().force({double(std::stoi(scene.substr(0, 1))), 0, 0});
    MainManager::instance->NextLevel();
  }
  step(0.5f);
  ASSERT_EQ(e.active_scene(), scene);
  engine::GameObject* lead = PlayerManager::instance->GetMainPlayer().get();
  engine::GameObject* cam = e.find_object("Main Camera");
  ASSERT_TRUE(lead && cam);

  std::vector<Rect> platforms;  // world rectangles of the thin floors
  for (TCollision* t : e.find_components<TCollision>()) {
    auto* box = t->game_object().get<engine::BoxCollider>();
    if (t->m_墙体类型 != 墙体类型::水平 || !box || box->size.y > 1) continue;
    engine::Vec3 p = t->transform().transform_point({box->offset.x, box->offset.y, 0});
    platforms.push_back({p.x - box->size.x / 2, p.y - box->size.y / 2, p.x + box->size.x / 2, p.y + box->size.y / 2});
  }
  for (engine::Vec2 size : kScreens) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    auto layouts = engine::layout_canvases(e, size, {});
    Rect start = Pixels(layouts, "MainViewUI", "Start");
    engine::CameraView view = engine::CameraView::of(*cam->get<engine::Camera>(), size);
    engine::Vec3 p = lead->transform().position();
    // The lead animal's picture: its collider and the head above it.
    Rect animal = Seen(view, p.x - 0.8f, p.y - 1.4f, p.x + 0.8f, p.y + 1.4f);
    EXPECT_FALSE(Overlap(start, animal)) << "the start button covers the lead animal";
    for (const Rect& r : platforms) {
      Rect seen = Seen(view, r.x0, r.y0, r.x1, r.y1);
      bool in_view = seen.x1 > 0 && seen.x0 < size.x && seen.y1 > 0 && seen.y0 < size.y;
      EXPECT_FALSE(in_view && Overlap(start, seen)) << "the start button covers a platform at x=" << r.x0;
    }
  }
  MainView* main = UIManager::instance->Find("MainViewUI")->get<MainView>();
  main->ShowUI();
  main->SetBossButton(true);
  step(0.1f);
  for (engine::Vec2 size : kScreens) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    auto layouts = engine::layout_canvases(e, size, {});
    Rect boss = Pixels(layouts, "MainViewUI", "Boss");
    for (const char* bar : {"Health", "Exp"})
      EXPECT_FALSE(Overlap(boss, Pixels(layouts, "InformationViewUI", bar))) << "the boss button covers " << bar;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, HudLayout,
                         ::testing::Values("1", "1Opposite", "2", "2Opposite", "3", "3Opposite", "4", "4Opposite",
                                           "BossLV"));

}  // namespace
