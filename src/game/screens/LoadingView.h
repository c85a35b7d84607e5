// The loading cover: up from the level change's signal until the next scene has loaded, then for
// as long as its bar takes to fill. It lives once for the whole run of the application.
#pragma once

#include "engine/engine.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

class LoadingView : public engine::Component {
 public:
  engine::Ref<engine::Slider> Loadslider;  // the progress bar, 0 to 1
  engine::Ref<engine::Image> BgImage;      // the cover: the screen shows exactly while it is shown
  bool NeedShow = false;                   // from the signal until the next scene has loaded
  float Speed = 0.003f;                    // progress added per frame

  void on_create() override;
  void on_start() override;
  void on_frame() override;
  void on_destroy() override;

  void ShowLoad(bool b);
  // Every completed scene load.
  void CallBack();

 private:
  // Shows the cover with the bar at its first step.
  void Rise();
};

void RegisterLoadingView(engine::Registry& registry);
