/*
 * Shows the local player's current video: a countdown or earned text, a progress bar and a running
 * figure, all recomputed each frame from the player's state. While the view exists, action
 * triggers outside it are switched off, and its destruction switches them back on. Closing is
 * passed to the player.
 */
#include "game/ads/AdVideoView.h"

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/AdsNetworks.h"
#include "game/screens/LanguageManager.h"

void AdVideoView::on_start() {
  if (engine::UIRect* r = Runner.get()) runner_base_y_ = r->offset.y;
  for (engine::ActionTrigger* t : engine().find_components<engine::ActionTrigger>()) {
    // Triggers already disabled are left out of the list, so on_destroy does not enable one that
    // was off before.
    if (!t->enabled() || t->game_object().get_in_parent<AdVideoView>() == this) continue;
    t->set_enabled(false);
    silenced_.push_back(t->ref<engine::ActionTrigger>());
  }
  Refresh();
}

void AdVideoView::on_destroy() {
  // A trigger destroyed in the meantime yields null here and is skipped.
  for (const engine::Ref<engine::ActionTrigger>& t : silenced_)
    if (engine::ActionTrigger* trigger = t.get()) trigger->set_enabled(true);
  silenced_.clear();
}

void AdVideoView::on_frame() { Refresh(); }

void AdVideoView::Close() { AdsNetworks::Of(engine()).Local().player().close(); }

void AdVideoView::Refresh() {
  adsdk::LocalVideoPlayer& player = AdsNetworks::Of(engine()).Local().player();
  const adsdk::LocalVideoPlayer::Video* video = player.current();
  // Without a current video the widgets keep what they last showed.
  if (!video) return;
  if (engine::Text* t = Countdown.get()) {
    // With 3.0005 seconds left the count is ceil(2.9995) = 3, not 4.
    if (video->complete) {
      t->text = LanguageManager::GetText(EarnedTextId);
    } else {
      // Whole seconds still to go; a clock a hair past a second does not show the next one up.
      t->text = LanguageManager::GetText(CountdownTextId) + " " +
                std::to_string(int(std::ceil(player.seconds_left() - 1e-3f)));
    }
  }
  // A video of zero length shows a full bar instead of dividing by zero.
  if (engine::Image* p = Progress.get())
    p->set_fill_amount(video->length > 0 ? video->elapsed / video->length : 1);
  // `lap` runs from 0 to 2, out and back. With 4-second laps at 5 seconds, lap = 1.25 and along =
  // 0.75: the runner is a quarter of RunnerTravel right of centre, mirrored for the way back.
  if (engine::UIRect* r = Runner.get(); r && RunnerLapSeconds > 0) {
    // Runs to and fro across the picture, hopping, on the video's own clock.
    const float lap = std::fmod(video->elapsed / RunnerLapSeconds, 2.0f);
    const float along = lap < 1 ? lap : 2 - lap;
    r->offset.x = (along - 0.5f) * RunnerTravel;
    r->offset.y = runner_base_y_ + std::fabs(std::sin(video->elapsed * 6.0f)) * RunnerHop;
    r->game_object().transform().set_local_scale({lap < 1 ? 1.0f : -1.0f, 1, 1});
  }
}

void RegisterAdVideoView(engine::Registry& registry) {
  registry.add<AdVideoView>("AdVideoView")
      .field("Countdown", &AdVideoView::Countdown)
      .field("Progress", &AdVideoView::Progress)
      .field("Runner", &AdVideoView::Runner)
      .field("CountdownTextId", &AdVideoView::CountdownTextId)
      .field("EarnedTextId", &AdVideoView::EarnedTextId)
      .field("RunnerTravel", &AdVideoView::RunnerTravel, 0, 10000)
      .field("RunnerLapSeconds", &AdVideoView::RunnerLapSeconds, 0.05, 600)
      .field("RunnerHop", &AdVideoView::RunnerHop, 0, 1000)
      .op("Close", &AdVideoView::Close);
}
