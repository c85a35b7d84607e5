// The component types of the rewarded video service.
#include "engine/registry.h"
#include "game/ads/AdsManager.h"

void RegisterAdsTypes(engine::Registry& registry) { RegisterAdsManager(registry); }
