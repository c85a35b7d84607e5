// A fight in every level, its upside-down twin and the boss arena, with the content as it ships: the
// level's spawner brings creatures in, they find the lead animal waiting where they gather and hurt
// it, and its shots kill them.
#include <gtest/gtest.h>

#include <string>

#include "../../support/game_fixture.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/MadeEnemy.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/screens/MainView.h"

namespace {

class LevelFight : public GameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // Plays into `scene` with the first animal, as the selection screen's go button does.
  void Enter(const std::string& scene) {
    load("Start");
    PlayerManager::instance->NowChooseId = 1;
    PlayerManager::instance->MadeMainPlayer();
    bool boss = scene == "BossLV";
    MainManager::instance->demon = scene.find("Opposite") != std::string::npos;
    e.random().force(boss ? 1 : scene[0] - '0');
    MainManager::instance->NextLevel();
    step(0.1f);
    engine::GameObject* screen = UIManager::instance->Find("MainViewUI");
    ASSERT_NE(screen, nullptr);
    if (boss) {
      screen->get<MainView>()->BossLV();  // the boss button
      step(0.1f);
      screen = UIManager::instance->Find("MainViewUI");
      ASSERT_NE(screen, nullptr);
    }
    ASSERT_EQ(e.active_scene(), scene);
    screen->get<MainView>()->ShowUI();
  }
};

TEST_P(LevelFight, CreaturesComeHurtTheLeadAnimalAndFallToItsShots) {
  const std::string scene = GetParam();
  Enter(scene);
  if (HasFatalFailure()) return;
  e.random().seed(7);
  engine::GameObject* lead = PlayerManager::instance->GetMainPlayer().get();
  Controller* c = PlayerManager::instance->GetMainControl();
  Information* info = PlayerManager::instance->GetInformation();
  ASSERT_TRUE(lead && c && info);
  ASSERT_NE(EnemyManager::instance, nullptr);
  EXPECT_GE(EnemyManager::instance->EnemyNum, 1) << "the first creature comes at once";

  // The lead animal waits where new creatures gather, facing the way they come from, and is made
  // to last the fight.
  auto spawners = e.find_components<MadeEnemy>();
  ASSERT_EQ(spawners.size(), 1u);
  engine::GameObject* second = spawners[0]->Second.get();
  engine::GameObject* first = spawners[0]->First.get();
  ASSERT_TRUE(first && second);
  int dic = MainManager::instance->TimeRunDic;
  engine::Vec3 wait = second->transform().position();
  lead->transform().set_position({wait.x, wait.y, 0});
  info->SetMaxBlood(100000);
  info->FullBlood();
  float full = info->GetBlood();

  const float frame = 1.0f / 60.0f;
  bool hurt = false;
  for (int i = 0; i < 60 * 12 && !hurt; ++i) {
    e.step_frame(frame);
    hurt = info->GetBlood() < full;
  }
  EXPECT_TRUE(hurt) << "a creature reached the lead animal and struck; creatures: " << EnemyManager::instance->EnemyNum;

  // Now it fires at them, turned towards where they come from.
  float towards = (first->transform().position().x - wait.x) * float(dic) > 0 ? 1.0f : -1.0f;
  c->Direction = int(towards);
  // (Upside down, creatures have three times their health.)
  int kills = info->KillEnemyNum;
  for (int i = 0; i < 60 * 40 && info->KillEnemyNum == kills; ++i) {
    c->Fire();
    e.step_frame(frame);
    info->FullBlood();
  }
  EXPECT_GT(info->KillEnemyNum, kills) << "its shots killed a creature";
  EXPECT_LE(EnemyManager::instance->EnemyNum, EnemyManager::instance->MaxEnemyNum + 1) << "within the cap";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelFight,
                         ::testing::Values("1", "2", "3", "4", "1Opposite", "2Opposite", "3Opposite", "4Opposite",
                                           "BossLV"));

}  // namespace
