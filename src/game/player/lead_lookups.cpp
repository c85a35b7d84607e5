// The lead animal's half of the game's lookups: everything goes through the player manager.
#include "game/core/GameLookups.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/skills/TailManager.h"

namespace Game {

namespace {
// Yields the manager only while a lead exists. The manager's part references are not cleared along
// with MainPlayer, so each lookup below asks here first and does not hand out a part of a lead
// already given up.
PlayerManager* WithLead() {
  PlayerManager* pm = PlayerManager::instance;
  return pm && pm->GetMainPlayer() ? pm : nullptr;
}
}  // namespace

engine::GameObject* LeadObject() {
  PlayerManager* pm = WithLead();
  return pm ? pm->GetMainPlayer().get() : nullptr;
}

Controller* LeadController() {
  PlayerManager* pm = WithLead();
  return pm ? pm->GetMainControl() : nullptr;
}

Information* LeadInformation() {
  PlayerManager* pm = WithLead();
  return pm ? pm->GetInformation() : nullptr;
}

AnimationCtr* LeadAnimation() {
  PlayerManager* pm = WithLead();
  return pm ? pm->GetAnimation() : nullptr;
}

TailManager* LeadTail() {
  PlayerManager* pm = WithLead();
  return pm ? pm->TailArry.get() : nullptr;
}

// Each part is looked up on its own and skipped when absent. With refresh_tail false the tail is
// left alone, while the controller and information calls still run.
void ResetLeadForLevel(bool refresh_tail) {
  if (!WithLead()) return;
  if (refresh_tail)
    if (TailManager* tail = LeadTail()) tail->RefreshTail();
  if (Controller* c = LeadController()) c->RefreshGMess();
  if (Information* info = LeadInformation()) info->FullBlood();
}

// Needs no WithLead check: DestoryMainPlayer copes with an empty MainPlayer.
void DestroyLead() {
  if (PlayerManager::instance) PlayerManager::instance->DestoryMainPlayer();
}

}  // namespace Game
