// The lead animal's bullets, its ray attack, the special shot and the rarity colours.
#include <gtest/gtest.h>

#include <vector>

#include "enemy_fixture.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "game/core/EventNames.h"
#include "game/player/PlayerBullet.h"
#include "game/player/PlayerView.h"
#include "game/player/PublicFunction.h"

namespace {

// These tests put targets of 1000 health in the way of something fired, step the engine and read
// the health left, so one bullet's 25 shows as 975 and a second hit would show as 950. Hits is the
// listener beside that: the fixture registers it for EnemyDamaged, and it keeps one entry per
// announcement, which lets the area test count events apart from damage. The special shot and the
// rarity colours come from PublicFunction and are checked by their values.
struct Hits : engine::Component {
  std::vector<EnemyInformation*> enemies;
  void Damaged(EnemyInformation* i) { enemies.push_back(i); }
};

class Projectiles : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    EventManager::AddEvent(Events::EnemyDamaged, &hits, &Hits::Damaged);
  }
  // A still enemy standing at `at` (no gravity, stunned so it keeps its place).
  EnemyInformation* Target(engine::Vec3 at) {
    EnemyInformation* i = Spawn("TestWalker", at);
    i->game_object().get<engine::Rigidbody>()->use_gravity = false;
    // The table gives walkers 100 or 200; 1000 is more than a test here takes off, so no target
    // dies and the loss can be read exactly.
    i->RefreshBlood(1000);
    return i;
  }
  // A bullet flying along +x from `at` at 20 units per second.
  PlayerBullet* Shot(engine::Vec3 at, bool aoe, bool pierce, float range = 2) {
    // The shot is put together by hand instead of from a template, and its fields are set before
    // the first step. As a trigger with no gravity it flies level and pushes nothing. At 20 units
    // per second it reaches a target at x = 4 in about 0.2 s.
    engine::GameObject& o = e.create_object("Shot");
    o.transform().set_position(at);
    auto* body = o.add<engine::Rigidbody>();
    body->use_gravity = false;
    body->velocity = {20, 0, 0};
    o.add<engine::CircleCollider>()->radius = 0.1f;
    o.get<engine::CircleCollider>()->is_trigger = true;
    auto* b = o.add<PlayerBullet>();
    b->Damage = 25;
    b->IsAOE = aoe;
    b->IsPierce = pierce;
    b->Range = range;
    return b;
  }
  // Walls count as such by their layer, "Obstacles". The box is centred on x and 0.4 wide, so
  // Wall(3.2f) fills 3.0 to 3.4.
  engine::GameObject& Wall(float x) {
    engine::GameObject& w = Box("Wall", {x, 0, 0}, {0.4f, 4});
    w.set_layer(e.layers().index("Obstacles"));
    return w;
  }
  Hits hits;
};

TEST_F(Projectiles, ABulletHurtsTheFirstEnemyItsRayMeetsUnlessAWallComesFirst) {
  struct Case {
    const char* what;
    bool wall;
    float expect;
  };
  for (Case c : {Case{"open", false, 975}, Case{"wall in front", true, 1000}}) {
    SCOPED_TRACE(c.what);
    EnemyInformation* enemy = Target({4, 0, 0});
    engine::GameObject* wall = c.wall ? &Wall(3.2f) : nullptr;
    PlayerBullet* b = Shot({0, 0, 0}, false, false);
    // Taken before stepping because b dangles once the bullet is removed; the Ref then tests false
    // instead.
    engine::Ref<engine::GameObject> shot = b->game_object().ref();
    // Half a second is 10 units of flight, well past the target at x = 4, so a miss can't be
    // mistaken for a bullet still on its way.
    step(0.5f);
    EXPECT_FLOAT_EQ(enemy->bloodvolume, c.expect);
    EXPECT_FALSE(shot) << "removed at its first hit";
    // Both cases use the same lane, so enemy and wall must be gone before the next one starts.
    e.destroy(enemy->game_object());
    if (wall) e.destroy(*wall);
    e.step_frame(0);
    hits.enemies.clear();
  }
}

