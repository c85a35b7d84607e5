/*
 * Plays the life of rewarded ads against a shared Core. create() hands out an ad that lists itself
 * there, load() starts its countdown, and the network's advance() runs it until settle_load()
 * decides the outcome. show() passes a video to the player, whose callbacks come back as earned()
 * and closed(). The handlers are called through Core::deliver(), on a separate thread or directly.
 */
#include "adsdk/local_rewarded_ads.h"

#include <algorithm>
#include <utility>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>
#define ADSDK_HAS_THREADS 1
#else
#define ADSDK_HAS_THREADS 0
#endif

namespace adsdk {

namespace {

// An ad moves from New to Loading, then to Failed or to Loaded, Showing and Closed. No step leads
// back, so an object loads and shows at most once.
enum class State { New, Loading, Loaded, Failed, Showing, Closed };

const char* state_name(State s) {
  switch (s) {
    case State::New:
      return "new";
    case State::Loading:
      return "loading";
    case State::Loaded:
      return "loaded";
    case State::Failed:
      return "failed";
    case State::Showing:
      return "showing";
    case State::Closed:
      return "closed";
  }
  return "new";
}

}  // namespace

class LocalRewardedAd;

// What the network and its ads share; the ads keep it alive, so either may go first.
struct LocalRewardedAds::Core {
  LocalVideoPlayer* player = nullptr;
  const LocalTimings* timings = nullptr;
  Reward reward;
  LocalBehaviour behaviour = LocalBehaviour::Ready;
  bool report_thread = ADSDK_HAS_THREADS != 0;
  // Cleared when the network goes; load() and show() then do nothing, so an ad that outlives it no
  // longer reaches for the player or the timings.
  bool network_alive = true;
  // Plain pointers without ownership: each ad adds itself when made and removes itself when
  // destroyed.
  std::vector<LocalRewardedAd*> ads;  // live ads, oldest first
  int created = 0;
  int failed_loads = 0;

  // Runs a notification the way the network delivers it.
  template <class F>
  void deliver(F&& fn) {
#if ADSDK_HAS_THREADS
    if (report_thread) {
      std::thread t(std::forward<F>(fn));
      // The caller waits here, so handlers do not overlap with it. A handler that waits for the
      // calling thread, or for a lock that thread holds, would never return.
      t.join();
      return;
    }
#endif
    fn();
  }
};

class LocalRewardedAd : public RewardedAd {
 public:
  LocalRewardedAd(std::shared_ptr<LocalRewardedAds::Core> core, std::string unit)
      : core_(std::move(core)), unit_(std::move(unit)), token_(std::make_shared<LocalRewardedAd*>(this)) {
    core_->ads.push_back(this);
    ++core_->created;
  }
  ~LocalRewardedAd() override {
    *token_ = nullptr;  // a video still on the player no longer reaches this ad
    auto& ads = core_->ads;
    ads.erase(std::remove(ads.begin(), ads.end(), this), ads.end());
  }

  void load(const AdRequest&) override {
    if (state_ != State::New || !core_->network_alive) return;
    state_ = State::Loading;
    load_left_ = core_->timings->load_seconds;
    // With a load time of 0 the outcome is settled at once, and the handler runs before load()
    // returns.
    if (load_left_ <= 0) settle_load();
  }
  bool is_loaded() const override { return state_ == State::Loaded; }
  void show() override {
    // Checking the player here matters: play() would refuse a second video, and the ad would be
    // left in Showing with no callback to close it.
    if (state_ != State::Loaded || !core_->network_alive || core_->player->playing()) return;
    LocalVideoPlayer::Video video;
    video.network = "object";
    video.label = unit_;
    video.length = core_->timings->video_seconds;
    video.end_card = core_->timings->end_card_seconds;
    if (core_->behaviour == LocalBehaviour::Skip) video.leave_at = core_->timings->skip_after_seconds;
    // The callbacks hold this shared cell and not the ad, so an ad destroyed during its video is
    // found as nullptr.
    std::shared_ptr<LocalRewardedAd*> token = token_;
    state_ = State::Showing;
    core_->player->play(
        std::move(video),
        [token] {
          if (LocalRewardedAd* self = *token) self->earned();
        },
        [token](bool) {
          if (LocalRewardedAd* self = *token) self->closed();
        });
  }
  const std::string& ad_unit_id() const override { return unit_; }

