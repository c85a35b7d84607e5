// Copies of objects made at run time: a hidden child kept as a template is cloned into a container
// once per row or cell.
#pragma once

#include "engine/game_object.h"
#include "engine/resources.h"

namespace engine {

// An object and its descendants as a template in the prefab format: name, tag, active flag, local
// position, rotation and scale, and each registered component with every field content can set.
// References to objects inside the tree become paths from its root, so a copy refers to its own
// parts (with two siblings of one name, a path reaches the first); references to objects elsewhere
// keep their target. Components of types that were never registered are left out.
Json to_template(const GameObject& object);

// A copy of `tmpl` under `parent` (or at the root), created and started the way a prefab is. The
// copy keeps the template's active flag and layers: show a hidden template's copy with set_active.
GameObject& clone(GameObject& tmpl, Transform* parent);

}  // namespace engine
