// The tail of companion animals that trails the lead animal. This holds the list of animals; the
// dragged chain and the skills they bring build on it.
#pragma once

#include <vector>

#include "engine/engine.h"

class TailManager : public engine::Component {
 public:
  std::vector<int> IdList;  // animal ids of the tail, the lead first

  void on_create() override;
  void on_destroy() override;
  // Places the tail behind the player again and re-initialises the chain.
  void RefreshTail();
  int RefreshCount() const { return refreshCount; }

 private:
  void GameOver();
  int refreshCount = 0;
};

void RegisterTailManager(engine::Registry& registry);
