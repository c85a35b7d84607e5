// The player's progress in memory and in the save file "SaveData" of the data directory: diamonds,
// owned animals, the reward track, volumes and language. Diamond changes are announced on the bus.
#pragma once

#include <string>

#include "engine/engine.h"
#include "game/core/SaveData.h"

class DataManager : public engine::Component {
 public:
  static DataManager* instance;

  void on_create() override;
  void on_start() override;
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
  // Adds `del` diamonds (negative to spend), announces the balance and saves.
  void DiamondChange(int del);
  // Adds reward-track experience, advancing the track level, and saves.
  void AddPermitExp(int del);
  void SetLanguage(LanguageType languageType);

  // The save file's path, and what the last load found (for the save tool and tests).
  std::string SavePath() const;
  std::string LastLoadMessage;

 private:
  void TestSingleton();
  ::SaveData saveData;
};

void RegisterDataManager(engine::Registry& registry);
