// The reward track ("ShopViewUI"): a ladder of track levels, each with a track prize and perhaps a
// free prize, both animals, claimed once when the track has reached the level; an animal the player
// owns already is paid out as its unlock price in diamonds. Track experience comes from finished
// levels and from the videos watched here. The home screen stays open underneath, hidden.
#pragma once

#include <map>
#include <string>

#include "engine/engine.h"

namespace engine {
class Image;
class ScrollList;
class Text;
}  // namespace engine

class ShopView : public engine::Component {
 public:
  static constexpr const char* kScreen = "ShopViewUI";

  engine::Ref<engine::GameObject> ItemBase;  // one row, hidden; cloned once per track level
  engine::Ref<engine::GameObject> Content;   // the scrolling list's content, which receives the rows
  engine::Ref<engine::Image> image;          // progress towards the next track level; its children
                                             // "StartLevel" and "EndLevel" are the level labels
  engine::Ref<engine::ScrollList> List;      // the ladder's list, scrolled to the current level
  engine::Ref<engine::Text> Numbers;         // "experience / needed" on the bar
  engine::Ref<engine::GameObject> Complete;  // shown instead of the end label at the top of the track
  int VideoExp = 10;                         // track experience a watched video pays
  float FillSeconds = 0.6f;                  // seconds the bar takes to count up after a video, real time
  float RowWidth = 300;                      // canvas units from one row to the next, for the scroll
  std::string AnimalSound;                   // effect played when a prize animal joins the player's
  std::string DiamondSound;                  // ... when an owned one is paid in diamonds
  std::string LevelSound;                    // ... when a video raises the track level

  void on_start() override;
  void on_frame() override;

  // Closes the screen and shows the home screen again.
  void Back();
  // Asks for a rewarded video that pays track experience.
  void WatchVideo();
  // The video's reward: track experience, then the bar's fill.
  void MAddPermitExp();
  // Claims the track prize or the free prize of track level K; nothing when it is not claimable.
  void GetPermit(int K);
  void GetFree(int K);

  // The fill the bar is counting towards (its fill once the count has ended).
  float TargetFill() const { return fill_to_; }

 private:
  void BuildRows();
  void SetBar();
  void Claim(int K, bool free);
  void Sound(const std::string& name);
  // PermitExp / the "Exp" of PermitLevel, 0 to 1.
  float CurrentFill() const;

  std::map<int, engine::Ref<engine::GameObject>> rows_;  // by track level
  float fill_from_ = 0, fill_to_ = 0, fill_t_ = 1;
  bool fill_wraps_ = false;  // the count passes the end of the bar once (the track level rose)
};

void RegisterShopView(engine::Registry& registry);
