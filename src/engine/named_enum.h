// Enumerations that content writes by name ("radial", "desaturate", "left"); integers are accepted too.
#pragma once

#include <initializer_list>

#include "engine/codec.h"

namespace engine {

// The index of the name (or the integer) `j` holds; ContentError listing the names otherwise.
int enum_from_json(const Json& j, std::initializer_list<const char*> names, const char* what);
Json enum_to_json(int value, std::initializer_list<const char*> names);

}  // namespace engine
