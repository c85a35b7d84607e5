// Reading a resource's bytes once, for a backend that keeps its own copy (a font's face, a music
// stream) or needs them only for a moment (vector art being rasterised): nothing stays cached.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The bytes of a resource with one of the extensions, read now and not kept; what the resource
// cache already holds is handed over and forgotten. nullopt when it is missing.
std::optional<std::string> read_resource_once(std::string_view path, const std::vector<std::string>& extensions);

}  // namespace engine
