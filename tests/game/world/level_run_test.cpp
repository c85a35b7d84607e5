// Scripted runs through the content levels: for each level and its upside-down twin, the lead animal
// is spawned, the level is loaded the way the game loads it, the start button is pressed, and a
// pilot holds the on-screen right button and jumps or sprints where the course asks for it (the
// places come with the level generator's routes). The lead animal must reach the boss portal and
// the far end without ever falling out of the level.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/game_fixture.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/MainView.h"
#include "game/world/CameraManager.h"

namespace {

// Where the pilot acts, in the level's own x (world x times the gravity sign).
struct Action {
  std::string what;  // "jump" from a floor, "boost_jump" near the top of a booster's throw, "sprint"
  float from = 0, to = 0;
  bool done = false;
};

struct Route {
  float finish = 0;
  std::vector<Action> actions;
};

Route LoadRoute(const std::string& level) {
  std::ifstream in(std::string(TAILRUN_SOURCE_DIR) + "/tests/game/world/level_routes.json");
  engine::Json all = engine::Json::parse(in);
  const engine::Json& r = all.at(level);
  Route route;
  route.finish = r.at("finish").get<float>();
  for (auto& a : r.at("actions"))
    route.actions.push_back(
        {a.at("do").get<std::string>(), a.at("from").get<float>(), a.at("to").get<float>()});
  return route;
}

// Remembers whether the boss button was asked for.
struct BossButtonProbe : engine::Component {
  bool shown = false;
  void Show(bool b) { shown = shown || b; }
};

class LevelRun : public GameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // Spawns the first animal at home and plays into `scene` as the selection screen's go button does.
  void EnterLevel(const std::string& scene, bool twin, int number) {
    load("Start");
    PlayerManager::instance->NowChooseId = 1;
    PlayerManager::instance->MadeMainPlayer();
    MainManager::instance->demon = twin;
    // The level, then the start point (the second of the three) and the boss portal's place (the
    // farthest): the course the pilot's route was laid out from.
    e.random().force({double(number), 1, 2});
    MainManager::instance->NextLevel();
    step(0.1f);
    ASSERT_EQ(e.active_scene(), scene);
    engine::GameObject* screen = UIManager::instance->Find("MainViewUI");
    ASSERT_NE(screen, nullptr);
    screen->get<MainView>()->ShowUI();
  }
};

