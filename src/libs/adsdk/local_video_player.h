#pragma once

// The full-screen video player that the local networks play their videos on, one video at a time.
// It only keeps the video's clock and its end; the game draws it (the countdown, the close button)
// from what it reports here, and passes the viewer's close button back through close().

#include <functional>
#include <string>

namespace adsdk {

class LocalVideoPlayer {
 public:
  struct Video {
    std::string network;    // which network plays it, for the screen and the console
    std::string label;      // the placement or ad unit
    float length = 0;       // seconds
    float elapsed = 0;      // seconds played
    bool complete = false;  // played to the end
    float leave_at = -1;    // a viewer who skips leaves at this many seconds; -1: does not
    float end_card = 0;     // seconds the end card stays up after the end
  };
  // Told once when the video has played to the end (the end card is up then).
  using CompleteFn = std::function<void()>;
  // Told once when the video goes away: after its end card, or when the viewer closed it; `complete`
  // says whether it had played to the end.
  using CloseFn = std::function<void(bool complete)>;

  // Starts `video` (its clock from 0); false, and nothing is told, when one is playing already.
  bool play(Video video, CompleteFn on_complete, CloseFn on_close);
  bool playing() const { return playing_; }
  // The video playing, or nullptr.
  const Video* current() const { return playing_ ? &video_ : nullptr; }
  // Seconds until the end (0 once complete); 0 when nothing plays.
  float seconds_left() const;
  // Runs the clock by `seconds`: the end, a skipping viewer's leaving and the end card's closing.
  void advance(float seconds);
  // The viewer's close button: before the end the video is left unfinished.
  void close();

 private:
  void finish_close();
  bool playing_ = false;
  Video video_;
  float since_end_ = 0;
  CompleteFn on_complete_;
  CloseFn on_close_;
};

}  // namespace adsdk
