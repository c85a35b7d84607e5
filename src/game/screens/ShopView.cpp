/*
 * Builds the reward track's rows from the "Permit" table and the save data, and runs the progress
 * bar. Starting clones a row per table level, then sets the bar. A click on a prize button reaches
 * Claim, which changes and stores the save data and updates that one row. A watched video leads to
 * MAddPermitExp, which adds experience and sets up a count that on_frame plays out on the bar. The
 * fill_ fields carry that count between frames: it runs while fill_t_ is below 1.
 */
#include "game/screens/ShopView.h"

#include <algorithm>
#include <string>

#include "engine/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/clone.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "game/ads/AdsManager.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"
#include "game/player/PublicFunction.h"
#include "game/world/SoundManager.h"

namespace {

// Looks at direct children only and returns the first of that name, or null, which callers must
// expect.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
  for (engine::Transform* c : parent.transform().children())
    if (c->game_object().name() == name) return &c->game_object();
  return nullptr;
}

void SetText(engine::GameObject* o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->get<engine::Text>()) t->text = text;
}

// A claimed prize: its mark shows and the icon fades to half.
void MarkClaimed(engine::GameObject* icon) {
  if (!icon) return;
  if (engine::GameObject* mark = Child(*icon, "GetIt")) mark->set_active(true);
  if (auto* i = icon->get<engine::Image>()) i->color = engine::Color{1, 1, 1, 0.5f};
}

// The prize animal's icon, and its rarity on the frame under it.
void ShowPrize(engine::GameObject& icon, int animal) {
  ConfigRecord a = ConfigManager::GetConfigById("Animals", animal);
  if (auto* i = icon.get<engine::Image>()) i->sprite = "Image/Icon/" + a.GetString("Animal");
  if (engine::GameObject* frame = Child(icon, "Frame"))
    if (auto* f = frame->get<engine::Image>()) f->color = PublicFunction::GetColor(a.GetInt("Level"));
}

}  // namespace

void ShopView::on_start() {
  BuildRows();
  SetBar();
}

// Sets the rows' state once, from the save data at opening; afterwards Claim updates a claimed row
// itself. Parts of the template are matched by child name, so one renamed there is left as cloned
// here.
void ShopView::BuildRows() {
  engine::GameObject* tmpl = ItemBase.get();
  engine::GameObject* content = Content.get();
  DataManager* dm = DataManager::instance;
  if (!tmpl || !content || !dm) return;
  const ::SaveData& s = dm->GetData();
  const std::vector<int> levels = ConfigManager::Ids("Permit");
  // One column per level puts the rows side by side; max keeps the count at 1 for an empty table.
  if (auto* grid = content->get<engine::GridLayout>()) grid->columns = std::max<int>(1, int(levels.size()));
  for (int K : levels) {
    ConfigRecord rec = ConfigManager::GetConfigById("Permit", K);
    const std::string key = std::to_string(K);
    const int permit = rec.GetInt("Permit");
    const int free = rec.GetInt("Free");
    engine::GameObject& row = engine::clone(*tmpl, &content->transform());
    row.transform().set_local_scale({1, 1, 1});
    row.set_name("LV" + key);
    const bool reached = s.PermitLevel >= K;
    for (engine::Transform* t : row.transform().children()) {
      engine::GameObject& c = t->game_object();
      const std::string& name = c.name();
      if (name == "PermitIcon") {
        ShowPrize(c, permit);
        if (s.PermitDic.contains(key)) MarkClaimed(&c);
      } else if (name == "FreeIcon") {
        if (free != 0) {
          ShowPrize(c, free);
          if (s.FreeDic.contains(key)) MarkClaimed(&c);
        } else {
          c.set_active(false);
        }
      } else if (name == "PermitGet") {
        // Nothing here switches the button off, so the template has to carry it inactive; the same
        // goes for FreeGet. A key's presence counts as claimed, whatever value it holds.
        if (!s.PermitDic.contains(key) && reached) {
          c.set_active(true);
          // The listener holds a reference it checks on each click, so a click after the screen
          // has gone does nothing.
          if (auto* b = c.get<engine::Button>())
            b->add_click_listener([self = ref<ShopView>(), K] {
              if (ShopView* v = self.get()) v->GetPermit(K);
            });
        }
      } else if (name == "FreeGet") {
        if (!s.FreeDic.contains(key) && reached && free != 0) {
          c.set_active(true);
          if (auto* b = c.get<engine::Button>())
            b->add_click_listener([self = ref<ShopView>(), K] {
              if (ShopView* v = self.get()) v->GetFree(K);
            });
        }
      } else if (name == "Level") {
        SetText(&c, "LV" + key);
      } else if (name == "Reached") {
        // The levels the track has reached stand out from the ones still ahead.
        c.set_active(reached);
      }
    }
    row.set_active(true);
    rows_[K] = row.ref();
  }
  if (engine::ScrollList* list = List.get()) {
    // The current level comes into view second from the left.
    const int before =
        int(std::count_if(levels.begin(), levels.end(), [&](int K) { return K < s.PermitLevel; }));
    // With RowWidth 300, levels 1, 2, 3 and so on, and PermitLevel 5, before is 4 and the scroll
    // is -900, three rows along. max stops the first level from scrolling the other way.
    list->scroll = {-RowWidth * float(std::max(0, before - 1)), 0};
  }
}

