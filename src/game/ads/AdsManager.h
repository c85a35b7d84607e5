// The rewarded video service.
#pragma once

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class AdsManager : public ManagerBase<AdsManager> {
 public:
};

void RegisterAdsManager(engine::Registry& registry);
