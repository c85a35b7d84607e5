#include "game/core/DataManager.h"

#include <cstdint>
#include <iostream>
#include <limits>

#include "engine/data_file.h"
#include "engine/registry.h"
#include "game/core/ConfigManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/Singleton.h"
#include "game/core/UIManager.h"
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

// The sum kept inside the 32-bit field: a balance or track experience stops at the largest (or
// smallest) value the save can hold instead of wrapping round to the other end.
int32_t SaturatingAdd(int32_t value, int32_t del) {
  const int64_t sum = int64_t(value) + int64_t(del);
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(sum);
}

}  // namespace

DataManager::DataManager() = default;
DataManager::~DataManager() = default;

void DataManager::on_create() { TestSingleton(); }

void DataManager::TestSingleton() { TestSingletonOf(this, instance); }

void DataManager::on_start() {
  if (instance != this) return;
  std::string why;
  own_folder_ = engine().claim_data_dir(&why);
  if (!own_folder_) NotSaving(why + "; this copy plays without saving");
  RefreshData();
}

void DataManager::on_frame() {
  if (writes_pending_) CheckWrites();
}

void DataManager::on_destroy() {
  if (instance == this && file_) {
    // The last writes finish before the game goes; a failure is said where it can still be seen.
    engine().data_writer().flush();
    CheckWrites();
  }
  ReleaseSingleton(this, instance);
}

SaveFile& DataManager::File() {
  if (!file_ || file_->path() != SaveFile(engine().data_dir()).path())
    file_ = std::make_unique<SaveFile>(engine().data_dir());
  return *file_;
}

std::string DataManager::SavePath() const { return SaveFile(engine().data_dir()).path(); }

void DataManager::NotSaving(const std::string& why) {
  Saving = false;
  if (told_) return;
  told_ = true;
  std::cerr << "tailrun: " << why << "\n";
  try {
    if (UIManager::instance) UIManager::instance->Open(kNoticeScreen);
  } catch (const engine::ContentError& e) {
    std::cerr << "tailrun: " << e.what() << "\n";  // the line above has told it already
  }
}

void DataManager::CheckWrites() {
  const engine::DataFileWriter::Result r = engine().data_writer().result();
  writes_pending_ = r.pending > 0;
  if (r.failed < failures_seen_) failures_seen_ = 0;  // a new writer counts afresh
  if (r.failed > failures_seen_) {
    failures_seen_ = r.failed;
    File().forget();  // the disk may hold less than was sent: the next save point writes again
    NotSaving(r.last_error + "; progress is not being saved (the game tries again at each save)");
  } else if (own_folder_ && r.finished > 0 && !r.last_failed) {
    Saving = true;
  }
}

bool DataManager::RefreshData() {
  engine().data_writer().flush();  // read what the writes left, not what stood before them
  CheckWrites();
  SaveFile::LoadResult r = File().load(!own_folder_);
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
  // Another copy of the game holds the folder: its files are left alone.
  if (!own_folder_) return;
  CheckWrites();
  try {
    File().submit(saveData, engine().data_writer());
  } catch (const SaveFileError& e) {
    // The record stays in memory and the old file on disk; the next save tries again.
    File().forget();
    NotSaving(std::string(e.what()) + "; progress is not being saved (the game tries again at each save)");
    return;
  }
  CheckWrites();
}

void DataManager::SaveData(const ::SaveData& m_saveData) {
  saveData = m_saveData;
  SaveData();
}

void DataManager::DiamondChange(int del) {
  saveData.DiamondNum = SaturatingAdd(saveData.DiamondNum, del);
  EventManager::DispatchEvent(Events::Diamond, std::to_string(saveData.DiamondNum));
  SaveData();
}

void DataManager::AddPermitExp(int del) {
  saveData.PermitExp = SaturatingAdd(saveData.PermitExp, del);
  for (;;) {
    int need = ConfigManager::GetConfigById("Permit", saveData.PermitLevel).GetInt("Exp");
    if (saveData.PermitExp < need) break;
    // The climb ends at the table's last level; the experience stays gathered there.
    if (!ConfigManager::HasRecord("Permit", saveData.PermitLevel + 1)) break;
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
      .field("Saving", &DataManager::Saving)
      .op("RefreshData", &DataManager::RefreshData)
      .op("SaveData", static_cast<void (DataManager::*)()>(&DataManager::SaveData))
      .op("GetDiamondNum", &DataManager::GetDiamondNum)
      .op("DiamondChange", &DataManager::DiamondChange)
      .op("AddPermitExp", &DataManager::AddPermitExp)
      .op("SetLanguage", &DataManager::SetLanguage);
}
