// The enemy factory's scaling, the spawner's cadence, cap and kinds, and the registry.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <set>

#include "../../support/console_run.h"
#include "enemy_fixture.h"
#include "game/core/EventNames.h"
#include "game/enemies/MadeEnemy.h"
#include "game/player/PublicFunction.h"

namespace {

// Covers how enemies come into being and are counted. The factory scales a table entry and leaves
// registering to its caller; the spawner brings enemies at intervals while the registry's count
// and cap allow it. The tests drive these stages directly or through the console. They share
// MainManager, the lead animal's info and the registry, so counts are reset by hand where one case
// would disturb the next.
class EnemySpawn : public EnemyFixture {
 protected:
  MadeEnemy& Spawner(bool boss) {
    engine::GameObject& first = e.create_object("First");
    first.transform().set_position({2, 1, 0});
    engine::GameObject& second = e.create_object("Second");
    second.transform().set_position({-3, 1, 0});
    auto* s = e.create_object("Spawner").add<MadeEnemy>();
    // Set before a frame runs, because the spawner brings its first enemy on the next one, at
    // First and heading for Second.
    s->First = first.ref();
    s->Second = second.ref();
    s->BossLevel = boss;
    return *s;
  }
};

TEST_F(EnemySpawn, TheFactoryScalesByDifficultyLevelBossAndMode) {
  struct Case {
    const char* what;
    int id, LV;
    float D, A;
    bool boss, demon;
    int dic;
    float blood, damage;
    int exp;
    float size;
  };
  // In these cases blood and damage are the table's times 1 + D / 10; a boss doubles the damage
  // and has at least 20 times A in blood, and the upside-down cases triple both. Boss upside down:
  // 100 * 1.1 = 110 is below 50 * 20 = 1000, times 3 is 3000; damage is 10 * 1.1 * 2 * 3 = 66. For
  // size, id 1 at LV 5 has 1.4, as a boss 1.4 * 1.5 = 2.1, while a size of 2 is left alone.
  const Case cases[] = {
      {"worked example", 4, 4, 2, 10, false, false, 1, 240, 24, 30, 2},
      {"level 1 at LV 4", 1, 4, 2, 10, false, false, 1, 120, 12, 20, 1.3f},
      {"size caps at 2", 4, 15, 1, 10, false, false, 1, 220, 22, 30, 2},
      {"boss grows by half", 1, 5, 1, 10, true, false, 1, 200, 22, 20, 2.1f},
      {"boss of size 2 stays", 4, 1, 1, 10, true, false, 1, 220, 44, 30, 2},
      {"boss health from the attack", 1, 1, 1, 50, true, false, 1, 1000, 22, 20, 1.5f},
      {"boss upside down", 1, 1, 1, 50, true, true, -1, 3000, 66, 20, 1.5f},
      {"upside down", 2, 1, 0, 10, false, true, -1, 150, 12, 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainManager::instance->LV = c.LV;
    MainManager::instance->demon = c.demon;
    Gravity(c.dic);
    info->GameDifficulty = c.D;
    info->AttackDamage = c.A;
    engine::GameObject* o = PublicFunction::FMadeEnemy(c.id, {1, 2, 0}, engine::Quat::euler({0, 90, 0}), c.boss);
    ASSERT_NE(o, nullptr);
    auto* i = o->get<EnemyInformation>();
    EXPECT_FLOAT_EQ(i->bloodvolume, c.blood);
    EXPECT_FLOAT_EQ(i->MaxBlood, c.blood);
    EXPECT_FLOAT_EQ(o->get<EnemyAttack粒子>()->Damage, c.damage);
    EXPECT_EQ(i->ExpToPlayer, c.exp);
    EXPECT_EQ(i->IsBoss, c.boss);
    EXPECT_NEAR(o->transform().local_scale().x, c.size, 1e-5f);
    EXPECT_FLOAT_EQ(o->transform().position().y, 2 - 0.3f * float(c.dic)) << "a little below the point";
    EXPECT_EQ(Registry()->EnemyNum, 0) << "the factory does not register";
    e.destroy(*o);
    e.step_frame(0);
    // The count comes down as an enemy goes, so it is put back to 0 for the next case.
    Registry()->EnemyNum = 0;
  }
  EXPECT_THROW(PublicFunction::FMadeEnemy(99, {}, {}, false), engine::ContentError);
}

TEST_F(EnemySpawn, OneAtTheStartThenOneEveryTwoSecondsUnderTheCap) {
  MainManager::instance->LV = 1;
  MainManager::instance->demon = false;
  Spawner(false);
  e.step_frame(0);
  EXPECT_EQ(Registry()->EnemyNum, 1);
  step(1.9f);
  EXPECT_EQ(Registry()->EnemyNum, 1);
  step(0.2f);
  EXPECT_EQ(Registry()->EnemyNum, 2);
  step(30);
  // Uncapped, 32.1 s would give 1 + 16 = 17. A new one is still allowed at a count of 10, so it
  // stops at 11.
  EXPECT_EQ(Registry()->EnemyNum, 11) << "one more than the cap of 10";
  EXPECT_FALSE(Registry()->CanMadeEnemy());
  auto movers = e.find_components<AIMove>();
  ASSERT_FALSE(movers.empty());
  EXPECT_EQ(movers.back()->GetTarget().get(), e.find_object("Second")) << "each heads for the second point";
}

TEST_F(EnemySpawn, KindsFollowTheLevelCounterAndTheBossComesFirst) {
  // The test table's kinds by base health.
  auto kind_of = [](const EnemyInformation* i, float scale) {
    // Index 0 is padding, as kinds start at 1. No match gives 0, which is in none of the expected
    // sets.
    const float blood[] = {0, 100, 50, 60, 200};
    for (int k = 1; k <= 4; ++k)
      if (std::abs(i->MaxBlood - blood[k] * scale) < 0.01f) return k;
    return 0;
  };
  struct Case {
    int LV;
    bool first;
    std::set<int> kinds;  // every kind that must show up, and no other
  };
  // After the first, these cases follow LV - 1 with a minimum of 1: LV 3 allows kinds 1 and 2, LV
  // 5 allows 1 to 4.
  const Case cases[] = {{1, true, {1, 2, 3}}, {2, true, {1, 2, 3, 4}}, {1, false, {1}},
                        {2, false, {1}},      {3, false, {1, 2}},       {5, false, {1, 2, 3, 4}}};
  MainManager::instance->demon = false;
  Registry()->MaxEnemyNum = 1000;
  MadeEnemy& s = Spawner(false);
  e.step_frame(0);
  for (const Case& c : cases) {
    SCOPED_TRACE("LV " + std::to_string(c.LV) + (c.first ? " first" : " later"));
    MainManager::instance->LV = c.LV;
    std::set<int> seen;
    // Were four kinds equally likely, a given one would be missed in 40 draws with odds of
    // 0.75^40, about 1 in 100,000.
    for (int n = 0; n < 40; ++n) {
      if (c.first) s.MakeEnemy(false); else s.MakeEnemy();
      auto all = e.find_components<EnemyInformation>();
      seen.insert(kind_of(all.back(), info->GameDifficulty * 0.1f + 1));
    }
    EXPECT_EQ(seen, c.kinds);
  }
  // The old spawner and its enemies must be gone first, or they would be counted along with the
  // boss.
  for (auto* i : e.find_components<EnemyInformation>()) e.destroy(i->game_object());
  e.destroy(s.game_object());
  e.step_frame(0);
  Registry()->EnemyNum = 0;

  MainManager::instance->LV = 1;
  Spawner(true);
  e.step_frame(0);
  auto boss = e.find_components<EnemyInformation>();
  ASSERT_EQ(boss.size(), 1u);
  EXPECT_TRUE(boss[0]->IsBoss);
  step(2.1f);
  auto later = e.find_components<EnemyInformation>();
  ASSERT_EQ(later.size(), 2u);
  EXPECT_FALSE(later[1]->IsBoss);
}

TEST_F(EnemySpawn, TheCapAndTheRegistryAcrossTheEndOfARun) {
  struct Case {
    int from, expect;
  };
  // The limit of 50 is checked before adding, so 49 still takes the full 5 and ends at 54, while
  // 50 stays.
  for (Case c : {Case{45, 50}, Case{49, 54}, Case{50, 50}, Case{10, 15}}) {
    Registry()->MaxEnemyNum = c.from;
    Registry()->AddMaxEnmey(5);
    EXPECT_EQ(Registry()->MaxEnemyNum, c.expect) << "from " << c.from;
  }
  EXPECT_EQ(Registry()->RandomGetEnemy(), nullptr) << "empty registry";
  EnemyInformation* a = Spawn("TestWalker", {0, 0, 0});
  EnemyInformation* b = Spawn("TestFlyer", {2, 2, 0});
  Registry()->AddEnemy(a->game_object());
  Registry()->AddEnemy(b->game_object());
  e.random().force({1});
  engine::GameObject* drawn = Registry()->RandomGetEnemy();
  EXPECT_TRUE(drawn == &a->game_object() || drawn == &b->game_object());
  EventManager::DispatchEvent(Events::GameOver);
  EXPECT_TRUE(Registry()->EnemyDic.empty()) << "emptied at once";
  EXPECT_EQ(Registry()->MaxEnemyNum, 10);
  EXPECT_EQ(Registry()->EnemyNum, 2) << "the count comes down as the enemies go";
  e.destroy(a->game_object());
  e.destroy(b->game_object());
  e.step_frame(0);
  EXPECT_EQ(Registry()->EnemyNum, 0);
}

// A tester's view of the fight: the registered creatures, one of a chosen kind brought in where the
// spawner brings its own (past the cap, which is the tester's to watch), and then addressed by its id.
TEST_F(EnemySpawn, TheConsoleListsSpawnsAndAddressesCreaturesByTheirIds) {
  Spawner(false);
  // The spawner's first enemy already takes the count to 1, past this cap, so both console spawns
  // happen above it.
  EnemyManager::instance->MaxEnemyNum = 0;
  e.step_frame(1.0f / 60);  // the spawner brings its first
  ConsoleRun r = ConsoleRun::of(e, "enemies spawn 3\nenemies spawn 2 5 6\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  std::istringstream ids(r.out);
  int shooter = 0, flyer = 0;
  ids >> shooter >> flyer;
  EXPECT_EQ(EnemyManager::instance->EnemyNum, 3);
  engine::Json listed = engine::Json::parse(ConsoleRun::of(e, "enemies\n").out);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[1]["id"], shooter);
  EXPECT_EQ(listed[1]["name"], "TestShooter");
  EXPECT_EQ(listed[1]["target"], "Second") << "heading where the spawner's own go";
  EXPECT_NEAR(listed[1]["position"][0].get<float>(), 2, 1e-4) << "at the spawner's first point";
  EXPECT_NEAR(listed[2]["position"][0].get<float>(), 5, 1e-4) << "or where asked";
  EXPECT_FLOAT_EQ(listed[2]["MaxBlood"].get<float>(), 60) << "built as the spawner builds them";

  std::string shooter_at = "EnemyInformation@" + std::to_string(shooter);
  r = ConsoleRun::of(e, "call " + shooter_at + ".AddDamage(5)\nget " + shooter_at + ".bloodvolume\n"
                        "transform EnemyAttack@" + std::to_string(shooter) + "\n");
  ASSERT_EQ(r.code, 0) << r.errors;
  // The scaling factor is 1.2 here: a shooter has 60 * 1.2 = 72, less 5 is 67. The text is cut at
  // the first brace, where the transform's JSON starts.
  EXPECT_EQ(r.out.substr(0, r.out.find('{')), "null\n67.0\n");
  EXPECT_NE(r.out.find("\"object\": \"Reach\""), std::string::npos)
      << "a component below the creature's root is found by the root's id: " << r.out;

  // One fault each: a kind not in the table, no kind, one coordinate, three coordinates, an
  // unknown word, an unknown id.
  for (const char* wrong : {"enemies spawn 99", "enemies spawn", "enemies spawn 1 2", "enemies spawn 1 2 3 4",
                            "enemies fly", "get EnemyInformation@99999.bloodvolume"}) {
    r = ConsoleRun::of(e, std::string(wrong) + "\n");
    EXPECT_EQ(r.code, 1) << wrong;
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
  }
  EXPECT_EQ(EnemyManager::instance->EnemyNum, 3) << "nothing spawned by a refused line";
}

}  // namespace
