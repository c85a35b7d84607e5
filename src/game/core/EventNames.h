// Every event of the game bus in one place, each with the one payload type its producers and
// listeners use, so that subscribing or dispatching with another type does not compile.
#pragma once

#include <string>

class EnemyInformation;

// An event's name and its payload type (void: the event carries nothing).
template <class T>
struct EventName {
  using Payload = T;
  const char* name;  // pass .name where a plain text name is wanted
};

namespace Events {

inline constexpr EventName<void> ActiveSkill{"ActiveSkill"};
inline constexpr EventName<float> AddEnergy{"AddEnergy"};  // incoming damage
inline constexpr EventName<void> BloodChange{"BloodChange"};
inline constexpr EventName<float> BossBloodChange{"BossBloodChange"};  // boss health / max health
inline constexpr EventName<int> ChoosePlayerNum{"ChoosePlayerNum"};    // animal id
inline constexpr EventName<float> DamageToAllEnemy{"DamageToAllEnemy"};  // damage for every enemy
inline constexpr EventName<std::string> Diamond{"Diamond"};              // new balance in digits
inline constexpr EventName<EnemyInformation*> EnemyDamaged{"EnemyDamaged"};  // the enemy just hit
inline constexpr EventName<void> ExpChange{"ExpChange"};
inline constexpr EventName<void> FallOut{"FallOut"};  // the lead animal fell out and is back at the start
inline constexpr EventName<void> GameOver{"GameOver"};
inline constexpr EventName<bool> IsInGame{"IsInGame"};             // always true
inline constexpr EventName<std::string> JumpNum{"JumpNum"};        // jump counter in digits
inline constexpr EventName<void> LanguageChange{"LanguageChange"};
inline constexpr EventName<void> LevelUp{"LevelUp"};
inline constexpr EventName<float> PlayerDamaged{"PlayerDamaged"};  // damage taken
inline constexpr EventName<bool> ShowBossButton{"ShowBossButton"};  // in the boss portal
inline constexpr EventName<bool> ShowLoading{"ShowLoading"};        // always true
inline constexpr EventName<void> StartChangeLevel{"StartChangeLevel"};

inline constexpr const char* All[] = {ActiveSkill.name,    AddEnergy.name,     BloodChange.name,
                                      BossBloodChange.name, ChoosePlayerNum.name, DamageToAllEnemy.name,
                                      Diamond.name,        EnemyDamaged.name,  ExpChange.name,
                                      FallOut.name,        GameOver.name,       IsInGame.name,      JumpNum.name,
                                      LanguageChange.name, LevelUp.name,       PlayerDamaged.name,
                                      ShowBossButton.name, ShowLoading.name,   StartChangeLevel.name};

}  // namespace Events
