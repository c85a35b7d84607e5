#include "game/core/DataManager.h"

#include <iostream>

#include "engine/registry.h"
#include "game/core/ConfigManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/Singleton.h"
#include "game/core/save_file.h"
#include "game/core/save_format.h"
#include "game/core/save_json.h"

DataManager* DataManager::instance = nullptr;

namespace {

// The system speaks Chinese when any of its preferred locales is a Chinese one ("zh", "zh_CN", "zh-Hant").
bool SystemIsChinese(const std::vector<std::string>& locales) {
  for (const auto& l : locales)
    if (l.size() >= 2 && (l[0] == 'z' || l[0] == 'Z') && (l[1] == 'h' || l[1] == 'H') &&
        (l.size() == 2 || l[2] == '_' || l[2] == '-' || l[2] == '.'))
      return true;
  return false;
}

}  // namespace

void DataManager::on_create() { TestSingleton(); }

void DataManager::TestSingleton() { TestSingletonOf(this, instance); }

void DataManager::on_start() {
  if (instance == this) RefreshData();
}

void DataManager::on_destroy() { ReleaseSingleton(this, instance); }

std::string DataManager::SavePath() const { return SaveFile(engine().data_dir()).path(); }

bool DataManager::RefreshData() {
  SaveFile file(engine().data_dir());
  SaveFile::LoadResult r = file.load();
  LastLoadMessage = r.message;
  using Outcome = SaveFile::LoadResult::Outcome;
  // A save that could not be read has been moved aside, never overwritten; say where, once.
  if (r.outcome == Outcome::Damaged || r.outcome == Outcome::LoadedBackup || !r.set_aside_path.empty())
    std::cerr << "tailrun: " << r.message << "\n";
  switch (r.outcome) {
    case Outcome::Loaded:
    case Outcome::LoadedBackup:
      saveData = std::move(r.data);
      return true;
    case Outcome::Empty:
      saveData = ::SaveData{};
      SaveData();
      return false;
    case Outcome::Missing:
    case Outcome::Damaged:
      // A first start (or a start after the old file was set aside): the language follows the system.
      saveData = ::SaveData{};
      SaveData();
      SetLanguage(SystemIsChinese(engine().preferred_locales()) ? LanguageType::Chinese : LanguageType::English);
      return false;
  }
  return false;
}

void DataManager::SaveData() {
  try {
    SaveFile(engine().data_dir()).write(saveData);
  } catch (const SaveFileError& e) {
    // The record stays in memory and the old file on disk; the next save tries again.
    std::cerr << "tailrun: " << e.what() << "\n";
  }
}

void DataManager::SaveData(const ::SaveData& m_saveData) {
  saveData = m_saveData;
  SaveData();
}

void DataManager::DiamondChange(int del) {
  saveData.DiamondNum += del;
  EventManager::DispatchEvent(Events::Diamond, std::to_string(saveData.DiamondNum));
  SaveData();
}

void DataManager::AddPermitExp(int del) {
  saveData.PermitExp += del;
  for (;;) {
    int need = ConfigManager::GetConfigById("Permit", saveData.PermitLevel).GetInt("Exp");
    if (saveData.PermitExp < need) break;
    saveData.PermitExp -= need;
    saveData.PermitLevel += 1;
  }
  SaveData();
}

void DataManager::SetLanguage(LanguageType languageType) {
  saveData.LanguageType = languageType;
  SaveData();
  EventManager::DispatchEvent(Events::LanguageChange);
}

void RegisterDataManager(engine::Registry& registry) {
  registry.add<DataManager>("DataManager")
      .singleton(&DataManager::instance)
      .property("saveData", [](const DataManager& d) { return save_to_json(const_cast<DataManager&>(d).GetData()); })
      .property("SavePath", [](const DataManager& d) { return d.SavePath(); })
      .field("LastLoadMessage", &DataManager::LastLoadMessage)
      .op("RefreshData", &DataManager::RefreshData)
      .op("SaveData", static_cast<void (DataManager::*)()>(&DataManager::SaveData))
      .op("GetDiamondNum", &DataManager::GetDiamondNum)
      .op("DiamondChange", &DataManager::DiamondChange)
      .op("AddPermitExp", &DataManager::AddPermitExp)
      .op("SetLanguage", &DataManager::SetLanguage);
}
