/*
 * Collects functions from several threads under a mutex and runs them in batches on the caller's
 * thread.
 */
#include "adsdk/main_thread_queue.h"

#include <utility>

namespace adsdk {

void MainThreadQueue::post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(fn));
}

std::size_t MainThreadQueue::run_pending() {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taking the batch out lets the functions run without the lock, so they may call post()
    // themselves.
    now.swap(queue_);
  }
  for (auto& fn : now)
    if (fn) fn();
  return now.size();
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

}  // namespace adsdk
