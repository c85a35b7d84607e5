#include "app/autoplay.h"

#include <cmath>

#include "engine/engine.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/Information.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/MainView.h"

namespace {

// Seconds the demo stays on the home screen and in each level.
constexpr float kHomeSeconds = 2.0f;
constexpr float kLevelSeconds = 40.0f;   // a level whose portal was not reached by then is left
constexpr float kAwardSeconds = 3.0f;    // real seconds on the award or death screen
constexpr float kStartDelay = 0.5f;
constexpr float kJumpEvery = 1.3f;
constexpr float kSprintEvery = 5.0f;
// An enemy this close behind the lead animal makes it turn and shoot; a bullet this close, jump.
constexpr float kTurnToEnemy = 6.0f;
constexpr float kDodgeBullet = 3.0f;
constexpr float kTurnSeconds = 0.6f;

class AutoplayDriver : public engine::Component {
 public:
  void on_start() override {
    EventManager::AddEvent(Events::ShowBossButton, this, &AutoplayDriver::AtPortal);
    after(kHomeSeconds, [this] { StartRun(); });
  }
  void on_destroy() override { EventManager::RemoveEvent(Events::ShowBossButton, this, &AutoplayDriver::AtPortal); }

  // Every frame: face an enemy close behind, jump over enemy bullets, and move on from the award
  // and death screens.
  void on_frame() override {
    if (!running_) return;
    UIManager* ui = UIManager::instance;
    if (ui && (ui->IsOpen("AwardViewUI") || ui->IsOpen("DeathViewUI"))) {
      if (!leaving_) {
        leaving_ = true;
        bool died = ui->IsOpen("DeathViewUI");
        after_unscaled(kAwardSeconds, [this, died] {
          leaving_ = false;
          UIManager* screens = UIManager::instance;
          if (screens) {
            screens->Close("AwardViewUI");
            screens->Close("DeathViewUI");
          }
          if (died) {
            if (MainManager::instance) MainManager::instance->GameOver();
            running_ = false;
            after_unscaled(kHomeSeconds, [this] { StartRun(); });
          } else {
            NextLevel();
          }
        });
      }
      return;
    }
    Pilot();
  }

 private:
  void Pilot() {
    InputManager* in = InputManager::instance;
    PlayerManager* pm = PlayerManager::instance;
    engine::GameObject* lead = pm ? pm->GetMainPlayer().get() : nullptr;
    if (!in || !lead || !in->FireDown) return;
    engine::Vec3 at = lead->transform().position();
    int dic = MainManager::instance ? MainManager::instance->TimeRunDic : 1;
    // The level's own +x runs towards the portal; world x times the gravity sign is that frame.
    float ahead = float(dic);
    if (turned_ <= 0 && EnemyManager::instance) {
      for (auto& [id, ref] : EnemyManager::instance->EnemyDic) {
        engine::GameObject* enemy = ref.get();
        auto* stats = enemy ? enemy->get<EnemyInformation>() : nullptr;
        if (!stats || stats->IsDead) continue;
        float dx = enemy->transform().position().x - at.x;
        if (dx * ahead < 0 && std::abs(dx) < kTurnToEnemy && std::abs(enemy->transform().position().y - at.y) < 3) {
          turned_ = kTurnSeconds;
          break;
        }
      }
    }
    bool back = turned_ > 0 || boss_fight_;
    if (boss_fight_) back = BossIsBehind(at, ahead);
    turned_ -= engine().time().unscaled_delta;
    in->LeftDown = !back;
    in->RightDown = back;
    for (EnemyBullet* b : engine().find_components<EnemyBullet>()) {
      if (!b->game_object().active_in_hierarchy()) continue;
      engine::Vec3 d = b->transform().position() - at;
      if (d.length() < kDodgeBullet) {
        in->Jump();
        break;
      }
    }
  }

  // In the boss level the pilot keeps facing the boss.
  bool BossIsBehind(engine::Vec3 at, float ahead) const {
    if (!EnemyManager::instance) return false;
    for (auto& [id, ref] : EnemyManager::instance->EnemyDic) {
      engine::GameObject* enemy = ref.get();
      auto* stats = enemy ? enemy->get<EnemyInformation>() : nullptr;
      if (stats && stats->IsBoss && !stats->IsDead) return (enemy->transform().position().x - at.x) * ahead < 0;
    }
    return false;
  }

  void AtPortal(bool inside) {
    if (!inside || boss_fight_) return;
    for (MainView* view : engine().find_components<MainView>()) {
      boss_fight_ = true;
      cancel(level_timer_);
      view->BossLV();
      start_routine(engine::Routine().wait(kStartDelay + 0.5f).then([this] { PressStart(); }));
      return;
    }
  }

  void StartRun() {
    if (!MainManager::instance) return;
    running_ = true;
    EventManager::DispatchEvent(Events::ChoosePlayerNum, 1 + engine().random().range(0, 22));
    MainManager::instance->demon = engine().random().value() < 0.5f;
    NextLevel();
    // The pilot: run right, jump now and then, sprint when it can, and fire all the time.
    every(kJumpEvery, [] {
      if (InputManager::instance) InputManager::instance->Jump();
    });
    every(kSprintEvery, [] {
      if (InputManager::instance) InputManager::instance->Sprint();
    });
  }

  void NextLevel() {
    if (!MainManager::instance) return;
    boss_fight_ = false;
    engine().time().time_scale = 1;
    MainManager::instance->NextLevel();
    cancel(level_timer_);
    level_timer_ = after(kLevelSeconds, [this] { NextLevel(); });
    // Press start once the level and its control layer are in place.
    start_routine(engine::Routine().wait(kStartDelay).then([this] { PressStart(); }));
  }

  void PressStart() {
    for (MainView* view : engine().find_components<MainView>()) view->ShowUI();
    if (InputManager::instance) {
      InputManager::instance->LeftDown = true;  // the right-hand button
      InputManager::instance->FireDown = true;
    }
  }

  bool running_ = false;
  bool leaving_ = false;
  bool boss_fight_ = false;
  float turned_ = 0;
  int level_timer_ = 0;
};

// Plays into one level the way the selection screen's go button does, without its draw.
class LevelLauncher : public engine::Component {
 public:
  std::string level;
  int animal = 1;
  void on_start() override {
    // One frame later every manager of the home scene has started and listens.
    start_routine(engine::Routine().wait_frames(1).then([this] { Launch(); }));
  }

 private:
  void Launch() {
    if (!MainManager::instance) return;
    EventManager::DispatchEvent(Events::ChoosePlayerNum, animal);
    const std::string twin = "Opposite";
    MainManager::instance->demon =
        level.size() > twin.size() && level.compare(level.size() - twin.size(), twin.size(), twin) == 0;
    MainManager::instance->LoadLevel(level);
    engine().destroy(game_object());
  }
};

}  // namespace

void StartInLevel(engine::Engine& engine, const std::string& level, int animal) {
  engine::GameObject& o = engine.create_object("LevelLauncher");
  engine.dont_destroy_on_load(o);
  auto* l = o.add<LevelLauncher>();
  l->level = level;
  l->animal = animal;
}

void StartAutoplay(engine::Engine& engine) {
  engine::GameObject& o = engine.create_object("Autoplay");
  engine.dont_destroy_on_load(o);
  o.add<AutoplayDriver>();
}
