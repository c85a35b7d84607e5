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

struct SkillFight {
  engine::Engine e;
  std::vector<engine::Ref<engine::GameObject>> bullets;
  std::vector<engine::Ref<EnemyInformation>> enemies;
  bool skills = false;
  long frame = 0;

  explicit SkillFight(int skill_count) : skills(skill_count > 0) {
    engine::Resources::set_roots({TAILRUN_CONTENT_DIR});
    EventManager::RemoveAllEvents();
    RegisterGame(e);
    e.set_data_dir("/tmp");
    e.random().seed(7);
    e.load_scene("Start");
    e.step_frame(kFrame);
    EventManager::DispatchEvent(Events::ChoosePlayerNum, 1);
    MainManager::instance->demon = false;
    MainManager::instance->LoadLevel("1");
    e.step_frame(kFrame);
    for (MadeEnemy* s : e.find_components<MadeEnemy>()) e.destroy(s->game_object());
    for (auto* v : e.find_components<MainView>()) v->ShowUI();
    e.step_frame(kFrame);
    Information* lead = PlayerManager::instance->GetInformation();
    lead->DamageImmunity = true;
    // The lead animal's own skills go, so that the baseline carries none.
    for (auto& [kind, skill] : lead->SkillDic)
      if (auto* s = skill.get()) e.destroy(*s);
    lead->SkillDic.clear();
    for (int i = 0; i < skill_count && i < int(std::size(kSkills)); ++i) lead->AddSkill(kSkills[i]);
    e.step_frame(kFrame);
    engine::Vec3 at = PlayerManager::instance->GetMainPlayer()->transform().position();
    for (int i = 0; i < kEnemies; ++i) {
      engine::Vec3 p{at.x + 4 + float(i % 40) * 0.7f, at.y + 1 + float(i / 40 % 5), 0};
      engine::GameObject* enemy =
          PublicFunction::FMadeEnemy(1 + i % 18, p, engine::Quat::euler({0, 90, 0}), false);
      if (auto* info = enemy->get<EnemyInformation>()) {
        info->RefreshBlood(kEnemyHealth);
        enemies.push_back(info->ref<EnemyInformation>());
      }
      if (auto* move = enemy->get<AIMove>()) move->SetTareget(PlayerManager::instance->GetMainPlayer());
      EnemyManager::instance->AddEnemy(*enemy);
    }
    // The level's own enemies, there before the spawner went, stand in the same crowd.
    for (EnemyInformation* info : e.find_components<EnemyInformation>())
      if (info->MaxBlood < kEnemyHealth) {
        info->RefreshBlood(kEnemyHealth);
        enemies.push_back(info->ref<EnemyInformation>());
      }
    TopUpBullets();
    for (int i = 0; i < 120; ++i) Frame();  // routes arrive, the chase and the skills are under way
  }

  void TopUpBullets() {
    size_t live = 0;
    for (auto& b : bullets)
      if (b) bullets[live++] = b;
    bullets.resize(live);
    PlayerManager* pm = PlayerManager::instance;
    while (int(bullets.size()) < kBullets) {
      engine::GameObject* shot = PublicFunction::TeshuFire(pm->子弹, 400, 0, "", 2, false);
      engine::Vec3 p = shot->transform().position();
      shot->transform().set_position({p.x, p.y + float(bullets.size() % 6) * 0.5f, 0});
      bullets.push_back(shot->ref());
    }
  }

  void Frame() {
    if (skills && frame % kRefireFrames == 0) EventManager::DispatchEvent(Events::ActiveSkill);
    ++frame;
    // Nobody dies: more damage would otherwise thin one crowd and not the other.
    for (auto& r : enemies)
      if (EnemyInformation* enemy = r.get()) enemy->bloodvolume = enemy->MaxBlood;
    TopUpBullets();
    e.step_frame(kFrame);
  }
};

void BM_ActiveSkillFrame(benchmark::State& state) {
  SkillFight fight(int(state.range(0)));
  for (auto _ : state) fight.Frame();
  Information* lead = PlayerManager::instance->GetInformation();
  int carried = 0;
  for (auto& [kind, skill] : lead->SkillDic) carried += skill ? 1 : 0;
  state.counters["skills"] = double(carried);
  state.counters["enemies"] = double(EnemyManager::instance->EnemyNum);
  state.counters["timers"] = double(fight.e.scheduler().pending());
}
BENCHMARK(BM_ActiveSkillFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