float ShopView::CurrentFill() const {
  DataManager* dm = DataManager::instance;
  if (!dm) return 0;
  const ::SaveData& s = dm->GetData();
  // Read first: a track level the table lacks is a data error, not the top of the track.
  const int need = ConfigManager::GetConfigById("Permit", s.PermitLevel).GetInt("Exp");
  // At the top of the track there is no next level to fill towards: the bar stands full.
  if (!ConfigManager::HasRecord("Permit", s.PermitLevel + 1)) return 1;
  // 30 experience of 120 needed gives 0.25; more than needed still gives 1.
  return std::clamp(float(s.PermitExp) / float(need), 0.0f, 1.0f);
}

// Puts the bar straight to its present state without a count: both ends take the same fill, and a
// fill_t_ of 1 keeps on_frame idle.
void ShopView::SetBar() {
  DataManager* dm = DataManager::instance;
  engine::Image* bar = image.get();
  if (!dm || !bar) return;
  const ::SaveData& s = dm->GetData();
  fill_from_ = fill_to_ = CurrentFill();
  fill_t_ = 1;
  bar->set_fill_amount(fill_to_);
  const bool top = !ConfigManager::HasRecord("Permit", s.PermitLevel + 1);
  engine::GameObject& o = bar->game_object();
  SetText(Child(o, "StartLevel"), "LV" + std::to_string(s.PermitLevel));
  engine::GameObject* end = Child(o, "EndLevel");
  SetText(end, "LV" + std::to_string(s.PermitLevel + 1));
  if (end) {
    end->set_active(!top);
    // Every fourth level is a milestone, and its label is drawn smaller.
    const float scale = (s.PermitLevel + 1) % 4 == 0 ? 0.66f : 1.0f;
    end->transform().set_local_scale({scale, scale, 1});
  }
  if (engine::GameObject* c = Complete.get()) c->set_active(top);
  if (engine::Text* n = Numbers.get()) {
    n->text = top ? ""
                  : std::to_string(s.PermitExp) + " / " +
                        std::to_string(ConfigManager::GetConfigById("Permit", s.PermitLevel).GetInt("Exp"));
  }
}

// Moves the fill evenly over FillSeconds and stops once fill_t_ reaches 1. A FillSeconds of 0
// finishes on the next frame.
void ShopView::on_frame() {
  engine::Image* bar = image.get();
  if (!bar || fill_t_ >= 1) return;
  // Real time: the bar counts up however the game's clock stands.
  fill_t_ = FillSeconds > 0 ? std::min(1.0f, fill_t_ + engine().time().unscaled_delta / FillSeconds) : 1;
  if (!fill_wraps_) {
    bar->set_fill_amount(fill_from_ + (fill_to_ - fill_from_) * fill_t_);
    return;
  }
  // Up to the end of the bar, then on from its start.
  const float run = (1 - fill_from_) + fill_to_;
  // From 0.8 to 0.3 with a wrap, run is 0.2 + 0.3 = 0.5. At fill_t_ 0.2 the bar stands at 0.9; at
  // 0.6 it has covered 0.3, of which 0.2 led to the end, so it stands at 0.1.
  const float at = run * fill_t_;
  bar->set_fill_amount(at <= 1 - fill_from_ ? fill_from_ + at : at - (1 - fill_from_));
}

// StartView::Shop hid the home screen without closing it, so making it visible is enough.
void ShopView::Back() {
  if (UIManager* ui = UIManager::instance) {
    ui->Close(kScreen);
    ui->SetVisiable("StartViewUI", true);
  }
}

void ShopView::WatchVideo() {
  AdsManager* ads = AdsManager::instance;
  if (!ads) return;
  // The video plays for a while; should the screen be gone when it pays, the experience is still added.
  ads->ShowrewardedAds([self = ref<ShopView>(), exp = VideoExp] {
    // With the screen still there, the gain goes through MAddPermitExp so that the bar counts;
    // otherwise the amount copied at the request goes straight to DataManager.
    if (ShopView* v = self.get()) {
      v->MAddPermitExp();
    } else if (DataManager::instance) {
      DataManager::instance->AddPermitExp(exp);
    }
  });
}

