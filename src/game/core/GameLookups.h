// How game code reaches the game flow and the lead animal. Each lookup says here, once, what it gives
// before a game flow or a lead animal exists (a bare test scene, the home screen between runs), so
// callers need not know who holds what.
#pragma once

#include <string>

#include "engine/engine.h"

class AnimationCtr;
class Controller;
class Information;
class TailManager;

namespace Game {

// The game's gravity and direction sign, MainManager.TimeRunDic: +1 normal, -1 upside down; +1 while
// no game flow runs.
int TimeRunDic();

// Whether a level is being played (MainManager.IsInGame); false while no game flow runs.
bool IsInGame();

// The lead animal's object and its parts; nullptr while there is no lead animal (between runs, or
// before the player manager exists).
engine::GameObject* LeadObject();
Controller* LeadController();
Information* LeadInformation();
AnimationCtr* LeadAnimation();
TailManager* LeadTail();

// Plays "Prefab/Effect/<name>" attached to `target` for `time` seconds of game time (the effect player
// of MainManager.PLayEffect). Effects belong to the engine, so they play with or without a game flow;
// a target that is gone plays nothing.
void PlayEffect(engine::Ref<engine::GameObject> target, const std::string& name, float time,
                engine::Vec3 offset = {});

// The lead animal entering a freshly loaded level: its tail trails behind it again (not on the way
// into the boss level), its controller starts from rest and its health is full. Nothing without one.
void ResetLeadForLevel(bool refresh_tail);
// Ends the lead animal of the run (at the end of the frame); nothing when there is none.
void DestroyLead();

}  // namespace Game
