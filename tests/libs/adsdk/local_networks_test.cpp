/*
 * The tests drive a simulated ad device through time by hand: a Device supplies round timings, and
 * run() moves its clock in fixed frames. Placement ads and rewarded ads both play their videos on
 * the one player of the device. The usual order is to initialise or create, run 1 s to load, show,
 * then run 6 s for the video and its end card. Callbacks append to vectors that are compared
 * whole, so a missing, repeated or misplaced report fails a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "adsdk/local_ad_device.h"

namespace {

using adsdk::LocalBehaviour;
using adsdk::ShowResult;

// A device with round timings: loads take 1 s, videos 5 s, a skipping viewer leaves at 1.5 s and the
// end card stays 1 s.
struct Device {
  // Runs in the initialiser of `device`, while the struct is still being built, so it must not
  // read any member.
  adsdk::LocalTimings timings() {
    adsdk::LocalTimings t;
    t.load_seconds = 1;
    t.video_seconds = 5;
    t.skip_after_seconds = 1.5f;
    t.end_card_seconds = 1;
    return t;
  }
  adsdk::LocalAdDevice device{{"rewardedVideo", "video"}, {10, "coins"}, timings()};
  // Runs the clock in frames of 1/8 s, which add up exactly.
  void run(float seconds) {
    // Adding a half rounds to the nearest frame count: run(0.5f) gives 4 frames and run(5.5f)
    // gives 44.
    for (int i = 0, n = int(seconds * 8 + 0.5f); i < n; ++i) device.advance(0.125f);
  }
};

TEST(LocalVideoPlayer, EndsWatchedOrLeftAndToldOnce) {
  adsdk::LocalVideoPlayer player;
  std::vector<std::string> told;
  // Returns whether the player took the video. A negative leave_at means the viewer stays to the
  // end.
  auto play = [&](float leave_at) {
    adsdk::LocalVideoPlayer::Video v;
    v.length = 2;
    v.end_card = 1;
    v.leave_at = leave_at;
    return player.play(
        v, [&] { told.push_back("complete"); },
        [&](bool complete) { told.push_back(complete ? "closed watched" : "closed early"); });
  };
  ASSERT_TRUE(play(-1));
  // The refused call must leave the running video alone and add no callbacks, which the exact
  // lists below confirm.
  EXPECT_FALSE(play(-1)) << "one video at a time";
  // 1.5 s of the 2 s video leaves 0.5 s. "complete" comes at 2 s, and the end card holds back the
  // closing report until 3 s.
  player.advance(1.5f);
  EXPECT_FLOAT_EQ(player.seconds_left(), 0.5f);
  player.advance(0.5f);
  EXPECT_EQ(told, (std::vector<std::string>{"complete"}));
  EXPECT_TRUE(player.playing()) << "the end card is up";
  player.advance(1);
  EXPECT_EQ(told, (std::vector<std::string>{"complete", "closed watched"}));
  EXPECT_FALSE(player.playing());

  told.clear();
  ASSERT_TRUE(play(-1));
  // At 1 s the video is unfinished, so closing reports no "complete". The second close and the
  // later time must add nothing.
  player.advance(1);
  player.close();
  player.close();
  player.advance(5);
  EXPECT_EQ(told, (std::vector<std::string>{"closed early"}));

  told.clear();
  ASSERT_TRUE(play(0.5f));
  player.advance(0.6f);
  EXPECT_EQ(told, (std::vector<std::string>{"closed early"})) << "the viewer who skips leaves by himself";
}

TEST(LocalPlacementAds, ReadyOnlyOnceInitialisedAndLoaded) {
  Device d;
  auto& p = d.device.placement();
  EXPECT_FALSE(p.is_ready("rewardedVideo"));
  // Twice the load time, so a load that had started too early would show.
  d.run(2);
  EXPECT_FALSE(p.is_ready("rewardedVideo")) << "nothing loads before initialisation";
  p.initialize("game-1");
  d.run(0.5f);
  EXPECT_FALSE(p.is_ready("rewardedVideo"));
  d.run(0.5f);
  EXPECT_TRUE(p.is_ready("rewardedVideo"));
  EXPECT_TRUE(p.is_ready("video"));
  EXPECT_FALSE(p.is_ready("banner")) << "not one of its placements";
  // The behaviour hides a loaded video without discarding it: switching back makes it ready with
  // no time passing.
  p.set_behaviour(LocalBehaviour::NotReady);
  EXPECT_FALSE(p.is_ready("video"));
  p.set_behaviour(LocalBehaviour::Ready);
  EXPECT_TRUE(p.is_ready("video"));

  Device unknown;
  // An empty game id is refused, and three load times later there is still nothing to show.
  unknown.device.placement().initialize("");
  unknown.run(3);
  EXPECT_FALSE(unknown.device.placement().is_initialized());
  EXPECT_FALSE(unknown.device.placement().is_ready("video")) << "a game the network does not know";
}

// Each behaviour of the placement network, with or without the viewer pressing close early.
TEST(LocalPlacementAds, ReportsEachOutcomeOnceWhenTheVideoGoes) {
  struct Case {
    LocalBehaviour behaviour;
    float close_after;  // seconds into the video the viewer presses close; -1: never
    std::vector<ShowResult> results;
    bool video_shown;
  };
  const Case cases[] = {
      {LocalBehaviour::Ready, -1, {ShowResult::Finished}, true},
      {LocalBehaviour::Ready, 2, {ShowResult::Skipped}, true},
      {LocalBehaviour::Ready, 5.5f, {ShowResult::Finished}, true},  // closed on the end card
      {LocalBehaviour::Skip, -1, {ShowResult::Skipped}, true},
      {LocalBehaviour::Fail, -1, {ShowResult::Failed}, false},
      {LocalBehaviour::NotReady, -1, {ShowResult::Failed}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(adsdk::to_string(c.behaviour)) + " close after " +
                 std::to_string(c.close_after));
    Device d;
    auto& p = d.device.placement();
    p.initialize("game-1");
    // The load finishes before the behaviour changes, so even the Fail and NotReady cases start
    // from a loaded video and test the showing alone.
    d.run(1);
    p.set_behaviour(c.behaviour);
    std::vector<ShowResult> results;
    adsdk::ShowOptions options;
    options.resultCallback = [&](ShowResult r) { results.push_back(r); };
    p.show("rewardedVideo", options);
    // Checked before the clock moves: show() starts the video at once or not at all.
    EXPECT_EQ(d.device.player().playing(), c.video_shown);
    EXPECT_FALSE(p.is_ready("rewardedVideo")) << "it is up, or fetching its next video";
    // Closing at 2 s falls inside the 5 s video and counts as skipped; 5.5 s falls on the end
    // card, when the video has already been watched.
    if (c.close_after >= 0) {
      d.run(c.close_after);
      d.device.player().close();
    }
    // Longer than the 6 s of video and end card, so a second report after an early close would be
    // caught too.
    d.run(8);
    EXPECT_EQ(results, c.results);
    EXPECT_FALSE(d.device.player().playing());
  }
}

TEST(LocalPlacementAds, APlacementLoadsItsNextVideoAfterAShowing) {
  Device d;
  auto& p = d.device.placement();
  p.initialize("game-1");
  d.run(1);
  p.show("video", {});
  // The next load begins when the end card closes at 6 s, so the placement is ready again at 7 s.
  d.run(6);  // the video and its end card
  EXPECT_FALSE(p.is_ready("video"));
  EXPECT_TRUE(p.is_ready("rewardedVideo")) << "each placement has its own video";
  d.run(1);
  EXPECT_TRUE(p.is_ready("video"));
}

// What a rewarded ad object notified, and on which thread.
struct Ear {
  // Both vectors grow together in note(), one thread id for each message. The callbacks hold
  // `this`, so an Ear must stay in place and outlive the ad; the tests declare it first for that
  // reason.
  std::vector<std::string> heard;
  std::vector<std::thread::id> threads;
  void listen(adsdk::RewardedAd& ad) {
    ad.on_ad_loaded = [this](adsdk::RewardedAd&) { note("loaded"); };
    ad.on_ad_failed_to_load = [this](adsdk::RewardedAd&, const adsdk::AdError& e) {
      note("failed: " + e.message);
    };
    ad.on_user_earned_reward = [this](adsdk::RewardedAd&, const adsdk::Reward& r) {
      // The cast drops the decimals that to_string would print, giving "earned 10 coins".
      note("earned " + std::to_string(int(r.amount)) + " " + r.type);
    };
    ad.on_ad_closed = [this](adsdk::RewardedAd&, const adsdk::AdClosedArgs&) { note("closed"); };
  }
  void note(std::string what) {
    heard.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  }
};

TEST(LocalRewardedAds, LoadsShowsAndNotifiesFromItsOwnThread) {
  Device d;
  Ear ear;
  std::unique_ptr<adsdk::RewardedAd> ad = d.device.rewarded().create("unit-1");
  EXPECT_EQ(ad->ad_unit_id(), "unit-1");
  ear.listen(*ad);
  // Showing too early is also silent: the list checked later starts with "loaded".
  ad->show();
  EXPECT_FALSE(d.device.player().playing()) << "not loaded: nothing to show";
  ad->load({});
  d.run(0.5f);
  EXPECT_FALSE(ad->is_loaded());
  d.run(0.5f);
  EXPECT_TRUE(ad->is_loaded());
  ad->show();
  EXPECT_TRUE(d.device.player().playing());
  d.run(5);
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"loaded", "earned 10 coins"}))
      << "paid at the end, before the close";
  d.run(1);
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"loaded", "earned 10 coins", "closed"}));
  EXPECT_FALSE(ad->is_loaded()) << "one object serves one showing";
  ad->show();
  EXPECT_FALSE(d.device.player().playing());
  // The thread check applies only when the device reports from its own thread; otherwise callbacks
  // run on the thread that advances the clock.
  if (d.device.rewarded().report_thread()) {
    for (std::thread::id id : ear.threads) EXPECT_NE(id, std::this_thread::get_id());
  }
}

TEST(LocalRewardedAds, LoadFailureAndNoFillAndASkippingViewer) {
  {
    Device d;
    d.device.rewarded().set_behaviour(LocalBehaviour::Fail);
    Ear ear;
    auto ad = d.device.rewarded().create("unit-1");
    ear.listen(*ad);
    ad->load({});
    d.run(3);
    EXPECT_FALSE(ad->is_loaded());
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"failed: no fill"}));
    // Neither the changed behaviour nor a second load() revives the ad, and no further message is
    // expected of it.
    d.device.rewarded().set_behaviour(LocalBehaviour::Ready);
    ad->load({});
    d.run(3);
    EXPECT_FALSE(ad->is_loaded()) << "a failed ad stays failed: only a fresh one loads";
  }
  {
    Device d;
    // Unlike Fail, NotReady leaves the load pending: after 10 s the ad has reported neither
    // success nor failure.
    d.device.rewarded().set_behaviour(LocalBehaviour::NotReady);
    Ear ear;
    auto ad = d.device.rewarded().create("unit-1");
    ear.listen(*ad);
    ad->load({});
    d.run(10);
    EXPECT_FALSE(ad->is_loaded());
    EXPECT_TRUE(ear.heard.empty()) << "waiting for a fill";
    d.device.rewarded().set_behaviour(LocalBehaviour::Ready);
    // The load time passed long ago, so one frame after the fill appears is enough.
    d.run(0.125f);
    EXPECT_TRUE(ad->is_loaded());
  }
  {
    Device d;
    // With the report thread off, callbacks must arrive on the test's own thread, as the ids below
    // confirm.
    d.device.rewarded().set_report_thread(false);
    d.device.rewarded().set_behaviour(LocalBehaviour::Skip);
    Ear ear;
    auto ad = d.device.rewarded().create("unit-1");
    ear.listen(*ad);
    ad->load({});
    d.run(1);
    ad->show();
    d.run(8);
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"loaded", "closed"})) << "left early: no reward";
    for (std::thread::id id : ear.threads) EXPECT_EQ(id, std::this_thread::get_id());
  }
}

TEST(LocalRewardedAds, AnAdGoneDuringItsVideoHearsNothingAndTheVideoStillCloses) {
  Device d;
  Ear ear;
  auto ad = d.device.rewarded().create("unit-1");
  ear.listen(*ad);
  ad->load({});
  d.run(1);
  ad->show();
  // The ear outlives the ad, so a notification sent after the reset would appear as an extra
  // entry. The player must finish without its ad.
  ad.reset();
  d.run(8);
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"loaded"}));
  EXPECT_FALSE(d.device.player().playing());
  EXPECT_EQ(d.device.rewarded().newest_state(), "none");
}

}  // namespace
