/*
 * ResetCd loads the time and on_frame counts it down, turning what is left into the overlay's
 * fill.
 */
#include "game/screens/ImageCD.h"

#include "engine/registry.h"
#include "engine/ui/image.h"

void ImageCD::on_create() {
  if (!image)
    if (auto* i = game_object().get<engine::Image>()) image = i->ref<engine::Image>();
}

void ImageCD::on_start() { SetFill(0); }

void ImageCD::on_frame() {
  if (NeedCD > 0) {
    NeedCD -= engine().time().delta;
    SetFill(MaxCd > 0 ? NeedCD / MaxCd : 0);
  } else if (NeedCD != 0) {
    // The last step usually overshoots: 0.01 left minus a 0.016 frame gives -0.006. CanDo tests
    // for exactly 0, so the next frame has to snap it.
    NeedCD = 0;
    SetFill(0);
  }
}

void ImageCD::ResetCd(float Max) {
  NeedCD = Max;
  MaxCd = Max;
}

void ImageCD::SetFill(float f) {
  if (engine::Image* i = image.get()) i->fill_amount = f;
}

void RegisterImageCD(engine::Registry& registry) {
  registry.add<ImageCD>("ImageCD")
      .field("image", &ImageCD::image)
      .field("NeedCD", &ImageCD::NeedCD)
      .field("MaxCd", &ImageCD::MaxCd)
      .op("ResetCd", &ImageCD::ResetCd)
      .op("CanDo", &ImageCD::CanDo);
}
