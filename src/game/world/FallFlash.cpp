/*
 * Answers the FallOut event by raising an image's alpha to a peak and playing a clip, then lowers
 * the alpha in a straight line frame by frame. The event handler only starts the countdown; the
 * frame callback spends it.
 */
#include "game/world/FallFlash.h"

#include <algorithm>

#include "engine/registry.h"
#include "engine/ui/image.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/player/PlayerManager.h"
#include "game/world/SoundManager.h"

void FallFlash::on_create() {
  if (!image)
    if (auto* i = game_object().get<engine::Image>()) image = i->ref<engine::Image>();
  EventManager::AddEvent(Events::FallOut, this, &FallFlash::FallOut);
}

void FallFlash::on_start() { SetAlpha(0); }

void FallFlash::on_destroy() { EventManager::RemoveEvent(Events::FallOut, this, &FallFlash::FallOut); }

void FallFlash::FallOut() {
  // Another fall during a fade starts the countdown again at full length.
  left_ = Seconds;
  SetAlpha(Peak);
  if (SoundManager::instance && PlayerManager::instance && !Sound.empty())
    SoundManager::instance->PlayAudioEffect(PlayerManager::instance->GetMainPlayer(), Sound);
}

void FallFlash::on_frame() {
  if (left_ <= 0) return;
  // Clamped at zero so that the last step writes alpha 0 exactly. With Peak 0.85 and Seconds 0.6,
  // 0.3 seconds left gives 0.425.
  left_ = std::max(0.0f, left_ - engine().time().delta);
  SetAlpha(Seconds > 0 ? Peak * left_ / Seconds : 0);
}

void FallFlash::SetAlpha(float a) {
  if (engine::Image* i = image.get()) i->color.a = a;
}

void RegisterFallFlash(engine::Registry& registry) {
  registry.add<FallFlash>("FallFlash")
      .field("image", &FallFlash::image)
      .field("Peak", &FallFlash::Peak)
      .field("Seconds", &FallFlash::Seconds)
      .field("Sound", &FallFlash::Sound);
}
