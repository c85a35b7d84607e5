// Every step and pillar of every level and its twin, climbed the way players climb them: run up to
// the face, keep holding the run direction against it, and jump (again at the top of the first jump
// when one is not enough). The lead animal must end on top of a step, or beyond a pillar too narrow
// to stop on at a run. A side of a block that touched the block's floor would stop the rising jump
// in every step and hold the lead animal against the face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/game_fixture.h"
#include "engine/physics/physics.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/Controller.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/MainView.h"
#include "game/world/TCollision.h"

namespace {

// The lead animal's collider is 1.2 x 1.3 units.
constexpr float kHalfWidth = 0.6f;
constexpr float kHalfHeight = 0.65f;
// Faces that two jumps reach: two jumps rise about 7.7 units; a ledge higher than this is climbed
// with a booster.
constexpr float kHighestStep = 5.5f;
constexpr float kLowestStep = 0.3f;

// A floor's rectangle in the level's own frame (x along the run, y up away from the floor).
struct Rect {
  float x0, y0, x1, y1;
};

// One face to climb: stand on the floor below at `from`, run towards `dir` and end on top at `top`,
// or beyond `back`, the far side, when the top is too narrow to stop on at a run.
struct Step {
  float face, top, from, back;
  int dir;
  bool narrow;
};
// Tops narrower than this are jumped over at a run.
constexpr float kNarrowest = 3;

std::vector<Rect> FloorsInLevelFrame(engine::Engine& e, int dic) {
  std::vector<Rect> out;
  for (TCollision* t : e.find_components<TCollision>()) {
    if (t->m_墙体类型 != 墙体类型::水平) continue;
    auto* box = t->game_object().get<engine::BoxCollider>();
    if (!box || box->is_trigger) continue;
    engine::Vec3 p = t->transform().transform_point({box->offset.x, box->offset.y, 0});
    float ax = float(dic) * p.x, ay = float(dic) * p.y;
    out.push_back({ax - box->size.x / 2, ay - box->size.y / 2, ax + box->size.x / 2, ay + box->size.y / 2});
  }
  return out;
}

// The highest floor top under x that lies below `below`.
const Rect* FloorUnder(const std::vector<Rect>& floors, float x, float below) {
  const Rect* best = nullptr;
  for (const Rect& r : floors)
    if (r.x0 <= x && x <= r.x1 && r.y1 < below && (!best || r.y1 > best->y1)) best = &r;
  return best;
}

// Faces of blocks standing on a lower floor (steps, pillars, ledges), from either side.
std::vector<Step> StepsOf(const std::vector<Rect>& floors) {
  std::vector<Step> out;
  for (const Rect& b : floors) {
    for (int dir : {1, -1}) {
      float face = dir > 0 ? b.x0 : b.x1;
      float from = face - float(dir) * (kHalfWidth + 1.0f);
      const Rect* a = FloorUnder(floors, from, b.y1 - kLowestStep);
      if (!a || b.y1 - a->y1 > kHighestStep || b.y0 > a->y1 + 0.1f) continue;
      // Only the floor the lead animal would stand on next to the face, not one deeper below.
      if (FloorUnder(floors, face - float(dir) * 0.05f, b.y1 - kLowestStep) != a) continue;
      out.push_back({face, b.y1, from, dir > 0 ? b.x1 : b.x0, dir, b.x1 - b.x0 < kNarrowest});
    }
  }
  std::sort(out.begin(), out.end(), [](const Step& p, const Step& q) { return p.face < q.face; });
  return out;
}

class LevelSteps : public GameFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelSteps, EveryStepIsClimbedWhileTheRunDirectionIsHeld) {
  const std::string scene = GetParam();
  bool twin = scene.find("Opposite") != std::string::npos;
  load("Start");
  PlayerManager::instance->NowChooseId = 1;
  PlayerManager::instance->MadeMainPlayer();
  MainManager::instance->demon = twin;
  e.random().force(std::stoi(scene.substr(0, 1)));
  MainManager::instance->NextLevel();
  step(0.1f);
  ASSERT_EQ(e.active_scene(), scene);
  UIManager::instance->Find("MainViewUI")->get<MainView>()->ShowUI();
  int dic = MainManager::instance->TimeRunDic;
  engine::GameObject* lead = PlayerManager::instance->GetMainPlayer().get();
  Controller* c = PlayerManager::instance->GetMainControl();
  InputManager* input = InputManager::instance;
  ASSERT_TRUE(lead && c && input);

