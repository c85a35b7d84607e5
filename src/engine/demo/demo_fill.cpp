/*
 * Drives an Image's fill from elapsed game time, wrapped at the period.
 */
#include <cmath>

#include "engine/demo/demo.h"
#include "engine/engine.h"

namespace engine {

void DemoFill::on_start() {
  if (!image) {
    if (auto* i = game_object().get<Image>()) image = i->ref<Image>();
  }
  if (Image* i = image.get()) i->set_fill_amount(0);
}

void DemoFill::on_frame() {
  Image* i = image.get();
  if (!i || period <= 0) return;
  // The remainder carries over: with period 4, 3.9 + 0.2 becomes 0.1, a fill of 0.025.
  elapsed_ = std::fmod(elapsed_ + engine().time().delta, double(period));
  i->set_fill_amount(float(elapsed_ / period));
}

}  // namespace engine
