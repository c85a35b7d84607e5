/*
 * Looks up resources by path and returns an empty result when nothing is there.
 */
#include "game/core/AssetManager.h"

const engine::Json* AssetManager::LoadUI(const std::string& UIName) { return engine::Resources::json("UI/" + UIName); }

template <>
engine::TemplateRef AssetManager::LoadAsset<engine::TemplateRef>(const std::string& path) {
  // The lookup only proves the template exists; the reference carries its path.
  if (!engine::Resources::json(path)) return {};
  return {path};
}

template <>
std::string AssetManager::LoadAsset<std::string>(const std::string& path) {
  const std::string* text = engine::Resources::text(path);
  return text ? *text : std::string();
}