  std::vector<Rect> floors = FloorsInLevelFrame(e, dic);
  std::vector<Step> steps = StepsOf(floors);
  ASSERT_FALSE(steps.empty()) << "a level has steps to climb";
  const float frame = 1.0f / 60.0f;
  auto level_pos = [&] {
    engine::Vec3 p = lead->transform().position();
    return engine::Vec2{float(dic) * p.x, float(dic) * p.y};
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("face at x=" + std::to_string(s.face) + " running " + (s.dir > 0 ? "+x" : "-x"));
    const Rect* low = FloorUnder(floors, s.from, s.top - kLowestStep);
    ASSERT_NE(low, nullptr);
    // Put the lead animal down on the floor before the face and let it land.
    input->LeftDown = input->RightDown = false;
    lead->transform().set_position({float(dic) * s.from, float(dic) * (low->y1 + kHalfHeight + 0.3f), 0});
    c->Speed = {};
    c->G = 1;
    for (int i = 0; i < 60 && !(c->G == 0 && c->Speed.y == 0 && i > 5); ++i) e.step_frame(frame);
    ASSERT_EQ(c->G, 0) << "landed before the face";
    // Run into the face and keep pushing.
    (s.dir > 0 ? input->LeftDown : input->RightDown) = true;
    for (int i = 0; i < 40; ++i) e.step_frame(frame);
    float pressed = level_pos().x;
    ASSERT_LT(std::fabs(pressed + float(s.dir) * kHalfWidth - s.face), 0.45f) << "held at the face";
    std::ostringstream trace;
    bool second = false;
    float highest = level_pos().y;
    input->Jump();
    for (int i = 0; i < 90; ++i) {
      e.step_frame(frame);
      engine::Vec2 p = level_pos();
      highest = std::max(highest, p.y);
      if (i % 5 == 0)
        trace << "x=" << p.x << " y=" << p.y << " v=(" << c->Speed.x << "," << c->Speed.y << ") G=" << c->G
              << " jumps=" << c->JumpNum << "\n";
      if (!second && c->Speed.y < 0 && p.y - kHalfHeight < s.top) {
        input->Jump();
        second = true;
      }
      // Over the top, the climb is done: let go rather than run on into what follows.
      if (float(s.dir) * (p.x - (s.narrow ? s.back : s.face)) > kHalfWidth && (s.narrow || c->G == 0))
        input->LeftDown = input->RightDown = false;
    }
    engine::Vec2 p = level_pos();
    EXPECT_GT(highest - kHalfHeight, s.top) << "rose above the top\n" << trace.str();
    if (s.narrow) {
      EXPECT_GT(float(s.dir) * (p.x - s.back), kHalfWidth) << "beyond the pillar\n" << trace.str();
    } else {
      EXPECT_NEAR(p.y - kHalfHeight, s.top, 0.05f) << "on top of the step\n" << trace.str();
      EXPECT_GT(float(s.dir) * (p.x - s.face), 0.0f) << "past the face\n" << trace.str();
    }
    EXPECT_EQ(c->G, 0) << "standing on a floor\n" << trace.str();
  }
  input->LeftDown = input->RightDown = false;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSteps,
                         ::testing::Values("1", "1Opposite", "2", "2Opposite", "3", "3Opposite", "4",
                                           "4Opposite"));

}  // namespace
