// The level's surfaces and triggers telling the lead animal's controller about floors, ceilings,
// walls, boosters and sprint-blocking zones, under both gravities; the boss portal, the start points
// and the route markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/enemies/AIMove.h"
#include "game/player/AnimationCtr.h"
#include "game/player/InputManager.h"
#include "game/world/Playstart.h"
#include "game/world/PosTarget.h"
#include "game/world/TCollision.h"
#include "game/world/TTransfer.h"
#include "game/world/TTrigger.h"
#include "world_fixture.h"

namespace {

// Counts the events that carry a text or a boolean.
struct Listen : engine::Component {
  // Every call is appended, so the tests can check the number and order of events as well as their
  // values.
  std::vector<std::string> texts;
  std::vector<bool> flags;
  void Text(std::string s) { texts.push_back(s); }
  void Flag(bool b) { flags.push_back(b); }
};

class Surfaces : public WorldFixture {
 protected:
  // A solid box four wide and one high, so a surface centred at y = -1 has its top at -0.5. The
  // tests mostly call its contact handlers directly.
  TCollision& Surface(engine::Vec3 centre, 墙体类型 kind) {
    auto* t = Box("Surface", centre, {4, 1}).add<TCollision>();
    t->m_墙体类型 = kind;
    return *t;
  }
  TTrigger& Volume(墙体类型 kind, int dir = 1) {
    auto* t = Box("Volume", {0, 0, 0}, {1, 1.5f}, true).add<TTrigger>();
    t->m_墙体类型 = kind;
    // The direction matters to side boosters; the other kinds are made with the default.
    t->水平加速方向 = dir;
    return *t;
  }
  // Stands in for what the physics would pass to a contact handler, with the lead animal as the
  // other party.
  engine::Collision Touch() const { return engine::Collision{lead}; }
  const std::string& LastAnimation() const { return lead->get<AnimationCtr>()->NowPlayAniName; }
};

TEST_F(Surfaces, LandingStopsTheFallAndRefillsTheJumpsUnderEitherGravity) {
  struct Case {
    // The sign of dic * surface_y tells floor from ceiling, as the lead animal stands at 0. Upside
    // down with the surface at 1 gives -1, below in the level's frame and so a floor; with the
    // surface at -1 it gives 1, a ceiling.
    int dic;
    float surface_y;  // world height of the surface's object; the lead animal stands at 0
    int g;
    // Vertical speed is in the level's frame: -5 is a fall under either gravity, even where the
    // animal moves up in the world.
    float speed_y;
    int collision, g_after, jumps_after;
    float speed_y_after;
    bool landed;  // "Jump_end" played
    const char* what;
  } cases[] = {
      {1, -1, 1, -5, 1, 0, 2, 0, true, "falling onto a floor"},
      {1, -1, 0, 0, 1, 0, 0, 0, false, "already standing: only counted"},
      {1, -1, 1, 5, 1, 1, 0, 0, false, "rising into a floor below: the rise stops"},
      {1, 1, 1, 5, 1, 1, 0, 5, false, "a ceiling: only counted, the stay stops the rise"},
      {-1, 1, 1, -5, 1, 0, 2, 0, true, "upside down, the floor lies above in the world"},
      {-1, -1, 1, -5, 1, 1, 0, -5, false, "upside down, a surface below is a ceiling"},
      {-1, 1, -1, -5, 1, -1, 0, 0, false, "G at -1 from the start button: the fall stops, no jumps"},
  };
  info->MaxJumpNum = 2;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Gravity(k.dic);
    lead->transform().set_position({0, 0, 0});
    TCollision& s = Surface({0, k.surface_y, 0}, 墙体类型::水平);
    // Set back for every row, because the surfaces are destroyed without their exit handler being
    // called by the test.
    c->Collision = 0;
    c->G = k.g;
    c->Speed = {3, k.speed_y, 0};
    c->SetJumpNum(0);
    // Any name but "Jump_end" will do here; it keeps a landing in one row from being mistaken for
    // a landing in the next.
    lead->get<AnimationCtr>()->NowPlayAniName = "Run";
    s.on_contact_enter(Touch());
    EXPECT_EQ(c->Collision, k.collision);
    EXPECT_EQ(c->G, k.g_after);
    EXPECT_EQ(c->JumpNum, k.jumps_after);
    EXPECT_FLOAT_EQ(c->Speed.y, k.speed_y_after);
    EXPECT_FLOAT_EQ(c->Speed.x, 3) << "floors leave the run alone";
    EXPECT_EQ(LastAnimation() == "Jump_end", k.landed);
    e.destroy(s.game_object());
    e.step_frame(0);
  }
}

