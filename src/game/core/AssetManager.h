// Resources by path: the screen templates, and typed loads (templates, texts; sprites and sounds
// come through the platform layer's own types).
#pragma once

#include <string>

#include "engine/codec.h"
#include "engine/resources.h"

class AssetManager {
 public:
  // The screen template "UI/<UIName>", or nullptr when there is none.
  static const engine::Json* LoadUI(const std::string& UIName);

  // The resource at `path` as a T, or an empty T when nothing is there.
  template <class T>
  static T LoadAsset(const std::string& path);
};

template <>
engine::TemplateRef AssetManager::LoadAsset<engine::TemplateRef>(const std::string& path);
template <>
std::string AssetManager::LoadAsset<std::string>(const std::string& path);
