#include "game/screens/ChangeLanguage.h"

#include "engine/registry.h"
#include "game/core/DataManager.h"

void ChangeLanguage::SetLanguage() {
  if (DataManager::instance) DataManager::instance->SetLanguage(languageType);
}

void RegisterChangeLanguage(engine::Registry& registry) {
  registry.add<ChangeLanguage>("ChangeLanguage")
      .field("languageType", &ChangeLanguage::languageType)
      .op("SetLanguage", &ChangeLanguage::SetLanguage);
}
