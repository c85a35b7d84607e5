/*
 * Plays rewarded-video requests against two simulated ad networks and checks when, and how often,
 * the caller's callback is paid. A test sets how each network behaves, steps past the loading
 * second, makes a request and then steps through the video. A request goes to the placement
 * network first and to the object network's loaded ad otherwise. One pending callback waits in
 * AdsCallBack until a reward report pays and clears it, or a newer request replaces it. Behaviour
 * has to be set before the step in which an ad loads, because a later change does not revive a
 * failed load.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "../../support/game_fixture.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/ads/AdVideoView.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsNetworks.h"
#include "game/core/UIManager.h"

namespace {

using adsdk::LocalBehaviour;

// The home scene with its rewarded video service; both networks have loaded after 1 s.
class AdsManagerTest : public GameFixture {
 protected:
  // A fatal failure here keeps the test body from running, so ads() can dereference the instance
  // without a check.
  void SetUp() override {
    load("Start");
    ASSERT_NE(AdsManager::instance, nullptr);
  }
  AdsManager& ads() { return *AdsManager::instance; }
  adsdk::LocalAdDevice& device() { return AdsNetworks::Of(e).Local(); }
  void behave(LocalBehaviour placement, LocalBehaviour object) {
    device().placement().set_behaviour(placement);
    device().rewarded().set_behaviour(object);
  }
  // A callback that counts its calls under a name.
  std::function<void()> payee(const std::string& name) {
    // The name is copied into the callback, and a repeated call adds it again, so comparing the
    // whole list catches a double payment as well as a missing one.
    return [this, name] { paid.push_back(name); };
  }
  // What is on the video player: "placement rewardedVideo", "object <unit>" or "".
  std::string showing() {
    // The player has no current video when nothing is playing, which reads as an empty string.
    const auto* v = device().player().current();
    return v ? v->network + " " + v->label : "";
  }
  std::vector<std::string> paid;
};

TEST_F(AdsManagerTest, TakesItsIdentifiersFromTheBuildAndLoadsBothNetworks) {
  EXPECT_FALSE(ads().GameId.empty());
  EXPECT_FALSE(ads().adUnitId.empty());
  EXPECT_EQ(device().placement().game_id(), ads().GameId);
  ASSERT_NE(ads().rewardedAd, nullptr);
  EXPECT_EQ(ads().rewardedAd->ad_unit_id(), ads().adUnitId);
  step(1.1f);
  EXPECT_TRUE(device().placement().is_ready(AdsManager::kRewardedPlacement));
  EXPECT_TRUE(ads().rewardedAd->is_loaded());
}

TEST_F(AdsManagerTest, ThePlacementNetworkIsPreferredAndPaysOnceWhenWatched) {
  step(1.1f);
  ads().ShowrewardedAds(payee("a"));
  EXPECT_EQ(showing(), "placement rewardedVideo") << "shown although the object network's ad is loaded too";
  EXPECT_TRUE(ads().rewardedAd->is_loaded());
  // At 4.5 s the video is still unpaid; 3 s more, 7.5 s in all, takes it past its end.
  step(4.5f);
  EXPECT_TRUE(paid.empty());
  step(3);
  EXPECT_EQ(paid, (std::vector<std::string>{"a"}));
  EXPECT_EQ(ads().AdsCallBack, nullptr);
  // Paying cleared AdsCallBack, so this report finds nobody to pay.
  ads().HandleShowResult(adsdk::ShowResult::Finished);
  EXPECT_EQ(paid.size(), 1u) << "a second report for the same request pays nothing";

  ads().ShowAds(payee("b"));
  EXPECT_EQ(showing(), "placement video");
  step(7);
  EXPECT_EQ(paid, (std::vector<std::string>{"a", "b"}));
}

TEST_F(AdsManagerTest, TheObjectNetworkIsTheFallbackAndLogsItsReward) {
  behave(LocalBehaviour::NotReady, LocalBehaviour::Ready);
  step(1.1f);
  adsdk::RewardedAd* first = ads().rewardedAd.get();
  ads().ShowrewardedAds(payee("a"));
  EXPECT_EQ(showing(), "object " + ads().adUnitId);
  // The reward comes within 5.2 s of the request, while the close follows in the next 2 s. The
  // replacement ad is still loading at 7.2 s, and another 1.1 s covers its loading second.
  step(5.2f);
  EXPECT_EQ(paid, (std::vector<std::string>{"a"})) << "paid when the reward is earned, before the close";
  EXPECT_EQ(ads().LastLog, "HandleRewardedAdRewarded event received for 1 Reward");
  step(2);
  EXPECT_NE(ads().rewardedAd.get(), first) << "a fresh ad after the close";
  EXPECT_FALSE(ads().rewardedAd->is_loaded());
  step(1.1f);
  EXPECT_TRUE(ads().rewardedAd->is_loaded());
  ads().HandleUserEarnedReward(first, {1, "Reward"});
  EXPECT_EQ(paid.size(), 1u) << "a report while nothing is pending pays nothing";
}

TEST_F(AdsManagerTest, ANewerRequestReplacesThePendingOne) {
  step(1.1f);
  ads().ShowrewardedAds(payee("older"));
  step(1);
  // Overwrites the pending callback one second into the first video, so "older" can no longer be
  // paid, whichever video finishes.
  ads().ShowrewardedAds(payee("newer"));
  EXPECT_EQ(showing(), "placement rewardedVideo") << "one video per request, and one at a time";
  step(7);
  EXPECT_EQ(paid, (std::vector<std::string>{"newer"}));
}

TEST_F(AdsManagerTest, ASkippedVideoPaysNothingAndOnlyTheNextRequestIsPaidOnce) {
  behave(LocalBehaviour::Skip, LocalBehaviour::NotReady);
  step(1.1f);
  ads().ShowrewardedAds(payee("skipped"));
  step(3);
  EXPECT_TRUE(paid.empty());
  EXPECT_EQ(showing(), "");
  EXPECT_NE(ads().AdsCallBack, nullptr) << "the callback stays pending after a skip";
  behave(LocalBehaviour::Ready, LocalBehaviour::NotReady);
  step(1.1f);
  // This request replaces the callback left by the skip, which is why one finished video pays
  // "second" alone.
  ads().ShowrewardedAds(payee("second"));
  step(7);
  EXPECT_EQ(paid, (std::vector<std::string>{"second"}));
}

// The ways a request comes to nothing: no video anywhere, a failed placement, an object ad closed
// early by the viewer.
TEST_F(AdsManagerTest, NothingIsPaidWithoutAWatchedVideo) {
  // The field shown is the expected start of showing(), so "object" matches without spelling out
  // the ad unit.
  struct Case {
    const char* name;
    LocalBehaviour placement, object;
    bool viewer_closes_early;
    const char* shown;
  };
  const Case cases[] = {
      {"neither ready", LocalBehaviour::NotReady, LocalBehaviour::NotReady, false, ""},
      {"object load failed", LocalBehaviour::NotReady, LocalBehaviour::Fail, false, ""},
      {"placement fails", LocalBehaviour::Fail, LocalBehaviour::NotReady, false, ""},
      {"object skipped", LocalBehaviour::NotReady, LocalBehaviour::Skip, false, "object"},
      {"object closed early", LocalBehaviour::NotReady, LocalBehaviour::Ready, true, "object"},
      {"placement closed early", LocalBehaviour::Ready, LocalBehaviour::NotReady, true, "placement"},
  };
  // The cases share one fixture and paid is not cleared between them, so a payment in one case
  // fails the later ones too; the trace names the first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    behave(c.placement, c.object);
    // A fresh object ad under this behaviour.
    ads().CreateAndLoadRewardedAd();
    step(1.1f);
    ads().ShowrewardedAds(payee(c.name));
    EXPECT_EQ(showing().substr(0, std::string(c.shown).size()), c.shown);
    if (c.viewer_closes_early) {
      // One second in is well before the reward, so the close leaves it unearned.
      step(1);
      AdVideoView* view =
          e.find_components<AdVideoView>().empty() ? nullptr : e.find_components<AdVideoView>()[0];
      ASSERT_NE(view, nullptr) << "the video screen is up";
      view->Close();
    }
    // Longer than a whole video, so a reward that still came after an early close would be seen.
    step(8);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(showing(), "");
  }
}

TEST_F(AdsManagerTest, AFailedLoadLeavesTheFallbackOutUntilAClose) {
  behave(LocalBehaviour::NotReady, LocalBehaviour::Fail);
  step(1.1f);
  // The load has already failed by now. The 5 s that follow would be enough for a retry to
  // succeed, and created() staying at 1 shows that none was made.
  behave(LocalBehaviour::NotReady, LocalBehaviour::Ready);
  step(5);
  ads().ShowrewardedAds(payee("a"));
  EXPECT_EQ(showing(), "") << "no new ad is made after a failed load";
  EXPECT_EQ(device().rewarded().created(), 1);
}

TEST_F(AdsManagerTest, AReportFromAnotherThreadIsPaidOnTheMainThreadInTheNextFrame) {
  behave(LocalBehaviour::NotReady, LocalBehaviour::Ready);
  step(1.1f);
  // A default id stands for no thread, so it stays equal to std::thread::id() until the callback
  // runs.
  std::thread::id paid_on;
  ads().AdsCallBack = [&] { paid_on = std::this_thread::get_id(); };
  adsdk::RewardedAd& ad = *ads().rewardedAd;
  std::thread network([&] { ad.on_user_earned_reward(ad, {1, "Reward"}); });
  // Joining first means paid_on is read only after the other thread has finished with it. The
  // report itself waits for the next frame on the main thread.
  network.join();
  EXPECT_EQ(paid_on, std::thread::id()) << "not paid on the network's thread";
  e.step_frame(1.0f / 60);
  EXPECT_EQ(paid_on, std::this_thread::get_id());
  EXPECT_EQ(ads().AdsCallBack, nullptr);
}

TEST_F(AdsManagerTest, TheVideoPlaysOnWhileTheGameStandsStillBehindItsScreen) {
  // A key of a screen underneath (the home screen's jump-to-play, say).
  auto& below = e.create_object("Below");
  e.dont_destroy_on_load(below);
  auto* key = below.add<engine::ActionTrigger>();
  key->action = "Jump";
  step(1.1f);
  // Game time stands still from here, yet the video must reach its reward within the 7 s step, so
  // its clock cannot depend on the time scale.
  e.time().time_scale = 0;
  ads().ShowrewardedAds(payee("revive"));
  e.step_frame(1.0f / 60);
  ASSERT_NE(UIManager::instance, nullptr);
  engine::GameObject* screen = UIManager::instance->Find(AdVideoView::kScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(key->enabled()) << "the keys reach only the video while it is up";
  step(7);
  EXPECT_EQ(paid, (std::vector<std::string>{"revive"}));
  EXPECT_EQ(UIManager::instance->Find(AdVideoView::kScreen), nullptr) << "gone with the video";
  // The key gets its input back one frame after the video screen has gone.
  e.step_frame(1.0f / 60);
  EXPECT_TRUE(key->enabled());
}

TEST_F(AdsManagerTest, TheVideoScreensCloseButtonLeavesTheVideoUnpaid) {
  step(1.1f);
  ads().ShowrewardedAds(payee("a"));
  e.step_frame(1.0f / 60);
  engine::GameObject* screen = UIManager::instance->Find(AdVideoView::kScreen);
  ASSERT_NE(screen, nullptr);
  engine::Button* close = nullptr;
  // Looks the button up by its object's name and clicks it, so the button's own wiring is tested,
  // not just the view's Close().
  for (engine::Button* b : screen->get_all_in_children<engine::Button>())
    if (b->game_object().name() == "Close") close = b;
  ASSERT_NE(close, nullptr);
  step(2);
  close->click();
  // With the 2 s before the click this adds up to 10 s, past the point where a watched video would
  // have paid.
  step(8);
  EXPECT_TRUE(paid.empty());
}

TEST_F(AdsManagerTest, TheHomeSceneAgainKeepsTheFirstService) {
  AdsManager* first = &ads();
  step(1.1f);
  adsdk::RewardedAd* ad = ads().rewardedAd.get();
  // Loading the scene again brings a second service with it. The instance, its ad and the count of
  // created ads must all stay as they were, so the newcomer has to go before it makes an ad of its
  // own.
  load("Start");
  step(0.1f);
  EXPECT_EQ(AdsManager::instance, first);
  EXPECT_EQ(ads().rewardedAd.get(), ad);
  EXPECT_EQ(e.find_components<AdsManager>().size(), 1u);
  EXPECT_EQ(device().rewarded().created(), 1) << "the copy that went loaded nothing";
}

}  // namespace
