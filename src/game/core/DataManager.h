// The player's progress in memory and in the save file: diamonds, owned animals, the reward track,
// volumes and language.
#pragma once

#include "engine/engine.h"

class DataManager : public engine::Component {
 public:
  static DataManager* instance;

  void on_create() override;
  void on_destroy() override;
  bool RefreshData();
  void SaveData();
  int saves = 0;
  int loads = 0;

 private:
  void TestSingleton();
};

void RegisterDataManager(engine::Registry& registry);
