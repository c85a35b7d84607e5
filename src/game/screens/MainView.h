// The level's control layer: at first only the start button; pressing it shows the other controls,
// starts play and opens the status panel. It also carries the boss-portal, pause and help buttons.
#pragma once

#include <vector>

#include "engine/engine.h"

class MainView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> StartButton;          // shown until play starts
  engine::Ref<engine::GameObject> BossButton;           // shown while the lead animal stands in a boss portal
  std::vector<engine::Ref<engine::GameObject>> OtherUI;  // every other control, hidden until play starts

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  void ShowUI();
  void Pause();
  void BossLV();
  void OpenStudy();
  void SetBossButton(bool b);

 private:
  static void BossLVCallBack(const engine::Scene& scene, engine::LoadSceneMode mode);
};

void RegisterMainView(engine::Registry& registry);
