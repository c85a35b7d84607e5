// One frame of a level with enemies chasing the lead animal along their routes and the lead animal's
// bullets in flight (simulation plus building the draw list), against the same level with neither.
//  - BM_LevelFrame/0/0 is the baseline: the lead animal standing in level 1, nothing else moving.
//  - BM_LevelFrame/51/30/10: a full level: its enemies (the cap of 50 plus one), 30 bullets and a tail
//    of 10 animals, each bringing its skill (the third figure, 0 elsewhere).
//  - BM_LevelFrame/N/30 for N = 10, 100, 1000: (time - time of /0/30) / N is the cost of one enemy,
//    which should stay flat as N grows.
// Read the ratios of the pairs' times; the absolute numbers depend on the machine.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/resources.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameLookups.h"
#include "game/core/MainManager.h"
#include "game/enemies/AIMove.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/MadeEnemy.h"
#include "game/player/Information.h"
#include "game/player/PlayerBullet.h"
#include "game/player/PlayerManager.h"
#include "game/player/PublicFunction.h"
#include "game/register.h"
#include "game/screens/MainView.h"
#include "game/skills/TailManager.h"
#include "game/screens/StudyView.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Fight {
  engine::Engine e;
  std::vector<engine::Ref<engine::GameObject>> bullets;
  int wanted_bullets = 0;

  Fight(int enemies, int bullet_count, int tail) : wanted_bullets(bullet_count) {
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
    // The benchmark brings its own enemies: the level's spawner stops.
    for (MadeEnemy* s : e.find_components<MadeEnemy>()) e.destroy(s->game_object());
    for (auto* v : e.find_components<MainView>()) v->ShowUI();
    e.step_frame(kFrame);
    // The first level's tutorial card stops the game until it is closed.
    for (auto* card : e.find_components<StudyView>()) card->Close();
    e.step_frame(kFrame);
    Information* lead = PlayerManager::instance->GetInformation();
    lead->DamageImmunity = true;
    // The tail: animals 2, 3, ... each with its passive skill, as the awards bring them.
    for (int i = 0; i < tail; ++i) Game::LeadTail()->AddTail(2 + i % 21);
    engine::Vec3 at = PlayerManager::instance->GetMainPlayer()->transform().position();
    for (int i = 0; i < enemies; ++i) {
      engine::Vec3 p{at.x + 4 + float(i % 40) * 0.7f, at.y + 1 + float(i / 40 % 5), 0};
      engine::GameObject* enemy =
          PublicFunction::FMadeEnemy(1 + i % 18, p, engine::Quat::euler({0, 90, 0}), false);
      if (auto* move = enemy->get<AIMove>()) move->SetTareget(PlayerManager::instance->GetMainPlayer());
      EnemyManager::instance->AddEnemy(*enemy);
    }
    TopUpBullets();
    for (int i = 0; i < 120; ++i) Frame();  // routes arrive, the chase is under way
  }

  // Keeps `wanted_bullets` of the lead animal's bullets in flight from its gun.
  void TopUpBullets() {
    size_t live = 0;
    for (auto& b : bullets)
      if (b) bullets[live++] = b;
    bullets.resize(live);
    PlayerManager* pm = PlayerManager::instance;
    while (int(bullets.size()) < wanted_bullets) {
      engine::GameObject* shot = PublicFunction::TeshuFire(pm->子弹, 400, 0, "", 2, false);
      engine::Vec3 p = shot->transform().position();
      shot->transform().set_position({p.x, p.y + float(bullets.size() % 6) * 0.5f, 0});
      bullets.push_back(shot->ref());
    }
  }

  void Frame() {
    TopUpBullets();
    e.step_frame(kFrame);
  }
};

void BM_LevelFrame(benchmark::State& state) {
  Fight fight(int(state.range(0)), int(state.range(1)), int(state.range(2)));
  if (fight.e.time().time_scale == 0) {
    state.SkipWithError("the game stands still: the figures would time a frozen level");
    return;
  }
  for (auto _ : state) fight.Frame();
  state.counters["enemies"] = double(EnemyManager::instance->EnemyNum);
  state.counters["bodies"] = double(engine::PhysicsSystem::of(fight.e).body_count());
  state.counters["enemy_shots"] = double(fight.e.find_components<EnemyBullet>().size());
  state.counters["colliders"] = double(fight.e.find_components<engine::Collider>().size());
}
BENCHMARK(BM_LevelFrame)
    ->Args({0, 0, 0})
    ->Args({0, 30, 0})
    ->Args({51, 30, 10})
    ->Args({10, 30, 0})
    ->Args({100, 30, 0})
    ->Args({1000, 30, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
