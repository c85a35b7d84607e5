/*
 * Holds a cover over scene changes in two phases. While NeedShow is set the bar is pinned to its
 * first step; a finished load clears the flag through CallBack, and on_frame then lets the bar
 * climb and lowers the cover once it is full. The bar's own value is the only record of the climb.
 */
#include "game/screens/LoadingView.h"

#include "engine/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

namespace {
const char* const kLoaded = "LoadingView.CallBack";
// The bar counts as full from here on.
constexpr float kFull = 0.99f;

void Cover(const engine::Ref<engine::Image>& image, bool on) {
  if (engine::Image* i = image.get()) i->game_object().set_active(on);
}
}  // namespace

void LoadingView::on_create() {
  // The object has to survive the scene change it covers, or it would be gone before the load
  // reports back.
  engine().dont_destroy_on_load(game_object());
  EventManager::AddEvent(Events::ShowLoading, this, &LoadingView::ShowLoad);
  engine().add_scene_loaded(this, kLoaded, [this](const engine::Scene&, engine::LoadSceneMode) { CallBack(); });
}

void LoadingView::on_start() {
  if (engine::Slider* s = Loadslider.get()) s->set_value_without_notify(0);
  Cover(BgImage, false);
}

void LoadingView::on_destroy() {
  EventManager::RemoveEvent(Events::ShowLoading, this, &LoadingView::ShowLoad);
  engine().remove_scene_loaded(this, kLoaded);
}

void LoadingView::on_frame() {
  engine::Slider* bar = Loadslider.get();
  float value = bar ? bar->value : 0;
  if (NeedShow) {
    // Repeated each frame so that the climb can't begin before the load has finished.
    Rise();
    return;
  } else if (value >= kFull) {
    Cover(BgImage, false);
    return;
  } else {
    // The step is per frame, not per second: from 0.003 to 0.99 takes about 329 frames, roughly
    // 5.5 s at 60 frames a second.
    value += Speed;
  }
  if (bar) bar->set_value_without_notify(value);
}

void LoadingView::Rise() {
  Cover(BgImage, true);
  if (engine::Slider* bar = Loadslider.get()) bar->set_value_without_notify(Speed);
}

void LoadingView::ShowLoad(bool b) {
  NeedShow = b;
  // The cover goes up with the signal: the engine may finish a load before this frame's update,
  // and the cover must still stand for its whole climb afterwards.
  if (b) Rise();
}

// Only clears the flag; the cover stays up until on_frame has filled the bar.
void LoadingView::CallBack() { NeedShow = false; }

void RegisterLoadingView(engine::Registry& registry) {
  registry.add<LoadingView>("LoadingView")
      .field("Loadslider", &LoadingView::Loadslider)
      .field("BgImage", &LoadingView::BgImage)
      .field("NeedShow", &LoadingView::NeedShow)
      .field("Speed", &LoadingView::Speed)
      .op("ShowLoad", &LoadingView::ShowLoad)
      .op("CallBack", &LoadingView::CallBack);
}
