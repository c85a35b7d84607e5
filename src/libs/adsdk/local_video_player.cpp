/*
 * Runs one video at a time through playing, end card and gone. play() stores the callbacks,
 * advance() moves the clock, and every ending passes through finish_close().
 */
#include "adsdk/local_video_player.h"

#include <algorithm>
#include <utility>

namespace adsdk {

bool LocalVideoPlayer::play(Video video, CompleteFn on_complete, CloseFn on_close) {
  if (playing_) return false;
  video_ = std::move(video);
  video_.elapsed = 0;
  video_.complete = false;
  since_end_ = 0;
  on_complete_ = std::move(on_complete);
  on_close_ = std::move(on_close);
  playing_ = true;
  return true;
}

float LocalVideoPlayer::seconds_left() const {
  if (!playing_ || video_.complete) return 0;
  return std::max(0.0f, video_.length - video_.elapsed);
}

void LocalVideoPlayer::advance(float seconds) {
  if (!playing_ || !(seconds > 0)) return;
  if (video_.complete) {
    since_end_ += seconds;
    if (since_end_ >= video_.end_card) finish_close();
    return;
  }
  video_.elapsed += seconds;
  // With a length of 5 and leave_at 1.5, frames of 1 second reach 2, which is set back to 1.5 and
  // closed unfinished. A leave_at at or past the length counts as watching to the end.
  if (video_.leave_at >= 0 && video_.elapsed >= video_.leave_at && video_.leave_at < video_.length) {
    video_.elapsed = video_.leave_at;
    finish_close();
    return;
  }
  if (video_.elapsed >= video_.length) {
    video_.elapsed = video_.length;
    video_.complete = true;
    // Time beyond the end is dropped, so the end card gets its full duration.
    since_end_ = 0;
    // Told before the end card may close, so a payment always comes before the close.
    if (CompleteFn told = std::move(on_complete_)) told();
    if (playing_ && video_.end_card <= 0) finish_close();
  }
}

void LocalVideoPlayer::close() {
  if (playing_) finish_close();
}

void LocalVideoPlayer::finish_close() {
  // Cleared first: whoever is told may start the next video at once.
  playing_ = false;
  // Read before the callback, since a play() from inside it resets video_.
  const bool complete = video_.complete;
  on_complete_ = nullptr;
  // Moved out first, so a new video's callback can be stored while this one runs.
  CloseFn told = std::move(on_close_);
  on_close_ = nullptr;
  if (told) told(complete);
}

}  // namespace adsdk