void ShopView::MAddPermitExp() {
  DataManager* dm = DataManager::instance;
  if (!dm) return;
  // Taken before the experience is added, since afterwards nothing here could tell whether the
  // level rose.
  const int level_before = dm->GetData().PermitLevel;
  engine::Image* bar = image.get();
  // Read off the bar, so a second video during a count goes on from where the bar stands.
  const float shown = bar ? bar->fill() : fill_to_;
  dm->AddPermitExp(VideoExp);
  const ::SaveData& s = dm->GetData();
  fill_from_ = shown;
  fill_to_ = CurrentFill();
  // The bar wraps once however many levels were gained.
  fill_wraps_ = s.PermitLevel > level_before;
  fill_t_ = 0;
  if (fill_wraps_) Sound(LevelSound);
  if (engine::Text* n = Numbers.get(); n && ConfigManager::HasRecord("Permit", s.PermitLevel + 1))
    n->text = std::to_string(s.PermitExp) + " / " +
              std::to_string(ConfigManager::GetConfigById("Permit", s.PermitLevel).GetInt("Exp"));
}

void ShopView::Sound(const std::string& name) {
  if (!name.empty() && SoundManager::instance)
    SoundManager::instance->PlayAudioEffect(game_object().ref(), name);
}

void ShopView::GetPermit(int K) { Claim(K, false); }

void ShopView::GetFree(int K) { Claim(K, true); }

// Both prizes take this path; free picks the table column, the save dictionary and the row's
// children. The conditions for showing the button are tested again, because GetPermit and GetFree
// are also registered as ops and can be reached without it.
void ShopView::Claim(int K, bool free) {
  DataManager* dm = DataManager::instance;
  if (!dm || !ConfigManager::HasRecord("Permit", K)) return;
  const std::string key = std::to_string(K);
  const int prize = ConfigManager::GetConfigById("Permit", K).GetInt(free ? "Free" : "Permit");
  ::SaveData& s = dm->GetData();
  BoolDic& claimed = free ? s.FreeDic : s.PermitDic;
  // Claimable once, and only from the level on.
  if (prize == 0 || claimed.contains(key) || s.PermitLevel < K) return;
  const std::string animal = std::to_string(prize);
  const bool owned = s.AnimalsDic.contains(animal);
  // An owned animal of "Level" 3 pays 30 diamonds; a new one pays none and joins AnimalsDic
  // instead.
  const int price = owned ? ConfigManager::GetConfigById("Animals", prize).GetInt("Level") * 10 : 0;
  // The claim is recorded before the payment's write, so no file ever holds the diamonds without it.
  claimed[key] = true;
  if (owned) {
    dm->DiamondChange(price);
  } else {
    s.AnimalsDic[animal] = true;
  }
  // Needed for a new animal, which has so far only been entered in the data, with no call to
  // DataManager.
  dm->SaveData();
  Sound(owned ? DiamondSound : AnimalSound);
  // The prize is stored by now, so a missing row skips just the display. Looking up with find adds
  // no empty entry, as rows_[K] would.
  auto it = rows_.find(K);
  engine::GameObject* row = it == rows_.end() ? nullptr : it->second.get();
  if (!row) return;
  if (engine::GameObject* button = Child(*row, free ? "FreeGet" : "PermitGet")) button->set_active(false);
  MarkClaimed(Child(*row, free ? "FreeIcon" : "PermitIcon"));
}

void RegisterShopView(engine::Registry& registry) {
  registry.add<ShopView>("ShopView")
      .field("ItemBase", &ShopView::ItemBase)
      .field("Content", &ShopView::Content)
      .field("image", &ShopView::image)
      .field("List", &ShopView::List)
      .field("Numbers", &ShopView::Numbers)
      .field("Complete", &ShopView::Complete)
      .field("VideoExp", &ShopView::VideoExp, 0, 1000000)
      .field("FillSeconds", &ShopView::FillSeconds, 0, 60)
      .field("RowWidth", &ShopView::RowWidth, 0, 10000)
      .field("AnimalSound", &ShopView::AnimalSound)
      .field("DiamondSound", &ShopView::DiamondSound)
      .field("LevelSound", &ShopView::LevelSound)
      .property("TargetFill", [](const ShopView& v) { return v.TargetFill(); })
      .op("Back", &ShopView::Back)
      .op("WatchVideo", &ShopView::WatchVideo)
      .op("MAddPermitExp", &ShopView::MAddPermitExp)
      .op("GetPermit", &ShopView::GetPermit)
      .op("GetFree", &ShopView::GetFree);
}