  void advance(float seconds) {
    if (state_ != State::Loading) return;
    load_left_ -= seconds;
    if (load_left_ <= 0) settle_load();
  }
  State state() const { return state_; }

 private:
  void settle_load() {
    // Held at 0 while there is no fill, so the next advance() comes here again and a changed
    // behaviour takes effect then.
    load_left_ = 0;
    if (core_->behaviour == LocalBehaviour::NotReady) return;  // no fill yet: keeps waiting
    if (core_->behaviour == LocalBehaviour::Fail) {
      state_ = State::Failed;
      ++core_->failed_loads;
      core_->deliver([this] {
        if (on_ad_failed_to_load) on_ad_failed_to_load(*this, AdError{"no fill"});
      });
      return;
    }
    // Set before the handler is told, so is_loaded() is already true inside it and the handler may
    // call show().
    state_ = State::Loaded;
    core_->deliver([this] {
      if (on_ad_loaded) on_ad_loaded(*this);
    });
  }
  void earned() {
    const Reward reward = core_->reward;
    // Holding the local reward by reference works because deliver() returns only after the handler
    // has run.
    core_->deliver([this, &reward] {
      if (on_user_earned_reward) on_user_earned_reward(*this, reward);
    });
  }
  // Runs for watched and abandoned videos alike; only an earlier earned() tells the two apart.
  void closed() {
    state_ = State::Closed;
    core_->deliver([this] {
      if (on_ad_closed) on_ad_closed(*this, AdClosedArgs{});
    });
  }

  std::shared_ptr<LocalRewardedAds::Core> core_;
  std::string unit_;
  std::shared_ptr<LocalRewardedAd*> token_;
  State state_ = State::New;
  float load_left_ = 0;
};

LocalRewardedAds::LocalRewardedAds(LocalVideoPlayer& player, const LocalTimings& timings, Reward reward)
    : core_(std::make_shared<Core>()) {
  core_->player = &player;
  // Kept as a pointer, so changed timings apply from the next load or showing; a countdown already
  // running keeps its length.
  core_->timings = &timings;
  core_->reward = std::move(reward);
}

LocalRewardedAds::~LocalRewardedAds() { core_->network_alive = false; }

std::unique_ptr<RewardedAd> LocalRewardedAds::create(const std::string& ad_unit_id) {
  return std::make_unique<LocalRewardedAd>(core_, ad_unit_id);
}

void LocalRewardedAds::set_behaviour(LocalBehaviour behaviour) { core_->behaviour = behaviour; }
LocalBehaviour LocalRewardedAds::behaviour() const { return core_->behaviour; }

// Asking for a thread in a build without them leaves this false.
void LocalRewardedAds::set_report_thread(bool on) { core_->report_thread = on && ADSDK_HAS_THREADS; }
bool LocalRewardedAds::report_thread() const { return core_->report_thread; }

void LocalRewardedAds::advance(float seconds) {
  // Written this way round so that NaN is refused along with zero and negative times.
  if (!(seconds > 0)) return;
  // A handler may create or destroy ads: walk a copy, and skip the ones that went.
  std::vector<LocalRewardedAd*> ads = core_->ads;
  // Ads created by a handler during this walk are not in the copy and start counting at the next
  // call.
  for (LocalRewardedAd* ad : ads)
    if (std::find(core_->ads.begin(), core_->ads.end(), ad) != core_->ads.end()) ad->advance(seconds);
}

std::string LocalRewardedAds::newest_state() const {
  // The last entry is the newest ad still alive; when that one is destroyed, the one made before
  // it is reported.
  if (core_->ads.empty()) return "none";
  return state_name(core_->ads.back()->state());
}

int LocalRewardedAds::created() const { return core_->created; }
int LocalRewardedAds::failed_loads() const { return core_->failed_loads; }

}  // namespace adsdk
