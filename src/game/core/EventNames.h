// Every event of the game bus in one place. The payload each carries is fixed here too: producers and
// listeners of a name use exactly that type.
#pragma once

namespace Events {

inline constexpr const char* ActiveSkill = "ActiveSkill";            // none
inline constexpr const char* AddEnergy = "AddEnergy";                // float: incoming damage
inline constexpr const char* BloodChange = "BloodChange";            // none
inline constexpr const char* BossBloodChange = "BossBloodChange";    // float: boss health / max health
inline constexpr const char* ChoosePlayerNum = "ChoosePlayerNum";    // int: animal id
inline constexpr const char* DamageToAllEnemy = "DamageToAllEnemy";  // float: damage for every enemy
inline constexpr const char* Diamond = "Diamond";                    // string: new balance in digits
inline constexpr const char* EnemyDamaged = "EnemyDamaged";          // EnemyInformation*: the enemy hit
inline constexpr const char* ExpChange = "ExpChange";                // none
inline constexpr const char* GameOver = "GameOver";                  // none
inline constexpr const char* IsInGame = "IsInGame";                  // bool (always true)
inline constexpr const char* JumpNum = "JumpNum";                    // string: jump counter in digits
inline constexpr const char* LanguageChange = "LanguageChange";      // none
inline constexpr const char* LevelUp = "LevelUp";                    // none
inline constexpr const char* PlayerDamaged = "PlayerDamaged";        // float: damage taken
inline constexpr const char* ShowBossButton = "ShowBossButton";      // bool: in the boss portal
inline constexpr const char* ShowLoading = "ShowLoading";            // bool (always true)
inline constexpr const char* StartChangeLevel = "StartChangeLevel";  // none

inline constexpr const char* All[] = {ActiveSkill,  AddEnergy, BloodChange, BossBloodChange, ChoosePlayerNum,
                                      DamageToAllEnemy, Diamond, EnemyDamaged, ExpChange, GameOver,
                                      IsInGame,     JumpNum,   LanguageChange, LevelUp, PlayerDamaged,
                                      ShowBossButton, ShowLoading, StartChangeLevel};

}  // namespace Events