TEST_F(Surfaces, GravityReturnsOnlyWhenTheLastFloorOrCeilingIsLeft) {
  TCollision& floor_a = Surface({0, -1, 0}, 墙体类型::水平);
  TCollision& floor_b = Surface({3, -1, 0}, 墙体类型::水平);
  TCollision& ceiling = Surface({0, 2, 0}, 墙体类型::水平);
  // Starting grounded means the three touches are only counted. The count then runs 3, 2, 1, 0,
  // and gravity returns at 0 and not before.
  c->G = 0;
  for (TCollision* s : {&floor_a, &floor_b, &ceiling}) s->on_contact_enter(Touch());
  EXPECT_EQ(c->Collision, 3);
  floor_a.on_contact_exit(Touch());
  floor_b.on_contact_exit(Touch());
  EXPECT_EQ(c->G, 0) << "walking off the floors under a ceiling keeps gravity off";
  c->Speed.y = 4;
  ceiling.on_contact_stay(Touch());
  EXPECT_FLOAT_EQ(c->Speed.y, 0) << "a ceiling stops a rise while touched";
  ceiling.on_contact_exit(Touch());
  EXPECT_EQ(c->Collision, 0);
  EXPECT_EQ(c->G, 1);
}

TEST_F(Surfaces, WallsStopTheRunAndHandBackOneJump) {
  auto& heard = listener<Listen>();
  EventManager::AddEvent(Events::JumpNum, &heard, &Listen::Text);
  TCollision& wall = Surface({1, 0, 0}, 墙体类型::垂直);
  info->MaxJumpNum = 2;
  c->Speed = {5.75f, 2, 0};
  // SetJumpNum publishes the count too, so the listener hears "1" here, before the wall is
  // touched. The two touches add "2" and "2", the second because the count is sent even when it is
  // already at the maximum.
  c->SetJumpNum(1);
  wall.on_contact_enter(Touch());
  EXPECT_FLOAT_EQ(c->Speed.x, 0);
  EXPECT_FLOAT_EQ(c->Speed.y, 2) << "a wall leaves the vertical speed alone";
  EXPECT_EQ(c->JumpNum, 2);
  wall.on_contact_enter(Touch());
  EXPECT_EQ(c->JumpNum, 2) << "never more than the maximum";
  EXPECT_EQ(heard.texts, (std::vector<std::string>{"1", "2", "2"})) << "and the count is published again";
  EXPECT_EQ(c->Collision, 0) << "walls are not counted";

  // Pushing on along the wall: stopped in the air, left alone on the ground.
  c->Speed.x = 0.25f;
  c->SpeedAddNum = 1;
  // G tells the wall whether the animal is grounded. At 0 the stay leaves the speed alone; at 1 it
  // clears both Speed.x and SpeedAddNum.
  c->G = 0;
  wall.on_contact_stay(Touch());
  EXPECT_FLOAT_EQ(c->Speed.x, 0.25f);
  c->G = 1;
  wall.on_contact_stay(Touch());
  EXPECT_FLOAT_EQ(c->Speed.x, 0);
  EXPECT_EQ(c->SpeedAddNum, 0);
  wall.on_contact_exit(Touch());
  EXPECT_EQ(c->G, 1);
  // Unsubscribed with the same listener and method, so events sent after this test do not reach
  // its component.
  EventManager::RemoveEvent(Events::JumpNum, &heard, &Listen::Text);
}

TEST_F(Surfaces, OnlyTheLeadAnimalIsSeen) {
  engine::GameObject& other = e.create_object("Rock");
  other.set_tag("Enemy");
  TCollision& floor = Surface({0, -1, 0}, 墙体类型::水平);
  TTrigger& booster = Volume(墙体类型::垂直加速);
  c->G = 1;
  // A speed of -5 makes either surface show: the floor would turn it into 0 and the booster into
  // 16.
  c->Speed = {1, -5, 0};
  floor.on_contact_enter(engine::Collision{&other});
  booster.on_trigger_enter(other);
  EXPECT_EQ(c->Collision, 0);
  EXPECT_FLOAT_EQ(c->Speed.y, -5);
}

