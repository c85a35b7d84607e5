// A singleton with no behaviour of its own beyond registering itself.
#pragma once

#include "engine/engine.h"
#include "game/core/ManagerBase.h"

class BuffManager : public ManagerBase<BuffManager> {
 public:
};

void RegisterBuffManager(engine::Registry& registry);
