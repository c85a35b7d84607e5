#include "game/core/DataManager.h"

#include "engine/registry.h"
#include "game/core/Singleton.h"

DataManager* DataManager::instance = nullptr;

void DataManager::on_create() { TestSingleton(); }
void DataManager::TestSingleton() { TestSingletonOf(this, instance); }
void DataManager::on_destroy() { ReleaseSingleton(this, instance); }
bool DataManager::RefreshData() {
  ++loads;
  return false;
}
void DataManager::SaveData() { ++saves; }

void RegisterDataManager(engine::Registry& registry) {
  registry.add<DataManager>("DataManager")
      .singleton(&DataManager::instance)
      .field("saves", &DataManager::saves)
      .field("loads", &DataManager::loads)
      .op("RefreshData", &DataManager::RefreshData)
      .op("SaveData", &DataManager::SaveData);
}