TEST_F(Surfaces, SideBoostersThrowTheWayTheyPointInTheWorld) {
  // A booster throws when dic * dir equals the facing direction. Upside down, one pointing to -1
  // gives -1 * -1 = 1 and throws an animal facing 1; one pointing to 1 gives -1 and throws an
  // animal facing -1.
  struct Case {
    int dic, dir, direction;
    bool thrown;
  } cases[] = {{1, 1, 1, true},   {1, -1, 1, false}, {1, -1, -1, true},
               {-1, -1, 1, true}, {-1, 1, 1, false}, {-1, 1, -1, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "gravity " << k.dic << ", booster " << k.dir << ", facing "
                                    << k.direction);
    Gravity(k.dic);
    TTrigger& booster = Volume(墙体类型::水平加速, k.dir);
    c->Direction = k.direction;
    c->SpeedAddNum = 12;
    c->Speed = {3.0f * float(k.direction), 0, 0};
    booster.on_trigger_enter(*lead);
    EXPECT_FLOAT_EQ(c->Speed.x, k.thrown ? 13.75f * float(k.direction) : 3.0f * float(k.direction));
    // Just past the half second that a throw lasts. Rows without a throw must still read 3 here,
    // so the same check serves both.
    step(0.55f);
    EXPECT_FLOAT_EQ(c->Speed.x, 3.0f * float(k.direction)) << "half a second later the run speed is back";
    e.destroy(booster.game_object());
  }
}

TEST_F(Surfaces, UpBoostersLaunchWithoutUsingAJump) {
  TTrigger& up = Volume(墙体类型::垂直加速);
  c->SetJumpNum(0);
  c->Speed = {2, -3, 0};
  up.on_trigger_enter(*lead);
  // The launch replaces the vertical speed and does not add to it: from -3 it is 16, not 13. It
  // also works with no jumps left.
  EXPECT_FLOAT_EQ(c->Speed.y, 16);
  EXPECT_EQ(c->JumpNum, 0);
  EXPECT_FLOAT_EQ(c->Speed.x, 2);
  TTrigger& nothing = Volume(墙体类型::水平);
  nothing.on_trigger_enter(*lead);
  nothing.on_trigger_exit(*lead);
  EXPECT_FLOAT_EQ(c->Speed.y, 16) << "a volume of the floor kind does nothing";
}

TEST_F(Surfaces, SprintBlockingZonesKeepTheFractionOfTheSpeedAndForbidSprints) {
  struct Case {
    // What is left is ten times the fraction, with its sign: 5.75 gives 0.75 * 10 = 7.5, -5.75
    // gives -7.5, and 5.0 has no fraction and gives 0. The whole part is dropped, so 13.75 ends at
    // 7.5 as well.
    float in, out;
  } cases[] = {{5.75f, 7.5f}, {5.0f, 0}, {2.25f, 2.5f}, {0.5f, 5.0f}, {-5.75f, -7.5f}, {13.75f, 7.5f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.in);
    TTrigger& zone = Volume(墙体类型::垂直);
    c->Speed = {k.in, 0, 0};
    zone.on_trigger_enter(*lead);
    EXPECT_FLOAT_EQ(c->Speed.x, k.out);
    EXPECT_FALSE(c->CanSprint);
    // Tries a real sprint as well as reading the flag, so that the controller is shown to obey
    // CanSprint.
    c->Sprint();
    EXPECT_FALSE(c->IsSprint) << "no sprint inside";
    zone.on_trigger_exit(*lead);
    EXPECT_TRUE(c->CanSprint);
    e.destroy(zone.game_object());
  }
}

// Through the physics: the lead animal falls onto a floor and runs off its edge, into a wall, under
// both gravities; the floors are solid boxes like the levels' own.
class SurfacesInPhysics : public Surfaces, public testing::WithParamInterface<int> {};

