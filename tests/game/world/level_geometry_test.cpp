// The geometry of every level and its twin, played:
// - every step and pillar is climbed the way players climb them: run up to the face, keep holding
//   the run direction against it, and jump (again at the top of the first jump when one is not
//   enough). The lead animal must end on top of a step, or beyond a pillar too narrow to stop on at
//   a run. A side of a block that touched the block's floor would stop the rising jump in every step
//   and hold the lead animal against the face.
// - the lead animal runs off the edge into each pit, falls out of the level and is put back, again
//   and again: the camera and the scenery layers must frame it as they did when the level began.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/game_fixture.h"
#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/Controller.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/MainView.h"
#include "game/world/FallFlash.h"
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

// Pits: gaps between grounds wider than a stride, as (edge before, edge after) in the level's x.
std::vector<std::pair<float, float>> PitsOf(std::vector<Rect> floors) {
  std::vector<Rect> grounds;
  for (const Rect& r : floors)
    if (r.y1 - r.y0 > 5 && r.y1 < 15) grounds.push_back(r);  // not platforms, not the end walls
  std::sort(grounds.begin(), grounds.end(), [](const Rect& a, const Rect& b) { return a.x0 < b.x0; });
  std::vector<std::pair<float, float>> out;
  for (size_t i = 1; i < grounds.size(); ++i)
    if (grounds[i].x0 - grounds[i - 1].x1 > 1.5f) out.push_back({grounds[i - 1].x1, grounds[i].x0});
  return out;
}

// Counts the falls out of the level.
struct FallProbe : engine::Component {
  int falls = 0;
  void Fell() { ++falls; }
};

class LevelGeometry : public GameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // Plays into the level as the selection screen's go button does, with the first start point, and
  // presses the start button.
  void Enter() {
    const std::string scene = GetParam();
    bool twin = scene.find("Opposite") != std::string::npos;
    load("Start");
    PlayerManager::instance->NowChooseId = 1;
    PlayerManager::instance->MadeMainPlayer();
    MainManager::instance->demon = twin;
    e.random().force({double(std::stoi(scene.substr(0, 1))), 0, 0});
    MainManager::instance->NextLevel();
    step(0.1f);
    ASSERT_EQ(e.active_scene(), scene);
    UIManager::instance->Find("MainViewUI")->get<MainView>()->ShowUI();
    dic = MainManager::instance->TimeRunDic;
    lead = PlayerManager::instance->GetMainPlayer().get();
    c = PlayerManager::instance->GetMainControl();
    input = InputManager::instance;
    ASSERT_TRUE(lead && c && input);
    floors = FloorsInLevelFrame(e, dic);
  }
  engine::Vec2 level_pos() const {
    engine::Vec3 p = lead->transform().position();
    return engine::Vec2{float(dic) * p.x, float(dic) * p.y};
  }
  // Puts the lead animal down at x, just above the floor there, and lets it land.
  void PutDown(float x, float floor_top) {
    input->LeftDown = input->RightDown = false;
    lead->transform().set_position({float(dic) * x, float(dic) * (floor_top + kHalfHeight + 0.3f), 0});
    c->Speed = {};
    c->G = 1;
    for (int i = 0; i < 60 && !(c->G == 0 && c->Speed.y == 0 && i > 5); ++i) e.step_frame(frame);
  }
  bool& RunButton(int dir) { return dir > 0 ? input->LeftDown : input->RightDown; }

  const float frame = 1.0f / 60.0f;
  int dic = 1;
  engine::GameObject* lead = nullptr;
  Controller* c = nullptr;
  InputManager* input = nullptr;
  std::vector<Rect> floors;
};

TEST_P(LevelGeometry, EveryStepIsClimbedWhileTheRunDirectionIsHeld) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  std::vector<Step> steps = StepsOf(floors);
  ASSERT_FALSE(steps.empty()) << "a level has steps to climb";
  for (const Step& s : steps) {
    SCOPED_TRACE("face at x=" + std::to_string(s.face) + " running " + (s.dir > 0 ? "+x" : "-x"));
    const Rect* low = FloorUnder(floors, s.from, s.top - kLowestStep);
    ASSERT_NE(low, nullptr);
    PutDown(s.from, low->y1);
    ASSERT_EQ(c->G, 0) << "landed before the face";
    // Run into the face and keep pushing.
    RunButton(s.dir) = true;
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

TEST_P(LevelGeometry, FallsOutOfTheLevelLeaveThePictureAsTheLevelBegan) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  engine::GameObject* camera = e.find_object("Main Camera");
  ASSERT_NE(camera, nullptr);
  std::vector<engine::GameObject*> layers;
  for (const char* n : {"Layer_Sky", "Layer_Far", "Layer_Mid", "Layer_Near"}) {
    layers.push_back(e.find_object(n));
    ASSERT_NE(layers.back(), nullptr) << n;
  }
  // What the camera shows once the lead animal has landed at its start: where the camera is, and
  // where each layer lies in its view.
  auto picture = [&] {
    std::vector<engine::Vec3> p{camera->transform().position()};
    for (engine::GameObject* l : layers) p.push_back(l->transform().position() - p[0]);
    return p;
  };
  step(2.0f);
  std::vector<engine::Vec3> start = picture();
  std::vector<std::pair<float, float>> pits = PitsOf(floors);
  ASSERT_GE(pits.size(), 2u) << "a level has pits";

  std::vector<FallFlash*> flashes = e.find_components<FallFlash>();
  auto& probe = listener<FallProbe>();
  EventManager::AddEvent(Events::FallOut, &probe, &FallProbe::Fell);
  for (int fall = 0; fall < 2 * int(pits.size()); ++fall) {
    // Run off the edge into the pit, the near one going forwards, the far one going back.
    auto [before, after] = pits[size_t(fall / 2)];
    int dir = fall % 2 == 0 ? 1 : -1;
    float edge = dir > 0 ? before : after;
    const Rect* floor = FloorUnder(floors, edge - float(dir) * 0.5f, 30);
    ASSERT_NE(floor, nullptr);
    SCOPED_TRACE("fall " + std::to_string(fall + 1) + " at x=" + std::to_string(edge));
    PutDown(edge - float(dir) * 2.5f, floor->y1);
    RunButton(dir) = true;
    int falls = probe.falls;
    for (int i = 0; i < 60 * 6 && probe.falls == falls; ++i) {
      e.step_frame(frame);
      if (level_pos().y < floor->y1 - 2) RunButton(dir) = false;  // down in the pit
    }
    ASSERT_EQ(probe.falls, falls + 1) << "fell out of the level";
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_GT(flashes[0]->game_object().get<engine::Image>()->color.a, 0.5f) << "the fall flashes";
    EXPECT_NEAR(level_pos().x, 0, 0.5f) << "back at the start";
    step(2.0f);
    std::vector<engine::Vec3> now = picture();
    EXPECT_EQ(flashes[0]->game_object().get<engine::Image>()->color.a, 0) << "and fades";
    for (size_t k = 0; k < now.size(); ++k) {
      EXPECT_NEAR(now[k].x, start[k].x, 0.1f) << (k ? "layer " : "camera ") << k;
      EXPECT_NEAR(now[k].y, start[k].y, 0.1f) << (k ? "layer " : "camera ") << k;
    }
  }
  EventManager::RemoveEvent(Events::FallOut, &probe, &FallProbe::Fell);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelGeometry,
                         ::testing::Values("1", "1Opposite", "2", "2Opposite", "3", "3Opposite", "4",
                                           "4Opposite"));

}  // namespace
