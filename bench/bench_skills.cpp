// The cost of the lead animal's skills, each figure against the same thing without them in the same
// process ("x_no_skills"):
//  - BM_OrdinaryHit/16: one ordinary hit on an enemy with all sixteen on-hit skills acquired; /15
//    leaves out the homing shot, the one kind that spawns an object, to show its share.
//  - BM_LevelFrameSkills/10: a frame of level 1 with 51 enemies and 30 of the lead animal's bullets
//    in flight, ten hit-driven skills acquired; the enemies cannot die, so both runs fight the same
//    crowd. /0 pairs two bare fights: how far apart two equal runs land on this machine.
// The hit's enemy is a real one of the Enemy table, kept alive so every hit is the common,
// non-killing kind; the homing shots the hits launch are cleared and the effects left to stop
// (untimed) every few hundred hits.
#include <benchmark/benchmark.h>

#include <chrono>

#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/enemies/AIMove.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/MadeEnemy.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/Trace.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/player/PublicFunction.h"
#include "game/screens/MainView.h"
#include "game/screens/StudyView.h"
#include "level_fight.h"
#include "open_game.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kHitsBetweenCleanups = 256;
// The longest an on-hit effect plays (the burn's), seconds.
constexpr float kLongestEffect = 4.1f;

const SkillType kOnHit[] = {
    SkillType::TrackBulletSkill,      SkillType::SlowSkill,         SkillType::MaxBloodAddSkill,
    SkillType::LowBloodHighDamageSkill, SkillType::KillToAddBloodSkill, SkillType::HematophagiaSkill,
    SkillType::GiantKillerSkill,      SkillType::DropToAddExpSkill, SkillType::DropLandMineSkill,
    SkillType::DropContionueDamageSkill, SkillType::DropBloodBagSkill, SkillType::DoubleDamageSkill,
    SkillType::DOTDamageSkill,        SkillType::DizzinessSkill,    SkillType::BossKillerSkill,
    SkillType::BeheadedSkill};

struct Hits {
  engine::Engine e;
  EnemyInformation* enemy = nullptr;
  int since_cleanup = 0;

  // `skills`: 0 none, 16 all the on-hit kinds, 15 all but the homing shot (which spawns an object).
  explicit Hits(int skills) {
    e.random().seed(7);
    bench::OpenGame(e, "Start");
    // A lead animal that is only its statistics, so nothing but the skills listens to the hits.
    auto& lead = e.create_object("MainPlayer");
    e.dont_destroy_on_load(lead);
    Information* info = lead.add<Information>();
    info->DamageImmunity = true;
    PlayerManager::instance->MainPlayer = lead.ref();
    for (SkillType k : kOnHit)
      if (skills == 16 || (skills == 15 && k != SkillType::TrackBulletSkill)) info->AddSkill(k);
    enemy = PublicFunction::FMadeEnemy(1, {4, 0, 0}, engine::Quat::euler({0, 90, 0}), false)
                ->get<EnemyInformation>();
    // Nothing stands under it at home: falling, it would leave the level in the first cleanup.
    if (auto* body = enemy->game_object().get<engine::Rigidbody>()) body->use_gravity = false;
    e.step_frame(kFrame);
    for (int i = 0; i < 1000; ++i) Hit();  // every effect made once, the burn table filled
    Cleanup();
  }

  void Hit() {
    enemy->bloodvolume = 1e9f;
    enemy->AddDamage(1);
  }
  // Ends the homing shots in flight and lets the effects' stop timers run out, as they would between
  // hits in play.
  void Cleanup() {
    for (Trace* t : e.find_components<Trace>()) e.destroy(t->game_object());
    e.step_seconds(kLongestEffect, kFrame * 10);
    since_cleanup = 0;
  }

  // Mean seconds of one hit over `n` hits, cleanups not counted.
  double Time(int n) {
    double total = 0;
    for (int i = 0; i < n; ++i) total += TimedHit();
    return total / n;
  }
  double TimedHit() {
    auto start = std::chrono::steady_clock::now();
    Hit();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (++since_cleanup == kHitsBetweenCleanups) Cleanup();
    return s;
  }
};

void BM_OrdinaryHit(benchmark::State& state) {
  int skills = int(state.range(0));
  double bare;
  {
    Hits base(0);
    bare = base.Time(20000);
  }
  Hits hits(skills);
  double total = 0;
  long n = 0;
  for (auto _ : state) {
    total += hits.TimedHit();
    ++n;
  }
  double per_hit = total / double(n);
  state.counters["x_no_skills"] = per_hit / bare;
  state.counters["us_per_hit"] = per_hit * 1e6;
  state.counters["us_per_bare_hit"] = bare * 1e6;
}
BENCHMARK(BM_OrdinaryHit)->Arg(0)->Arg(16)->Arg(15)->Unit(benchmark::kMicrosecond);

// Ten kinds that act on hits (none that needs a kill, as nothing dies here).
const SkillType kTen[] = {SkillType::TrackBulletSkill,  SkillType::SlowSkill,         SkillType::LowBloodHighDamageSkill,
                          SkillType::HematophagiaSkill, SkillType::GiantKillerSkill,  SkillType::DoubleDamageSkill,
                          SkillType::DOTDamageSkill,    SkillType::DizzinessSkill,    SkillType::BossKillerSkill,
                          SkillType::BeheadedSkill};

// Mean seconds of a frame over `frames` frames of a fresh fight (one engine lives at a time).
double FightFrames(bool skills, int frames, double* shots) {
  bench::FightSetup setup;
  if (skills) setup.skills.assign(std::begin(kTen), std::end(kTen));
  setup.enemy_health = 1e9f;
  setup.warm_up_frames = 300;  // the skills' effects are under way too
  bench::LevelFight f(setup);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) f.Frame();
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  if (shots) *shots = double(f.e.find_components<Trace>().size());
  return s;
}

// Each iteration times the same 600 frames of the chase once without and once with the skills, so
// both meet the same moments of the fight; /0 times two bare fights, a check that the pairing is fair.
void BM_LevelFrameSkills(benchmark::State& state) {
  constexpr int kFrames = 600;
  double bare = 0, with = 0, shots = 0;
  // A later engine in the process runs the same fight measurably slower than the first, so the two
  // take turns at going first.
  bool bare_first = true;
  for (auto _ : state) {
    if (bare_first) bare += FightFrames(false, kFrames, nullptr);
    with += FightFrames(state.range(0) != 0, kFrames, &shots);
    if (!bare_first) bare += FightFrames(false, kFrames, nullptr);
    bare_first = !bare_first;
  }
  double n = double(state.iterations());
  state.counters["x_no_skills"] = with / bare;
  state.counters["us_per_frame"] = with / n * 1e6;
  state.counters["us_per_bare_frame"] = bare / n * 1e6;
  state.counters["homing_shots"] = shots;
}
BENCHMARK(BM_LevelFrameSkills)->Arg(0)->Arg(10)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