TEST_P(SurfacesInPhysics, FallingLandingAndLeavingTheFloor) {
  int dic = GetParam();
  // As a level load does it: the controller is reset, then gravity turns and the lead animal rolls over.
  c->RefreshGMess();
  Gravity(dic);
  step(0.6f);
  MainManager::instance->IsInGame = true;
  InputManager* input = InputManager::instance;
  // Level-frame points to world ones: the level's x and up run the other way upside down.
  auto at = [&](float x, float y) { return engine::Vec3{float(dic) * x, float(dic) * y, 0}; };
  // The inverse of at() for x: multiplying by dic twice gives the value back, so the checks below
  // read the same under both gravities.
  auto level_x = [&] { return float(dic) * lead->transform().position().x; };
  // In the level's frame the floor runs from x = -5 to 5 with its top at y = -1. It sets no kind
  // and relies on the default being that of a floor. The wall's near face is at x = -5, flush with
  // the floor's end.
  Box("Floor", at(0, -2), {10, 2}).add<TCollision>();
  Box("Wall", at(-5.5f, 0), {1, 4}).add<TCollision>()->m_墙体类型 = 墙体类型::垂直;
  lead->transform().set_position(at(0, 0.5f));
  c->G = 1;
  info->MaxJumpNum = 2;
  c->SetJumpNum(0);
  // The bound ends the loop if the animal never lands, leaving the check below to report it. The
  // other waiting loops here are bounded for the same reason.
  for (int i = 0; i < 50 && c->G != 0; ++i) PhysicsStep();
  EXPECT_EQ(c->G, 0) << "landed";
  EXPECT_FLOAT_EQ(c->Speed.y, 0);
  EXPECT_EQ(c->JumpNum, 2);
  EXPECT_EQ(c->Collision, 1);
  EXPECT_EQ(LastAnimation(), "Jump_end");
  for (int i = 0; i < 10; ++i) PhysicsStep();
  // The collider is 1.3 high, so the centre rests 0.65 above the floor's top, at -0.35.
  EXPECT_NEAR(float(dic) * lead->transform().position().y, -1 + 0.65f, 0.02f)
      << "standing on the floor's top";
  EXPECT_EQ(c->G, 0) << "and stays there";

  // The on-screen right button runs towards the level's +x and off the floor's edge: gravity is back.
  input->LeftDown = true;
  for (int i = 0; i < 200 && c->G == 0; ++i) PhysicsStep();
  input->LeftDown = false;
  EXPECT_EQ(c->G, 1) << "off the edge";
  EXPECT_EQ(c->Collision, 0);
  EXPECT_GT(level_x(), 5.0f);

  // Back on the floor and running the other way, the wall stops the run and keeps the lead animal out.
  lead->transform().set_position(at(0, -1 + 0.66f));
  c->Speed = {};
  c->G = 0;
  // The animal was moved by hand, so its state is set by hand too: grounded and with nothing
  // counted. The physics step that follows lets the floor contact begin and count itself.
  c->Collision = 0;
  PhysicsStep();
  input->RightDown = true;
  bool stopped = false;
  for (int i = 0; i < 200 && !stopped; ++i) {
    PhysicsStep();
    // The speed is also 0 before the run picks up, so a stop counts only beyond x = -3, close to
    // the wall.
    stopped = level_x() < -3.0f && c->Speed.x == 0;
  }
  EXPECT_TRUE(stopped) << "the wall set the speed to 0";
  // The button stays down for thirty more steps, to see whether steady pushing works the animal
  // into the wall.
  for (int i = 0; i < 30; ++i) PhysicsStep();
  input->RightDown = false;
  // Touching the wall puts the centre at -5 + 0.6 = -4.4; the check allows 0.15 of overlap, down
  // to -4.55.
  EXPECT_GT(level_x(), -5.0f + 0.6f - 0.15f);
  EXPECT_EQ(c->G, 0) << "a wall is no floor to leave";
}

INSTANTIATE_TEST_SUITE_P(Gravity, SurfacesInPhysics, testing::Values(1, -1),
                         [](const testing::TestParamInfo<int>& p) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so -1 could not serve as one.
                           return p.param > 0 ? "Normal" : "UpsideDown";
                         });

