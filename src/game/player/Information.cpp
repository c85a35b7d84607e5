#include "game/player/Information.h"

#include <algorithm>

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

void Information::SetBlood(float blood) {
  bloodvolume = std::min(blood, MaxBlood);
  EventManager::DispatchEvent(Events::BloodChange);
}

void RegisterInformation(engine::Registry& registry) {
  registry.add<Information>("Information")
      .field("bloodvolume", &Information::bloodvolume)
      .field("MaxBlood", &Information::MaxBlood)
      .op("SetBlood", &Information::SetBlood)
      .op("FullBlood", &Information::FullBlood);
}
