/*
 * Reading and writing share one list order, so a name's place must equal its enumerator's value:
 * 近战 0, 远程 1.
 */
#include "game/enemies/CombatRange.h"

#include "engine/named_enum.h"

namespace engine {

Json Codec<CombatRange>::to_json(CombatRange c) { return enum_to_json(int(c), {"近战", "远程"}); }

CombatRange Codec<CombatRange>::from_json(const Json& j, const RefContext&) {
  return CombatRange(enum_from_json(j, {"近战", "远程"}, "combat range"));
}

}  // namespace engine
