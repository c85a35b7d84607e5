// Reading a resource's bytes once, for a backend that keeps its own copy (a font's face, a music
// stream) or needs them only for a moment (vector art being rasterised), or the file to read them
// from as it goes: nothing stays cached.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The bytes of a resource with one of the extensions, read now and not kept; what the resource
// cache already holds is handed over and forgotten. nullopt when it is missing.
std::optional<std::string> read_resource_once(std::string_view path, const std::vector<std::string>& extensions);

// The machine's file that holds a resource, for a backend that reads it as it goes (a font's glyphs,
// music while it plays) instead of holding its bytes; nullopt when the resources do not come from
// the machine's own files (then read_resource_once serves), or the resource is missing.
std::optional<std::string> resource_disk_file(std::string_view path, const std::vector<std::string>& extensions);

}  // namespace engine
