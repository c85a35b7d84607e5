// The game flow: level sequence, the upside-down mode and gravity, the way home, effects, focus.
#include <gtest/gtest.h>

#include "../../support/game_fixture.h"
#include "engine/errors.h"
#include "engine/particle_effect.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/save_file.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/PlayerManager.h"

namespace {

// Starts each test from the loaded home scene and drives its MainManager directly. Scene changes,
// turns and effect timers advance only as frames run, so tests call step() between an action and
// its result; what they check before a step has to happen inside the call itself.
class GameFlow : public GameFixture {
 protected:
  void SetUp() override {
    // Bare levels: the flow is under test here, not the levels' own start points.
    for (const char* level : {"1", "2", "3", "4", "1Opposite", "2Opposite", "3Opposite", "4Opposite", "BossLV"})
      content.write(std::string("Scenes/") + level + ".json",
                    std::string(R"({"name": ")") + level + R"(", "objects": [{"name": "Main Camera", "tag": "MainCamera"}]})");
    // A prefab with nothing but a particle component, which is all the effect tests need to find
    // it by name, count its plays and see it stop.
    content.write("Prefab/Effect/Glow.json",
                  R"({"name": "Glow", "components": [{"type": "ParticleEffect"}]})");
    load("Start");
    ASSERT_NE(MainManager::instance, nullptr);
    mm = MainManager::instance;
    PlayerManager::instance->NowChooseId = 1;  // as the selection screen does when it opens
  }
  // A lead animal at the origin, facing right, as the player manager keeps it.
  engine::GameObject& spawn_lead() {
    auto& lead = e.create_object("MainPlayer");
    lead.transform().set_euler({0, 90, 0});
    // Without this the next level load would take the animal away, and the tests that follow its
    // height across levels would have nothing to measure.
    e.dont_destroy_on_load(lead);
    PlayerManager::instance->MainPlayer = lead.ref();
    return lead;
  }
  // The roll in degrees. A full turn may read as slightly under 360 instead of 0, so checks for
  // upright have to wrap the angle.
  float roll(engine::GameObject& o) { return o.transform().local_euler().z; }
  MainManager* mm = nullptr;
};

TEST_F(GameFlow, TheHomeSceneStartsAt60FpsWithItsScreensOpen) {
  EXPECT_EQ(e.time().target_frame_rate, 60);
  EXPECT_TRUE(UIManager::instance->IsOpen("StartViewUI"));
  EXPECT_TRUE(UIManager::instance->IsOpen("LoadingViewUI"));
  // The direction of gravity: 1 is the right way up, -1 upside down.
  EXPECT_EQ(mm->TimeRunDic, 1);
  EXPECT_EQ(mm->LV, 1);
}

TEST_F(GameFlow, NextLevelPicksOneOfTheFourLevelsOrTheirTwins) {
  struct Case {
    bool demon;
    int draw;
    const char* scene;
  } cases[] = {{false, 1, "1"}, {false, 4, "4"}, {true, 2, "2Opposite"}, {true, 3, "3Opposite"}};
  for (auto& c : cases) {
    mm->demon = c.demon;
    // Fixes the draw that NextLevel is about to make. With demon set, a draw of 2 gives
    // "2Opposite"; without it, a draw of 4 gives "4".
    e.random().force(c.draw);
    mm->NextLevel();
    step(0.05f);
    EXPECT_EQ(e.active_scene(), c.scene);
  }
  // Without forcing, every draw stays among the four levels.
  mm->demon = false;
  for (int i = 0; i < 20; ++i) {
    mm->NextLevel();
    step(0.02f);
    int n = std::stoi(e.active_scene());
    EXPECT_TRUE(n >= 1 && n <= 4) << e.active_scene();
  }
}

TEST_F(GameFlow, NextLevelRaisesTheEnemyCapUntilFifty) {
  mm->demon = false;
  // No frame runs between the calls, so the cap rises in the call and does not wait for the scene.
  // From the home value of 10, twelve steps of 5 would make 70; the limit holds it at 50.
  for (int i = 0; i < 12; ++i) mm->NextLevel();
  EXPECT_EQ(EnemyManager::instance->MaxEnemyNum, 50);
}

TEST_F(GameFlow, ChangeLevelShowsTheLoadingScreenAndReleasesInputsFirst) {
  // Both handlers write to one list, so the order between two different events becomes visible.
  struct Spy : engine::Component {
    std::vector<std::string> seen;
    void Loading(bool) { seen.push_back("ShowLoading"); }
    void Release() { seen.push_back("StartChangeLevel"); }
  };
  auto& spy = listener<Spy>();
  EventManager::AddEvent(Events::ShowLoading, &spy, &Spy::Loading);
  EventManager::AddEvent(Events::StartChangeLevel, &spy, &Spy::Release);
  mm->ChangeLevel("2", {});
  // Checked before any frame has run: both events are sent within ChangeLevel, while the old scene
  // is still active.
  EXPECT_EQ(spy.seen, (std::vector<std::string>{"ShowLoading", "StartChangeLevel"}));
  EXPECT_EQ(e.active_scene(), "Start") << "the scene changes on a later frame";
  step(0.02f);
  EXPECT_EQ(e.active_scene(), "2");
  EventManager::RemoveEvent(Events::ShowLoading, &spy, &Spy::Loading);
  EventManager::RemoveEvent(Events::StartChangeLevel, &spy, &Spy::Release);
}

TEST_F(GameFlow, TurningToTheGravityInForceChangesNothing) {
  auto& lead = spawn_lead();
  mm->ChangeTimeDuc(1);
  // Longer than a complete turn takes, so a roll started by mistake would have shown itself by
  // now.
  step(1.0f);
  EXPECT_EQ(lead.transform().position(), (engine::Vec3{0, 0, 0}));
  EXPECT_NEAR(roll(lead), 0, 1e-3f);
  EXPECT_EQ(e.gravity().y, -9.81f);
  EXPECT_EQ(mm->TimeRunDic, 1);
}

TEST_F(GameFlow, TurningUpsideDownLiftsAndRollsTheLeadAnimalAndBack) {
  auto& lead = spawn_lead();
  mm->ChangeTimeDuc(-1);
  // The lift is immediate, whereas the roll is spread over frames: still under way after 0.25
  // seconds and finished by 0.55.
  EXPECT_FLOAT_EQ(lead.transform().position().y, 3.0f);
  EXPECT_EQ(mm->TimeRunDic, -1);
  EXPECT_EQ(mm->LastLevelGravity, -1);
  EXPECT_GT(e.gravity().y, 0);
  step(0.25f);
  EXPECT_GT(roll(lead), 1.0f) << "still turning";
  step(0.3f);
  EXPECT_NEAR(roll(lead), 180.0f, 1e-2f);
  EXPECT_NEAR(lead.transform().local_euler().y, 90.0f, 1e-2f) << "the heading is kept";
  mm->ChangeTimeDuc(1);
  EXPECT_FLOAT_EQ(lead.transform().position().y, 0.0f);
  step(0.6f);
  // Wraps the angle so that both ends of a full turn count as upright: 359.999 becomes 539.999,
  // then 179.999 after the modulo, and -0.001 at the end.
  EXPECT_NEAR(std::fmod(roll(lead) + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-2f);
  EXPECT_LT(e.gravity().y, 0);
}

// The lift belongs to a change of gravity, not to a level load. The height therefore goes 0, 3, 3,
// 0, 3 over the first level, the second, the turn back before the boss and the level after it.
TEST_F(GameFlow, UpsideDownLevelsFlipOnceAndAgainAfterTheBossLevel) {
  auto& lead = spawn_lead();
  mm->demon = true;
  mm->NextLevel();
  step(0.05f);
  EXPECT_EQ(mm->TimeRunDic, -1);
  EXPECT_FLOAT_EQ(lead.transform().position().y, 3.0f);
  mm->NextLevel();
  step(0.05f);
  EXPECT_EQ(mm->TimeRunDic, -1);
  EXPECT_FLOAT_EQ(lead.transform().position().y, 3.0f) << "no second lift while gravity is already up";
  // The boss button turns gravity back first; the boss level is always played the right way up.
  mm->ChangeTimeDuc(1);
  mm->ChangeLevel("BossLV", {});
  step(0.05f);
  EXPECT_EQ(mm->TimeRunDic, 1);
  EXPECT_FLOAT_EQ(lead.transform().position().y, 0.0f);
  // Read after the boss level has loaded, so the difference checked below comes from the following
  // NextLevel alone.
  int cap = EnemyManager::instance->MaxEnemyNum;
  mm->NextLevel();
  step(0.05f);
  EXPECT_EQ(mm->TimeRunDic, -1);
  EXPECT_FLOAT_EQ(lead.transform().position().y, 3.0f);
  EXPECT_EQ(EnemyManager::instance->MaxEnemyNum, cap + 5);
}

TEST_F(GameFlow, GameOverFromUpsideDownGoesHomeTheRightWayUp) {
  auto& lead = spawn_lead();
  // The plain reference is unusable once the animal is destroyed; this one can still be asked
  // whether it is gone.
  auto lead_ref = lead.ref();
  int game_overs = 0;
  struct Counter : engine::Component {
    int* n = nullptr;
    void On() { ++*n; }
  };
  auto& counter = listener<Counter>();
  counter.n = &game_overs;
  EventManager::AddEvent(Events::GameOver, &counter, &Counter::On);
  mm->demon = true;
  mm->NextLevel();
  step(0.05f);
  // The level number and the time scale are moved off their defaults so that their reset is
  // visible. The zero scale also shows that the way home does not wait on scaled time: one frame
  // must be enough.
  mm->LV = 4;
  e.time().time_scale = 0;
  mm->GameOver();
  EXPECT_EQ(game_overs, 1);
  e.step_frame(1.0f / 60);
  EXPECT_EQ(e.active_scene(), "Start");
  // The animal was marked to survive scene loads, so going home has to remove it explicitly.
  EXPECT_FALSE(lead_ref);
  EXPECT_FALSE(PlayerManager::instance->GetMainPlayer());
  EXPECT_EQ(mm->TimeRunDic, 1);
  EXPECT_EQ(mm->LastLevelGravity, 1);
  EXPECT_LT(e.gravity().y, 0);
  EXPECT_EQ(mm->LV, 1);
  EXPECT_FALSE(mm->demon);
  EXPECT_EQ(e.time().time_scale, 1.0f) << "home restores the time scale";
  EXPECT_TRUE(UIManager::instance->IsOpen("StartViewUI"));
  EXPECT_EQ(EnemyManager::instance->MaxEnemyNum, 10);
  // The handler points at a local count, and the engine outlives this function, so it is taken off
  // the bus before the count goes out of scope.
  EventManager::RemoveEvent(Events::GameOver, &counter, &Counter::On);
}

TEST_F(GameFlow, ALevelCallbackThatMeetsBadContentDoesNotStayRegistered) {
  // Names a component type that does not exist, so the level itself loads but opening its main
  // screen fails.
  content.write("UI/MainViewUI.json", R"({"name": "MainViewUI", "components": [{"type": "NoSuchView"}]})");
  mm->demon = false;
  size_t lasting = e.scene_loaded_count();  // the managers' own, for the whole run
  mm->NextLevel();
  // The error surfaces from the frame and not from NextLevel, because the scene and its callback
  // are handled later.
  EXPECT_THROW(step(0.05f), engine::ContentError);
  EXPECT_EQ(e.scene_loaded_count(), lasting) << "the failed callback is gone, not waiting for the next load";
  // A callback left behind would run on this load and fail again.
  load("Start");
  EXPECT_EQ(e.active_scene(), "Start");
}

TEST_F(GameFlow, ReloadingTheHomeSceneKeepsTheSameManagers) {
  MainManager* before = MainManager::instance;
  load("Start");
  // Destruction takes effect at the end of a frame, so the duplicate managers brought in by the
  // reload are counted only after one has passed.
  step(0.05f);
  EXPECT_EQ(MainManager::instance, before);
  size_t managers = e.find_components<MainManager>().size();
  EXPECT_EQ(managers, 1u);
}

TEST_F(GameFlow, OneEffectPerObjectAndNameAndTheEarliestTimerStopsIt) {
  auto& target = e.create_object("target");
  mm->PLayEffect(target.ref(), "Glow", 1.0f, engine::Vec3{});
  step(0.5f);
  mm->PLayEffect(target.ref(), "Glow", 1.0f, engine::Vec3{});
  EXPECT_EQ(mm->EffectCount(target.instance_id()), 1u);
  EXPECT_EQ(target.transform().children().size(), 1u) << "no second copy";
  auto* fx = mm->FindEffect(target.instance_id(), "Glow");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->plays(), 2);
  // This brings the clock to 1.05 seconds. The first timer ends at 1.0 and the second would end at
  // 1.5, so the effect stops although it was restarted halfway.
  step(0.55f);
  EXPECT_FALSE(fx->playing()) << "the first call's timer ran out";
  EXPECT_EQ(mm->FindEffect(target.instance_id(), "Glow"), fx) << "a stopped effect stays registered";
  // Only the registration is dropped; the particle object itself is not destroyed.
  mm->RemoveParticle(target.ref());
  EXPECT_EQ(mm->EffectCount(target.instance_id()), 0u);
  EXPECT_EQ(target.transform().children().size(), 1u) << "the effect object stays with its parent";
}

// The object's scale counts twice: 0.6 times 2 gives the local offset 1.2, and the parent's own
// scale doubles that to 2.4 in the world.
TEST_F(GameFlow, EffectOffsetScalesWithTheObject) {
  auto& target = e.create_object("big");
  target.transform().set_local_scale({2, 2, 2});
  target.transform().set_position({5, 0, 0});
  mm->PLayEffect(target.ref(), "Glow", 1.0f, 0, 0.6f, 0);
  auto* fx = mm->FindEffect(target.instance_id(), "Glow");
  ASSERT_NE(fx, nullptr);
  engine::Vec3 p = fx->transform().position();
  EXPECT_NEAR(p.x, 5.0f, 1e-4f);
  EXPECT_NEAR(p.y, 0.6f * 2 * 2, 1e-4f) << "local offset 1.2 under a parent of scale 2";
  EXPECT_NEAR(fx->transform().local_position().y, 1.2f, 1e-4f);
}

TEST_F(GameFlow, EffectsOnMissingObjectsAndTimersOfDestroyedEffectsDoNothing) {
  auto& target = e.create_object("gone");
  auto ref = target.ref();
  // Read while the object still exists, since the lookup below needs the id after it is gone.
  int gone_id = target.instance_id();
  e.destroy(target);
  step(0.02f);
  // Taken after the target has gone and used twice: a call on the missing object must not change
  // it, and it must be reached again once the other object and its effect are destroyed.
  size_t objects = e.object_count();
  mm->PLayEffect(ref, "Glow", 1.0f, engine::Vec3{});
  EXPECT_EQ(mm->EffectCount(gone_id), 0u) << "nothing is made for a missing object";
  EXPECT_EQ(e.object_count(), objects);
  auto& other = e.create_object("other");
  int other_id = other.instance_id();
  mm->PLayEffect(other.ref(), "Glow", 0.5f, engine::Vec3{});
  ASSERT_NE(mm->FindEffect(other_id, "Glow"), nullptr);
  auto fx = mm->FindEffect(other_id, "Glow")->ref<engine::ParticleEffect>();
  e.destroy(other);
  step(1.0f);  // past the stop time: the timer went with the effect
  EXPECT_FALSE(fx) << "the effect went with its object";
  EXPECT_EQ(mm->FindEffect(other_id, "Glow"), nullptr);
  EXPECT_EQ(e.object_count(), objects) << "no effect object is left behind";
}

TEST_F(GameFlow, FocusLossSavesAndFocusGainReloads) {
  // A separate handle on the same folder, which reads and writes the disk without passing through
  // the manager.
  SaveFile file(data_dir);
  // Set directly in memory, which saves nothing, so a 5 on disk can only come from the focus loss.
  DataManager::instance->GetData().DiamondNum = 5;
  e.set_focus(false);
  EXPECT_EQ(file.load().data.DiamondNum, 5);
  SaveData other = DataManager::instance->GetData();
  other.DiamondNum = 9;
  // Changes the file while the game has no focus. Memory still holds 5, so reading 9 afterwards
  // shows that gaining focus loads the file again.
  file.write(other);
  e.set_focus(true);
  EXPECT_EQ(DataManager::instance->GetData().DiamondNum, 9);
  DataManager::instance->GetData().DiamondNum = 11;
  e.set_background(true);
  EXPECT_EQ(file.load().data.DiamondNum, 11) << "going to the background saves too";
}

}  // namespace
