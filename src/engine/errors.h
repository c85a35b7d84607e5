// Errors the engine raises for bad content or bad use; each message names what failed.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Content that is missing or malformed: a resource, a scene, a table record or field, a prefab field.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