// A new shot looks back only to the shooter's middle, 0.4 behind the muzzle (the bullets start at
// x = 0 here): what stands at the shooter's back is not in the way, what presses against it is hit.
TEST_F(Projectiles, ANewShotIgnoresWhatIsBehindTheShooterButHitsWhatPressesOnIt) {
  struct Case {
    const char* what;
    float wall_x, behind_x;  // 0: none
    float behind_after, ahead_after;
  };
  // The wall fills -1.15 to -0.75 and the creature at -1.0 reaches forward to -0.6: both end short
  // of the shooter's middle at -0.4, so the shot goes on and the one ahead drops to 975. The
  // creature at -0.2 covers -0.6 to 0.2, muzzle included, and takes the hit in place of the one
  // ahead.
  for (Case c : {Case{"a wall at its back", -0.95f, 0, 1000, 975},
                 Case{"a creature at its back", 0, -1.0f, 1000, 975},
                 Case{"a creature pressed on it, point-blank", 0, -0.2f, 975, 1000}}) {
    SCOPED_TRACE(c.what);
    EnemyInformation* ahead = Target({4, 0, 0});
    EnemyInformation* behind = c.behind_x != 0 ? Target({c.behind_x, 0, 0}) : nullptr;
    engine::GameObject* wall = c.wall_x != 0 ? &Wall(c.wall_x) : nullptr;
    Shot({0, 0, 0}, false, false);
    step(0.5f);
    EXPECT_FLOAT_EQ(ahead->bloodvolume, c.ahead_after);
    if (behind) {
      EXPECT_FLOAT_EQ(behind->bloodvolume, c.behind_after);
    }
    for (EnemyInformation* i : {ahead, behind})
      if (i) e.destroy(i->game_object());
    if (wall) e.destroy(*wall);
    e.step_frame(0);
  }
}

TEST_F(Projectiles, TheHitSoundOfABulletPlaysOnAfterTheBulletIsGone) {
  auto& audio = dynamic_cast<engine::HeadlessAudio&>(engine::Audio::backend());
  Target({4, 0, 0});
  PlayerBullet* b = Shot({0, 0, 0}, false, false);
  b->SoundName = "Hit2";
  engine::Ref<engine::GameObject> shot = b->game_object().ref();
  // Drops whatever the setup played, so that the count of one below is the hit sound alone.
  audio.forget_played();
  // Goes frame by frame and stops as soon as the bullet is gone, because the voice has to be
  // looked at right after that; 60 frames bound the wait.
  for (int i = 0; i < 60 && shot; ++i) e.step_frame(1.0f / 60);
  ASSERT_FALSE(shot);
  ASSERT_EQ(audio.played().size(), 1u);
  EXPECT_EQ(audio.played()[0].clip, "Sound/Hit2");
  e.step_frame(1.0f / 60);
  auto voice = audio.voice(audio.played()[0].voice);
  ASSERT_TRUE(voice);
  EXPECT_TRUE(voice->running) << "not cut off with the bullet";
}

TEST_F(Projectiles, AnAreaBulletHurtsEveryEnemyAroundTheImpactEachAnnounced) {
  // The bullet flies at y = 0 with a range of 2. The second target's underside is at 1.1, too high
  // for a direct hit, so its loss can only come from the area; the third, 4 up, lies outside it.
  EnemyInformation* struck = Target({4, 0, 0});
  EnemyInformation* near = Target({4, 1.5f, 0});
  EnemyInformation* far = Target({4, 4, 0});
  Shot({0, 0, 0}, true, false);
  step(0.5f);
  EXPECT_FLOAT_EQ(struck->bloodvolume, 975);
  EXPECT_FLOAT_EQ(near->bloodvolume, 975);
  EXPECT_FLOAT_EQ(far->bloodvolume, 1000);
  EXPECT_EQ(hits.enemies.size(), 2u);
}

TEST_F(Projectiles, APiercingBulletHurtsEachEnemyOnceAndEndsAtAWall) {
  std::vector<EnemyInformation*> row = {Target({2, 0, 0}), Target({4, 0, 0}), Target({6, 0, 0})};
  EnemyInformation* behind = Target({10, 0, 0});
  // Stands between the row's last target at 6 and the one at 10. In the full second stepped below
  // the bullet could fly 20 units, so only the wall keeps the last target whole.
  Wall(8);
  PlayerBullet* b = Shot({0, 0, 0}, false, true);
  b->game_object().get<engine::Rigidbody>()->body_type = engine::RigidbodyType::Dynamic;
  engine::Ref<engine::GameObject> shot = b->game_object().ref();
  step(1);
  // Exactly 975 is the point: a bullet that hurt a target again while passing through it would
  // leave 950 or less.
  for (auto* i : row) EXPECT_FLOAT_EQ(i->bloodvolume, 975);
  EXPECT_FLOAT_EQ(behind->bloodvolume, 1000);
  EXPECT_FALSE(shot);
}

