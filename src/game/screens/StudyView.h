// The tutorial card: how to play, and the chosen animal's active skill. It holds the game still
// until it is closed.
#pragma once

#include "engine/engine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class StudyView : public engine::Component {
 public:
  engine::Ref<engine::Image> SkillImage;  // the active skill's icon
  engine::Ref<engine::Text> SkillDic;     // the active skill's description

  void on_start() override;
  void Close();
};

void RegisterStudyView(engine::Registry& registry);
