// What a contact notification tells a component about the other body.
#pragma once

#include "engine/math.h"

namespace engine {

class GameObject;

struct Collision {
  GameObject* other = nullptr;  // the object of the other collider
  Vec2 normal{};                // contact normal, pointing from the other body towards this one
  Vec2 point{};                 // a contact point in world units
  Vec2 relative_velocity{};     // this body's velocity minus the other's, units per second
};

}  // namespace engine
