/*
 * Chooses the column from the saved language, falling back to Chinese without a DataManager or for
 * a value other than English.
 */
#include "game/screens/LanguageManager.h"

#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"

std::string LanguageManager::GetText(int ID) {
  LanguageType lang = DataManager::instance ? DataManager::instance->GetData().LanguageType : LanguageType::Chinese;
  const char* column = lang == LanguageType::English ? "English" : "Chinese";
  ConfigRecord record = ConfigManager::GetConfigById("Language", ID);
  if (record.Has(column) && record.Raw()[column].is_null()) return "";
  return record.GetString(column);
}
