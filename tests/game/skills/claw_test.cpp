// The claw the lead animal carries: aimed at most its reach away, pulling the lead animal there in its
// pull time once the drag ends, giving control back in the first frame after passing the point; and
// aimed in a level by a drag on the level screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../../support/console_run.h"
#include "../world/world_fixture.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "game/core/EventManager.h"
#include "game/core/UIManager.h"
#include "game/player/InputManager.h"
#include "game/screens/MainView.h"
#include "game/skills/passive/FalculaSkill.h"
#include "game/world/Playstart.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class Claw : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    claw = lead->get<FalculaSkill>();
    ASSERT_NE(claw, nullptr) << "the lead animal's template carries the claw";
    lead->transform().set_position({0, 0, 0});
  }
  // Frames until the claw gives control back; -1 when it does not within a second.
  int FramesToArrive() {
    for (int f = 1; f <= 60; ++f) {
      e.step_frame(kFrame);
      if (claw->IsArrived) return f;
    }
    return -1;
  }
  static size_t Sounded(const std::string& clip) {
    auto& audio = dynamic_cast<engine::HeadlessAudio&>(engine::Audio::backend());
    return size_t(std::count_if(audio.played().begin(), audio.played().end(),
                                [&](const engine::HeadlessAudio::Played& p) { return p.clip == clip; }));
  }
  FalculaSkill* claw = nullptr;
};

TEST_F(Claw, AFarAimStopsAtTheReachAndThePullCoversItInThePullTime) {
  claw->SetTarget({30, 40, 0});  // 50 away
  EXPECT_NEAR(claw->Point1.x, 12, 1e-4);
  EXPECT_NEAR(claw->Point1.y, 16, 1e-4);
  EXPECT_NEAR(claw->Del.length(), 20 / 0.3f, 1e-3);
  EXPECT_FALSE(c->BeControlled) << "the lead animal is held while aiming";
  e.step_frame(kFrame);
  engine::Vec3 p = lead->transform().position();
  EXPECT_NEAR(p.x, 12 * kFrame / 0.3f, 1e-4) << "one frame of the pull";
  int frames = FramesToArrive();
  EXPECT_EQ(frames, 18) << "0.3 s of frames and the one that sees point 0 past the aim";
  EXPECT_TRUE(c->BeControlled);
  p = lead->transform().position();
  float beyond = std::hypot(p.x - 12, p.y - 16);
  EXPECT_LE(beyond, 20 / 0.3f * kFrame + 1e-3) << "left at most one frame past the point";
  EXPECT_GE(p.x, 12 - 1e-3);
}

TEST_F(Claw, PullsStraightUpOrDownOrOntoItselfEndToo) {
  struct Case {
    engine::Vec3 aim;
    int frames;
  };
  const Case cases[] = {{{0, 10, 0}, 10}, {{0, -6, 0}, 10}, {{0, 0, 0}, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.aim.y);
    lead->transform().set_position({0, 0, 0});
    claw->SetTarget(k.aim);
    EXPECT_LE(FramesToArrive(), 20) << "the pull time and a frame or two";
    EXPECT_TRUE(c->BeControlled);
    EXPECT_NEAR(lead->transform().position().x, 0, 1e-5);
  }
}

TEST_F(Claw, EachLevelTakesTheReachAThirdOfTheWayToThirty) {
  const float expected[] = {23.333333f, 25.555555f, 27.037037f};
  for (float reach : expected) {
    claw->AndOne();
    EXPECT_NEAR(claw->MaxLength, reach, 1e-4);
  }
}

TEST_F(Claw, WhileTheFingerIsDownTheClawIsAimedFromWhereTheLeadAnimalStands) {
  InputManager* in = InputManager::instance;
  auto& view = e.create_object("Camera");
  view.transform().set_position({1, 1, -10});
  engine::Camera* cam = view.add<engine::Camera>();
  cam->main = true;
  engine::Vec3 aim{3, 2, 0};
  engine::Vec2 px = cam->world_to_screen(aim);
  in->IsTouch = true;
  in->TouchPosition = px;
  for (int f = 0; f < 10; ++f) e.step_frame(kFrame);
  EXPECT_NEAR(claw->Point1.x, 3, 1e-2);
  EXPECT_NEAR(claw->Point1.y, 2, 1e-2);
  EXPECT_EQ(lead->transform().position(), (engine::Vec3{0, 0, 0})) << "held still while aiming";
  EXPECT_TRUE(claw->Showing());
  in->IsTouch = false;
  size_t zips = Sounded("Sound/Claw");
  EXPECT_GT(FramesToArrive(), 0);
  EXPECT_EQ(Sounded("Sound/Claw") - zips, 1u) << "letting go sounds the pull";
  EXPECT_NEAR(lead->transform().position().x, 3, 20 / 0.3f * kFrame);
  e.step_frame(kFrame);
  EXPECT_FALSE(claw->Showing()) << "the line goes when the pull is over";
}

// In a level: a drag on the level screen aims, letting go pulls.
class ClawInALevel : public GameFixture {};

TEST_F(ClawInALevel, ADragOffTheButtonsAimsAndLettingGoPulls) {
  load("Start");
  EventManager::DispatchEvent(Events::ChoosePlayerNum, 1);
  e.random().force(1);
  MainManager::instance->NextLevel();
  step(0.05f);
  engine::GameObject* screen = UIManager::instance->Find("MainViewUI");
  ASSERT_NE(screen, nullptr);
  screen->get<MainView>()->ShowUI();
  step(6);  // the loading cover takes the touches until it lifts
  engine::GameObject* lead = PlayerManager::instance->GetMainPlayer().get();
  auto* claw = lead->get<FalculaSkill>();
  ConsoleRun r = ConsoleRun::of(e, "touch down 3 50% 30%\ntouch move 3 55% 30%\nstep 0.1\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  EXPECT_TRUE(InputManager::instance->IsTouch);
  EXPECT_TRUE(claw->Showing());
  EXPECT_FALSE(PlayerManager::instance->GetMainControl()->BeControlled);
  r = ConsoleRun::of(e, "touch up 3\nstep 0.5\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  EXPECT_FALSE(InputManager::instance->IsTouch);
  EXPECT_TRUE(claw->IsArrived);
  EXPECT_TRUE(PlayerManager::instance->GetMainControl()->BeControlled);

  // A finger still down when the next level loads ends its drag with the screen it was on: the lead
  // animal is not left aiming, held still, in the new level.
  r = ConsoleRun::of(e, "touch down 3 50% 30%\ntouch move 3 55% 30%\nstep 0.1\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  ASSERT_TRUE(claw->Showing());
  e.random().force(2);
  MainManager::instance->NextLevel();
  step(0.5f);
  EXPECT_FALSE(InputManager::instance->IsTouch);
  EXPECT_FALSE(claw->Showing());
  EXPECT_TRUE(PlayerManager::instance->GetMainControl()->BeControlled);

  // Nor does a pull under way carry on towards its point of the level left behind.
  claw->SetTarget(lead->transform().position() + engine::Vec3{15, 0, 0});
  e.random().force({3, 0});
  MainManager::instance->NextLevel();
  step(0.1f);
  EXPECT_TRUE(claw->IsArrived);
  EXPECT_TRUE(PlayerManager::instance->GetMainControl()->BeControlled);
  auto starts = e.find_components<Playstart>();
  ASSERT_EQ(starts.size(), 1u);
  const auto& at = starts[0]->Position;
  EXPECT_NE(std::find(at.begin(), at.end(), lead->transform().position()), at.end()) << "at the level's start";
}

}  // namespace
