// The console's view of the fight: the creatures the registry holds, and creatures of a chosen kind
// brought in where the level's spawner brings its own.
//   enemies                  [{"id": object id, "name", "position", "bloodvolume", "MaxBlood", ...}, ...]
//                            every registered creature, in the registry's order
//   enemies spawn KIND [X Y] builds the "Enemy" table's record KIND as the spawner does, at its first
//                            point (or at X Y), heading for its second point; registers it whatever
//                            the cap says and prints its object id
// A creature's id addresses its components: `get EnemyInformation@ID.bloodvolume`, `get AIMove@ID.path`.
#pragma once

namespace engine {
class Registry;
}

void RegisterEnemyConsole(engine::Registry& registry);
