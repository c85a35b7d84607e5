// The status panel of a level: the lead animal's health with a trailing bar and its numbers, the
// experience bar with the current and next level, and the boss's health once a boss is hit.
#pragma once

#include "engine/engine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class InformationView : public engine::Component {
 public:
  engine::Ref<engine::Image> BloodBar;      // health, fraction of full
  engine::Ref<engine::Image> SlowBloodBar;  // trails BloodBar and catches up in steps
  engine::Ref<engine::Image> ExpBar;        // progress to the next level
  engine::Ref<engine::Image> BossBar;       // boss health; shown on the first boss hit
  engine::Ref<engine::Text> BloodText;      // "health/full"
  int SlowBarNeedNum = 10;                  // steps left in the trailing bar's catch-up
  bool NeedSlow = false;                    // the trailing bar has to catch up
  engine::Ref<engine::Text> StartLV;        // "StartLevel" under ExpBar: the current level
  engine::Ref<engine::Text> EndLV;          // "EndLevel" under ExpBar: the next level

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  void ChangeBlood();
  void ExpChange();
  void BossBloodChange(float f);
  void ChangeSlowBar();
  void SetBloodBar(float fill);
};

void RegisterInformationView(engine::Registry& registry);
