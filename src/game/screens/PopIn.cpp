#include "game/screens/PopIn.h"

#include <algorithm>

#include "engine/registry.h"

void PopIn::on_start() {
  elapsed_ = 0;
  done_ = Seconds <= 0;
  Apply();
}

void PopIn::on_frame() {
  if (done_) return;
  elapsed_ += engine().time().unscaled_delta;
  done_ = elapsed_ >= Seconds;
  Apply();
}

void PopIn::Apply() {
  float t = done_ ? 1 : std::clamp(elapsed_ / Seconds, 0.0f, 1.0f);
  // Eases out with a touch of overshoot, the way a card lands on a table.
  float k = 1 + 2.2f * (t - 1) * (t - 1) * (t - 1) + 1.2f * (t - 1) * (t - 1);
  float s = From + (1 - From) * (done_ ? 1 : k);
  game_object().transform().set_local_scale({s, s, 1});
}

void RegisterPopIn(engine::Registry& registry) {
  registry.add<PopIn>("PopIn").field("Seconds", &PopIn::Seconds).field("From", &PopIn::From);
}
