/*
 * Runs the level's buttons and makes sure a main player exists before the level is shown. ShowUI
 * swaps the start button for the other controls and announces the start of play with IsInGame.
 * BossLV changes the scene, so what follows the load is left to a static callback that doesn't
 * need this screen to exist.
 */
#include "game/screens/MainView.h"

#include "engine/registry.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameLookups.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/Controller.h"
#include "game/player/PlayerManager.h"

namespace {
// The boss level's callback outlives the screen that registered it: it is known by this key.
const char kBossCallBackOwner = 0;
const char* const kBossCallBack = "BossLVCallBack";
}  // namespace

void MainView::on_create() {
  // An existing main player is kept; one is made only when there is none.
  if (PlayerManager::instance && !PlayerManager::instance->GetMainPlayer()) PlayerManager::instance->MadeMainPlayer();
  EventManager::AddEvent(Events::ShowBossButton, this, &MainView::SetBossButton);
}

void MainView::on_start() {
  for (auto& o : OtherUI)
    if (engine::GameObject* g = o.get()) g->set_active(false);
  // A save whose HaveMaxLV is still 0 gets the study screen opened on top at the start.
  if (DataManager::instance && DataManager::instance->GetData().HaveMaxLV == 0 && UIManager::instance)
    UIManager::instance->Open("StudyViewUI");
}

void MainView::on_destroy() { EventManager::RemoveEvent(Events::ShowBossButton, this, &MainView::SetBossButton); }

void MainView::ShowUI() {
  for (auto& o : OtherUI)
    if (engine::GameObject* g = o.get()) g->set_active(true);
  if (engine::GameObject* s = StartButton.get()) s->set_active(false);
  if (Controller* c = Game::LeadController()) c->G = Game::TimeRunDic();
  EventManager::DispatchEvent(Events::IsInGame, true);
  if (UIManager::instance) UIManager::instance->Open("InformationViewUI");
}

void MainView::Pause() {
  // A scale of 0 halts whatever counts on game time, the ImageCD cooldowns included.
  engine().time().time_scale = 0;
  if (UIManager::instance) UIManager::instance->Open("SetViewUI");
}

void MainView::BossLV() {
  MainManager* mm = MainManager::instance;
  if (!mm) return;
  if (mm->TimeRunDic < 0) mm->ChangeTimeDuc(1);
  // The owner is the address of a file-level constant and not this view, so the registration stays
  // valid after the view is destroyed.
  mm->ChangeLevel("BossLV", {&kBossCallBackOwner, kBossCallBack, &MainView::BossLVCallBack});
}

void MainView::BossLVCallBack(const engine::Scene&, engine::LoadSceneMode) {
  // Removes itself first, with the same owner and key it was registered under; otherwise it would
  // run again after later scene loads.
  engine::Engine::current().remove_scene_loaded(&kBossCallBackOwner, kBossCallBack);
  if (UIManager::instance) UIManager::instance->Open("MainViewUI");
  Game::ResetLeadForLevel(false);
}

void MainView::OpenStudy() {
  if (UIManager::instance) UIManager::instance->Open("StudyViewUI");
}

void MainView::SetBossButton(bool b) {
  if (engine::GameObject* g = BossButton.get()) g->set_active(b);
}

void RegisterMainView(engine::Registry& registry) {
  registry.add<MainView>("MainView")
      .field("StartButton", &MainView::StartButton)
      .field("BossButton", &MainView::BossButton)
      .field("OtherUI", &MainView::OtherUI)
      .op("ShowUI", &MainView::ShowUI)
      .op("Pause", &MainView::Pause)
      .op("BossLV", &MainView::BossLV)
      .op("OpenStudy", &MainView::OpenStudy)
      .op("SetBossButton", &MainView::SetBossButton);
}