TEST_F(Surfaces, TheBossPortalTakesOneOfItsPlacesAndShowsTheButtonWhileStoodIn) {
  auto& heard = listener<Listen>();
  EventManager::AddEvent(Events::ShowBossButton, &heard, &Listen::Flag);
  engine::GameObject& portal = Box("Portal", {0, 0, 0}, {1.6f, 3}, true);
  auto* t = portal.add<TTransfer>();
  t->Position = {{10, 1, 0}, {20, 2, 0}, {30, 3, 0}};
  // Forces the pick to index 2, the third place. It must come before the first frame, in which the
  // portal moves there.
  e.random().force(2);
  e.step_frame(0);
  EXPECT_FLOAT_EQ(portal.transform().position().x, 30);
  EXPECT_FLOAT_EQ(portal.transform().position().y, 3);

  engine::GameObject& enemy = e.create_object("Enemy");
  enemy.set_tag("Enemy");
  // The enemy enters first and must add nothing, so the list holds just the lead animal's pair.
  t->on_trigger_enter(enemy);
  t->on_trigger_enter(*lead);
  t->on_trigger_exit(*lead);
  EXPECT_EQ(heard.flags, (std::vector<bool>{true, false}));

  // Through the physics: running through the portal shows and then hides the button.
  heard.flags.clear();
  MainManager::instance->IsInGame = true;
  // Starts clear of the portal, which spans x = 29.2 to 30.8, and runs through it. Many steps
  // overlap it, yet one true and one false are expected.
  lead->transform().set_position({27, 3, 0});
  c->RefreshGMess();
  InputManager::instance->LeftDown = true;
  for (int i = 0; i < 120; ++i) PhysicsStep();
  EXPECT_EQ(heard.flags, (std::vector<bool>{true, false}));
  EventManager::RemoveEvent(Events::ShowBossButton, &heard, &Listen::Flag);
}

TEST_F(Surfaces, TheLeadAnimalStartsAtOneOfTheStartPoints) {
  engine::GameObject& start = e.create_object("PlayerStart");
  start.add<Playstart>()->Position = {{1, 0, 0}, {3, 0, 0}, {5, 0.5f, 0}};
  // Index 1 is the middle point, x = 3, which the lead animal takes in the next frame.
  e.random().force(1);
  e.step_frame(0);
  EXPECT_FLOAT_EQ(lead->transform().position().x, 3);

  PlayerManager::instance->DestoryMainPlayer();
  e.step_frame(0);
  e.create_object("PlayerStart").add<Playstart>()->Position = {{1, 0, 0}};
  e.step_frame(0);  // no lead animal: nothing to move, nothing breaks
}

TEST_F(Surfaces, RouteMarkersSendWalkersOnAndLetFlyersBe) {
  engine::GameObject& next = e.create_object("Route_02");
  next.transform().set_position({-4, 0, 0});
  auto* marker = Box("Route_01", {0, 0, 0}, {1, 3}, true).add<PosTarget>();
  marker->NextPos = next.ref();
  auto follower = [&](const char* name, const char* tag, bool flies) {
    engine::GameObject& o = e.create_object(name);
    o.set_tag(tag);
    auto* move = o.add<AIMove>();
    move->CanFly = flies;
    return move;
  };
  // The walker and the flyer share a tag and differ in CanFly; the walker and the stranger differ
  // in the tag alone. Each refusal therefore has a single cause.
  AIMove* walk = follower("Walker", "Enemy", false);
  AIMove* fly = follower("Flyer", "Enemy", true);
  AIMove* other = follower("Stranger", "Untagged", false);

  // Repeated stays must not change the outcome: the walker keeps its new target and the other two
  // stay without one.
  for (int i = 0; i < 3; ++i) {
    marker->on_trigger_stay(walk->game_object());
    marker->on_trigger_stay(fly->game_object());
    marker->on_trigger_stay(other->game_object());
  }
  EXPECT_EQ(walk->GetTarget().get(), &next);
  // The next marker lies at x = -4, to the left of this one at 0, hence -1.
  EXPECT_EQ(walk->NowForWard, -1) << "turned towards the next marker";
  EXPECT_FALSE(fly->GetTarget()) << "flyers ignore markers";
  EXPECT_FALSE(other->GetTarget()) << "only colliders tagged Enemy";
}

}  // namespace