TEST_F(Projectiles, AnArcingBulletLooksAlongTheVelocityItWillHave) {
  // Falling fast under gravity: the ray of the last 2 units points down along the curve's tangent.
  EnemyInformation* below = Target({0, -1.5f, 0});
  engine::GameObject& o = Shot({0, 0, 0}, false, false)->game_object();
  o.get<engine::Rigidbody>()->use_gravity = true;
  // Replaces the +x velocity that Shot gave, since the target is straight below.
  o.get<engine::Rigidbody>()->velocity = {0, -5, 0};
  step(0.4f);
  EXPECT_LT(below->bloodvolume, 1000);
}

TEST_F(Projectiles, TheRayAttackGivesTheFullAttackDamageToEveryEnemyOnItsLine) {
  info->AttackDamage = 12;
  EnemyInformation* a = Target({-3, 0, 0});
  EnemyInformation* b = Target({-6, 0, 0});
  EnemyInformation* other_side = Target({3, 0, 0});
  e.step_frame(0);
  engine::GameObject& side = e.create_object("Aim");
  side.transform().set_position({-1, 0, 0});
  auto* view = e.create_object("Ray").add<PlayerView>();
  view->Lay = 1u << e.layers().index("Enemy");
  // The Aim object at x = -1 sets the side the ray goes to: the targets at -3 and -6 lie on its
  // line within the length of 10, the one at 3 lies behind it.
  view->Target = side.ref();
  view->射线长度 = 10;
  // The damage comes from the lead animal's AttackDamage, not from the 0 passed here: 1000 - 12 =
  // 988.
  view->AddDamageToEnemy(0);
  EXPECT_FLOAT_EQ(a->bloodvolume, 988);
  EXPECT_FLOAT_EQ(b->bloodvolume, 988);
  EXPECT_FLOAT_EQ(other_side->bloodvolume, 1000);
}

TEST_F(Projectiles, TheSpecialShotTakesItsValuesAndFliesTheWayTheRunGoes) {
  content.write("Prefab/Bullet/TestShot.json", R"({"name": "TestShot", "components": [
      {"type": "Rigidbody", "use_gravity": false}, {"type": "PlayerBullet", "IsPierce": true}]})");
  for (int dic : {1, -1}) {
    Gravity(dic);
    engine::GameObject* o = PublicFunction::TeshuFire({"Prefab/Bullet/TestShot"}, 100, 33, "Hit2", 3, true);
    auto* b = o->get<PlayerBullet>();
    EXPECT_FLOAT_EQ(b->Damage, 33);
    EXPECT_EQ(b->SoundName, "Hit2");
    EXPECT_FLOAT_EQ(b->Range, 3);
    EXPECT_TRUE(b->IsAOE);
    EXPECT_TRUE(b->IsPierce) << "kept from the template";
    EXPECT_NEAR(o->transform().forward().x, float(c->Direction * dic), 1e-5f);
    engine::Ref<engine::GameObject> shot = o->ref();
    // 19.9 s and then 0.2 s more bracket the 20 s lifetime from both sides.
    step(19.9f);
    EXPECT_TRUE(shot);
    step(0.2f);
    EXPECT_FALSE(shot) << "gone 20 s later";
  }
}

TEST(RarityColours, LevelsTwoToFiveHaveColoursAndTheRestAreWhite) {
  struct Case {
    int level;
    engine::Color colour;
  };
  const engine::Color white{1, 1, 1, 1};
  // Besides the four coloured levels, the neighbours 1 and 6, zero and a negative level are tried,
  // so out-of-range levels must fall back to white.
  for (Case c : {Case{2, {74 / 255.0f, 195 / 255.0f, 55 / 255.0f, 1}}, Case{3, {38 / 255.0f, 155 / 255.0f, 1, 1}},
                 Case{4, {116 / 255.0f, 50 / 255.0f, 191 / 255.0f, 1}}, Case{5, {1, 230 / 255.0f, 0, 1}},
                 Case{1, white}, Case{0, white}, Case{6, white}, Case{-3, white}})
    EXPECT_EQ(PublicFunction::GetColor(c.level), c.colour) << "level " << c.level;
}

}  // namespace
