// The component types of the rewarded video service, and its console command.
#include "engine/registry.h"
#include "game/ads/AdVideoView.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsNetworks.h"

void RegisterAdsTypes(engine::Registry& registry) {
  RegisterAdsManager(registry);
  RegisterAdVideoView(registry);
  RegisterAdsConsole(registry);
}
