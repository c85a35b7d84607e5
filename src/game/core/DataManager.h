// The player's progress in memory and in the save file "SaveData" of the data directory: diamonds,
// owned animals, the reward track, volumes and language. Diamond changes are announced on the bus.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "game/core/SaveData.h"

class SaveFile;

class DataManager : public engine::Component {
 public:
  static DataManager* instance;

  DataManager();
  ~DataManager() override;
  void on_create() override;
  void on_start() override;
  void on_frame() override;
  void on_destroy() override;

  // Loads the save file; true when a stored record was read, false when a fresh one was made.
  bool RefreshData();
  // Writes the current record.
  void SaveData();
  // Makes `m_saveData` the current record and writes it.
  void SaveData(const ::SaveData& m_saveData);
  // The current record; fetch it again after every load, which replaces it.
  ::SaveData& GetData() { return saveData; }
  int GetDiamondNum() const { return saveData.DiamondNum; }
  // Adds `del` diamonds (negative to spend), announces the balance and saves. The balance stops at
  // the largest and smallest 32-bit values instead of wrapping round.
  void DiamondChange(int del);
  // Adds reward-track experience, advancing the track level, and saves. The experience stops at the
  // largest 32-bit value, and the climb at the last level of the "Permit" table.
  void AddPermitExp(int del);
  void SetLanguage(LanguageType languageType);

  // The save file's path, and what the last load found (for the save tool and tests).
  std::string SavePath() const;
  std::string LastLoadMessage;
  // False while progress is not reaching the disk: another copy of the game holds the data folder,
  // or the last write failed (a full disk, a read-only folder). Saves keep being tried meanwhile.
  bool Saving = true;
  // The screen that tells the player, once, that progress is not being saved.
  static constexpr const char* kNoticeScreen = "SaveNoticeViewUI";

 private:
  void TestSingleton();
  SaveFile& File();
  // Collects the outcome of finished writes: the first failure tells the player.
  void CheckWrites();
  void NotSaving(const std::string& why);

  ::SaveData saveData;
  std::unique_ptr<SaveFile> file_;
  bool own_folder_ = true;   // this copy of the game holds the data folder
  bool told_ = false;        // the player was told that progress is not being saved
  bool writes_pending_ = false;
  std::uint64_t failures_seen_ = 0;
};

void RegisterDataManager(engine::Registry& registry);
