// One frame of a level fight with the lead animal carrying ten skills, against the same frame with
// none: 51 enemies chasing it (they never die, so both sides keep the same crowd) and 30 of its
// bullets in flight, hitting them.
//  - BM_ActiveSkillFrame/0 is the baseline: the fight with no skill.
//  - BM_ActiveSkillFrame/10: the same fight with ten skills of every family, the timed active ones kept
//    running (the active skill is fired again before its effects end), so every hit goes through
//    the on-hit handlers and the running effects' extra hits.
// Read the ratio of the two times; the absolute numbers depend on the machine.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scheduler.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/enemies/AIMove.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/MadeEnemy.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/player/PublicFunction.h"
#include "game/register.h"
#include "game/screens/MainView.h"
#include "game/skills/SkillBase.h"
#include "game/skills/SkillType.h"
#include "level_fight.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kEnemies = 51;
constexpr int kBullets = 30;
// Refired well inside the shortest window of the timed kinds below (10 s).
constexpr int kRefireFrames = 300;
// So much health that no hit of a frame, ordinary or extra, ends an enemy (the execution never
// reaches its share either).
constexpr float kEnemyHealth = 1e12f;

// Ten kinds across the families: on-hit hits, heals, slows and drops, and three timed active ones.
const SkillType kSkills[] = {SkillType::TrackBulletSkill,         SkillType::SlowSkill,
                             SkillType::HematophagiaSkill,        SkillType::DoubleDamageSkill,
                             SkillType::DOTDamageSkill,           SkillType::BeheadedSkill,
                             SkillType::DropContionueDamageSkill, SkillType::ActiveDoubleDamegaSkill,
                             SkillType::KillToLevelUpSkill,       SkillType::StrafeSkill};

// The fight with `skill_count` of the kinds above, nobody dying, the active skill refired in time.
struct SkillFight {
  bench::LevelFight fight;
  bool skills = false;
  long frame = 0;

  explicit SkillFight(int skill_count) : fight(Setup(skill_count)), skills(skill_count > 0) {}

  static bench::FightSetup Setup(int skill_count) {
    bench::FightSetup setup;
    setup.enemies = kEnemies;
    setup.bullets = kBullets;
    setup.bare_lead = true;  // the baseline carries no skill at all
    for (int i = 0; i < skill_count && i < int(std::size(kSkills)); ++i) setup.skills.push_back(kSkills[i]);
    setup.enemy_health = kEnemyHealth;
    return setup;
  }

  void Frame() {
    if (skills && frame % kRefireFrames == 0) EventManager::DispatchEvent(Events::ActiveSkill);
    ++frame;
    // Nobody dies: more damage would otherwise thin one crowd and not the other.
    fight.HealAll();
    fight.Frame();
  }
};

void BM_ActiveSkillFrame(benchmark::State& state) {
  SkillFight fight(int(state.range(0)));
  if (fight.fight.frozen()) {
    state.SkipWithError("the game stands still: the figures would time a frozen level");
    return;
  }
  for (auto _ : state) fight.Frame();
  Information* lead = PlayerManager::instance->GetInformation();
  int carried = 0;
  for (auto& [kind, skill] : lead->SkillDic) carried += skill ? 1 : 0;
  state.counters["skills"] = double(carried);
  state.counters["enemies"] = double(EnemyManager::instance->EnemyNum);
  state.counters["timers"] = double(fight.fight.e.scheduler().pending());
}
BENCHMARK(BM_ActiveSkillFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
