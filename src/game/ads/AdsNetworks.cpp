// The console's view of the ad networks:
//   ads                        both networks, the video up and whether a reward is waiting, as JSON
//   ads placement MODE         the placement network's behaviour: ready, notready, skip or fail
//   ads object MODE            the same for the object network
//   ads close                  the video's close button
//   ads thread on|off          whether the object network reports from a thread of its own
#include "game/ads/AdsNetworks.h"

#include <cstdio>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "adsdk/local_behaviour.h"
#include "engine/console.h"
#include "engine/registry.h"
#include "game/ads/AdsManager.h"

namespace {

// The placements the game asks for, and what the object network's ad unit pays, as set up at the networks.
const std::vector<std::string> kPlacements{"rewardedVideo", "video"};
const adsdk::Reward kUnitReward{1, "Reward"};

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", double(s));
  return text;
}

std::string StateJson(AdsNetworks& n) {
  adsdk::LocalAdDevice& d = n.Local();
  engine::Json placement = engine::Json::object();
  placement["behaviour"] = adsdk::to_string(d.placement().behaviour());
  placement["initialized"] = d.placement().is_initialized();
  engine::Json ready = engine::Json::object();
  for (const std::string& name : d.placement().placements()) ready[name] = d.placement().is_ready(name);
  placement["ready"] = ready;
  engine::Json object = engine::Json::object();
  object["behaviour"] = adsdk::to_string(d.rewarded().behaviour());
  object["ad"] = d.rewarded().newest_state();
  object["thread"] = d.rewarded().report_thread();
  engine::Json out = engine::Json::object();
  out["placement"] = placement;
  out["object"] = object;
  if (const adsdk::LocalVideoPlayer::Video* v = d.player().current()) {
    engine::Json video = engine::Json::object();
    video["network"] = v->network;
    video["label"] = v->label;
    video["seconds_left"] = engine::Json::parse(Seconds(d.player().seconds_left()));
    video["complete"] = v->complete;
    out["video"] = video;
  } else {
    out["video"] = nullptr;
  }
  out["pending"] = AdsManager::instance && AdsManager::instance->AdsCallBack != nullptr;
  return engine::format_json(out);
}

std::string AdsCommand(engine::Engine& engine, const std::string& args) {
  AdsNetworks& n = AdsNetworks::Of(engine);
  std::istringstream in(args);
  std::string what, value, extra;
  in >> what >> value >> extra;
  if (!extra.empty()) throw std::invalid_argument("ads takes at most two words, not \"" + args + "\"");
  if (what.empty()) return StateJson(n);
  if (what == "placement" || what == "object") {
    if (value.empty())
      throw std::invalid_argument(std::string("ads ") + what + " needs " + adsdk::behaviour_names());
    SetAdsBehaviour(engine, what, value);
    return "";
  }
  if (what == "close" && value.empty()) {
    n.Local().player().close();
    return "";
  }
  if (what == "thread" && (value == "on" || value == "off")) {
    n.Local().rewarded().set_report_thread(value == "on");
    return "";
  }
  throw std::invalid_argument(
      "ads takes nothing, placement MODE, object MODE, close or thread on|off, not \"" + args + "\"");
}

}  // namespace

AdsNetworks::AdsNetworks()
    : local_(kPlacements, kUnitReward), placement_(&local_.placement()), rewarded_(&local_.rewarded()) {}

AdsNetworks& AdsNetworks::Of(engine::Engine& engine) { return engine.state<AdsNetworks>(); }

void SetAdsBehaviour(engine::Engine& engine, const std::string& network, const std::string& behaviour) {
  std::optional<adsdk::LocalBehaviour> b = adsdk::parse_behaviour(behaviour);
  if (!b)
    throw std::invalid_argument("an ad network behaves as " + std::string(adsdk::behaviour_names()) +
                                ", not \"" + behaviour + "\"");
  AdsNetworks& n = AdsNetworks::Of(engine);
  if (network == "placement") {
    n.Local().placement().set_behaviour(*b);
  } else if (network == "object") {
    n.Local().rewarded().set_behaviour(*b);
  } else {
    throw std::invalid_argument("the ad networks are \"placement\" and \"object\", not \"" + network + "\"");
  }
}

void RegisterAdsConsole(engine::Registry& registry) { registry.add_command("ads", AdsCommand); }
