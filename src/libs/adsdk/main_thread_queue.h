#pragma once

// Reports handed over from whatever thread an ad network calls on to the thread that owns the
// game's state. Any thread may post; the owning thread runs what was posted, in order, when it
// chooses to (once a frame).

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace adsdk {

class MainThreadQueue {
 public:
  // Queues `fn` to run on the owning thread. Safe from any thread.
  void post(std::function<void()> fn);
  // Runs, in the order they were posted, the reports that were waiting when it was called; a report
  // posted meanwhile (also by one of them) waits for the next call. Returns how many ran.
  std::size_t run_pending();
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace adsdk
