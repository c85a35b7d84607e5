// The fight the level benchmarks time: level 1 past its tutorial card, the spawner gone, a crowd of
// enemies brought in to chase the lead animal along their routes and the lead animal's bullets kept
// in flight from its gun. Each benchmark says how large a fight it wants.
#pragma once

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameLookups.h"
#include "game/core/MainManager.h"
#include "game/enemies/AIMove.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/MadeEnemy.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/player/PublicFunction.h"
#include "game/screens/MainView.h"
#include "game/screens/StudyView.h"
#include "game/skills/SkillBase.h"
#include "game/skills/SkillType.h"
#include "game/skills/TailManager.h"
#include "open_game.h"

namespace bench {

constexpr float kFightFrame = 1.0f / 60;

struct FightSetup {
  int enemies = 51;  // brought in ahead of the lead animal, kinds 1 to 18 in turn
  int first_place = 0;  // where in the sequence of places and kinds (CrowdPlace) the crowd begins
  int bullets = 30;  // of the lead animal's, kept in flight
  int tail = 0;      // animals 2, 3, ... joining the tail, each with its passive skill
  std::vector<SkillType> skills;  // acquired by the lead animal before the enemies come
  bool bare_lead = false;         // the lead animal's own skills go first, so that only `skills` act
  // Above 0: the health of every enemy, the level's own too (HealAll keeps them at it: nobody dies,
  // so two fights keep the same crowd).
  float enemy_health = 0;
  int warm_up_frames = 120;  // untimed: the routes arrive and the chase is under way
};

class LevelFight {
 public:
  engine::Engine e;
  std::vector<engine::Ref<EnemyInformation>> enemies;  // with enemy_health set: every enemy in the fight

  explicit LevelFight(const FightSetup& setup) : setup_(setup) {
    e.random().seed(7);
    OpenGame(e, "Start");
    EventManager::DispatchEvent(Events::ChoosePlayerNum, 1);
    MainManager::instance->demon = false;
    MainManager::instance->LoadLevel("1");
    e.step_frame(kFightFrame);
    // The fight brings its own enemies: the level's spawner stops.
    for (MadeEnemy* s : e.find_components<MadeEnemy>()) e.destroy(s->game_object());
    for (auto* v : e.find_components<MainView>()) v->ShowUI();
    e.step_frame(kFightFrame);
    // The first level's tutorial card stops the game until it is closed.
    for (auto* card : e.find_components<StudyView>()) card->Close();
    e.step_frame(kFightFrame);

    Information* lead = PlayerManager::instance->GetInformation();
    lead->DamageImmunity = true;
    if (setup.bare_lead) {
      for (auto& [kind, skill] : lead->SkillDic)
        if (auto* s = skill.get()) e.destroy(*s);
      lead->SkillDic.clear();
    }
    for (SkillType k : setup.skills) lead->AddSkill(k);
    e.step_frame(kFightFrame);
    for (int i = 0; i < setup.tail; ++i) Game::LeadTail()->AddTail(2 + i % 21);

    engine::Ref<engine::GameObject> player = PlayerManager::instance->GetMainPlayer();
    engine::Vec3 at = player->transform().position();
    for (int i = setup.first_place; i < setup.first_place + setup.enemies; ++i) {
      engine::GameObject* enemy =
          PublicFunction::FMadeEnemy(1 + i % 18, CrowdPlace(at, i), engine::Quat::euler({0, 90, 0}), false);
      if (auto* move = enemy->get<AIMove>()) move->SetTareget(player);
      EnemyManager::instance->AddEnemy(*enemy);
    }
    if (setup.enemy_health > 0)
      for (EnemyInformation* info : e.find_components<EnemyInformation>()) {
        info->RefreshBlood(setup.enemy_health);
        enemies.push_back(info->ref<EnemyInformation>());
      }
    TopUpBullets();
    for (int i = 0; i < setup.warm_up_frames; ++i) Frame();
  }

  // One frame of the fight: the bullets that ended are fired again, then the engine steps.
  void Frame() {
    TopUpBullets();
    e.step_frame(kFightFrame);
  }

  // Every enemy back at full health, so that no hit of the next frame ends one.
  void HealAll() {
    for (auto& r : enemies)
      if (EnemyInformation* enemy = r.get()) enemy->bloodvolume = enemy->MaxBlood;
  }

  bool frozen() { return e.time().time_scale == 0; }

  // Where the i-th enemy of a crowd comes in: somewhere in the same stretch of the level ahead of
  // the lead animal, 4 to 32 m on and 1 to 5 m up, spread evenly (a two-dimensional golden-ratio
  // sequence), so that any run of the sequence samples the places of a crowd of a thousand. Those
  // places decide what an enemy is doing when the frames are timed: one that lands near the lead
  // animal is soon standing and striking, one far off or below a ledge is still walking.
  static engine::Vec3 CrowdPlace(engine::Vec3 lead, int i) {
    const double u = std::fmod(0.5 + i * 0.7548776662466927, 1.0);
    const double v = std::fmod(0.5 + i * 0.5698402909980532, 1.0);
    return {lead.x + 4 + float(u * 28), lead.y + 1 + float(v * 4), 0};
  }

 private:
  // Keeps `bullets` of the lead animal's bullets in flight from its gun, in six rows.
  void TopUpBullets() {
    size_t live = 0;
    for (auto& b : bullets_)
      if (b) bullets_[live++] = b;
    bullets_.resize(live);
    PlayerManager* pm = PlayerManager::instance;
    while (int(bullets_.size()) < setup_.bullets) {
      engine::GameObject* shot = PublicFunction::TeshuFire(pm->子弹, 400, 0, "", 2, false);
      engine::Vec3 p = shot->transform().position();
      shot->transform().set_position({p.x, p.y + float(bullets_.size() % 6) * 0.5f, 0});
      bullets_.push_back(shot->ref());
    }
  }

  FightSetup setup_;
  std::vector<engine::Ref<engine::GameObject>> bullets_;
};

}  // namespace bench
