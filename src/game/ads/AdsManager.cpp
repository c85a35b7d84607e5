#include "game/ads/AdsManager.h"

#include "engine/registry.h"

void RegisterAdsManager(engine::Registry& registry) {
  registry.add<AdsManager>("AdsManager").singleton(&AdsManager::instance);
}
