/*
 * Work posted to the queue from one thread is held until another calls run_pending(), which runs
 * it there in posting order and returns how many ran.
 */
#include "adsdk/main_thread_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueue, RunsOtherThreadsReportsOnlyWhenTheOwnerAsksInOrder) {
  adsdk::MainThreadQueue queue;
  std::vector<std::string> ran;
  std::vector<std::thread::id> where;
  std::thread worker([&] {
    for (const char* name : {"a", "b", "c"})
      queue.post([&, name] {
        // These vectors need no lock, since the closures run on the test's thread after the join.
        ran.push_back(name);
        where.push_back(std::this_thread::get_id());
      });
  });
  worker.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.pending(), 3u);
  EXPECT_EQ(queue.run_pending(), 3u);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  for (std::thread::id id : where) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(queue.run_pending(), 0u);
}

TEST(MainThreadQueue, AReportPostedWhileRunningWaitsForTheNextRun) {
  adsdk::MainThreadQueue queue;
  int second = 0;
  // The outer report posts the inner one while running. Draining until empty would return 2 here
  // and could loop forever on a report that reposts itself.
  queue.post([&] { queue.post([&] { ++second; }); });
  EXPECT_EQ(queue.run_pending(), 1u);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(queue.run_pending(), 1u);
  EXPECT_EQ(second, 1);
}

}  // namespace