TEST_P(LevelRun, TheLeadAnimalCrossesFromItsStartToThePortal) {
  const std::string scene = GetParam();
  const std::string twin_suffix = "Opposite";
  bool twin = scene.size() > twin_suffix.size() &&
              scene.compare(scene.size() - twin_suffix.size(), twin_suffix.size(), twin_suffix) == 0;
  std::string level = twin ? scene.substr(0, scene.size() - twin_suffix.size()) : scene;
  Route route = LoadRoute(level);
  auto& probe = listener<BossButtonProbe>();
  EventManager::AddEvent(Events::ShowBossButton, &probe, &BossButtonProbe::Show);

  EnterLevel(scene, twin, std::stoi(level));
  int dic = MainManager::instance->TimeRunDic;
  ASSERT_EQ(dic, twin ? -1 : 1) << "gravity points up in a twin";
  ASSERT_EQ(e.gravity().y * float(dic) < 0, true);
  engine::GameObject* lead = PlayerManager::instance->GetMainPlayer().get();
  Controller* c = PlayerManager::instance->GetMainControl();
  InputManager* input = InputManager::instance;
  ASSERT_TRUE(lead && c && input);
  // The level's creatures may strike on the way (three times as hard upside down); this run is
  // about the course, so the lead animal outlasts them.
  Information* info = PlayerManager::instance->GetInformation();
  ASSERT_NE(info, nullptr);
  info->SetMaxBlood(100000);
  info->FullBlood();
  engine::GameObject* camera = e.find_object("Main Camera");
  ASSERT_NE(camera, nullptr);

  // Screen right is world +x in a level and world -x in its twin; the layers' shifts are measured along it.
  const char* layer_names[] = {"Layer_Sky", "Layer_Far", "Layer_Mid", "Layer_Near"};
  std::vector<engine::GameObject*> layers;
  std::vector<float> layer_start;
  for (const char* n : layer_names) {
    layers.push_back(e.find_object(n));
    ASSERT_NE(layers.back(), nullptr) << n;
    layer_start.push_back(layers.back()->transform().position().x);
  }
  float camera_start = camera->transform().position().x;

  input->LeftDown = true;  // the on-screen right button
  std::ostringstream trace;
  float x = float(dic) * lead->transform().position().x;
  float last_x = x;
  bool fell = false;
  const float frame = 1.0f / 60.0f;
  for (int i = 0; i < 60 * 45; ++i) {
    e.step_frame(frame);
    engine::Vec3 p = lead->transform().position();
    x = float(dic) * p.x;
    if (i % 15 == 0)
      trace << "t=" << i * frame << " x=" << x << " y=" << float(dic) * p.y << " v=(" << c->Speed.x << ","
            << c->Speed.y << ") G=" << c->G << " jumps=" << c->JumpNum << "\n";
    // The fall-out rule puts the lead animal back at the origin: a jump of the position.
    if (std::fabs(x - last_x) > 2.0f || std::fabs(p.y) > 19.0f) {
      fell = true;
      break;
    }
    last_x = x;
    for (Action& a : route.actions) {
      if (a.done || x < a.from || x > a.to) continue;
      if (a.what == "jump" && c->Speed.y == 0 && c->JumpNum > 0) {
        input->Jump();
        a.done = true;
      } else if (a.what == "boost_jump" && c->Speed.y != 0 && c->Speed.y < 4 && c->JumpNum > 0) {
        input->Jump();
        a.done = true;
      } else if (a.what == "sprint" && c->CanSprint) {
        input->Sprint();
        a.done = true;
      }
    }
    if (probe.shown && x >= route.finish) break;
  }
  EXPECT_FALSE(fell) << "fell out near x=" << last_x << "\n" << trace.str();
  EXPECT_TRUE(probe.shown) << "never stood in the boss portal\n" << trace.str();
  EXPECT_GE(x, route.finish) << "stopped short of the far end\n" << trace.str();
  // The camera kept the lead animal inside its band all the way.
  EXPECT_LE(std::fabs(camera->transform().position().x - lead->transform().position().x), 2.0f + 0.2f);
  // On screen the world scrolled left, and the scenery less the farther it lies: the parallax looks
  // the same in the twin, seen from behind with gravity turned.
  float screen_right = float(dic);
  float camera_moved = camera->transform().position().x - camera_start;
  float previous = 0;
  for (size_t k = 0; k < layers.size(); ++k) {
    float moved = layers[k]->transform().position().x - layer_start[k];
    float on_screen = screen_right * (moved - camera_moved);
    EXPECT_LT(on_screen, previous) << layer_names[k] << " scrolls faster than the layer behind it";
    previous = on_screen;
  }
  EXPECT_LT(-screen_right * camera_moved, previous) << "the level itself scrolls fastest";
  EventManager::RemoveEvent(Events::ShowBossButton, &probe, &BossButtonProbe::Show);
}

TEST_F(LevelRun, TheBossArenaTakesTheLeadAnimalFromAnUpsideDownLevel) {
  EnterLevel("2Opposite", true, 2);
  e.step_seconds(0.5f);
  UIManager::instance->Find("MainViewUI")->get<MainView>()->BossLV();
  step(0.1f);
  ASSERT_EQ(e.active_scene(), "BossLV");
  EXPECT_EQ(MainManager::instance->TimeRunDic, 1) << "the boss level keeps normal gravity";
  engine::GameObject* screen = UIManager::instance->Find("MainViewUI");
  ASSERT_NE(screen, nullptr);
  screen->get<MainView>()->ShowUI();
  engine::GameObject* lead = PlayerManager::instance->GetMainPlayer().get();
  Controller* c = PlayerManager::instance->GetMainControl();
  step(1.0f);
  EXPECT_EQ(c->G, 0) << "standing on the arena's floor";
  EXPECT_GE(c->Collision, 1);
  EXPECT_NEAR(lead->transform().position().y, -0.7f + 0.65f, 0.05f);
  // Running into the arena's far wall: held inside it.
  InputManager::instance->LeftDown = true;
  step(6.0f);
  EXPECT_LT(lead->transform().position().x, 14.0f - 0.5f);
  EXPECT_GT(lead->transform().position().x, 10.0f);
  EXPECT_NEAR(lead->transform().position().y, -0.7f + 0.65f, 0.05f) << "still on the floor";
  EXPECT_EQ(c->G, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRun,
                         ::testing::Values("1", "1Opposite", "2", "2Opposite", "3", "3Opposite", "4",
                                           "4Opposite"));

}  // namespace
