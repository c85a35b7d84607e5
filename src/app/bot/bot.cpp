#include "app/bot/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <stdexcept>

#include "app/bot/bot_eyes.h"
#include "app/bot/bot_hands.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/DataManager.h"
#include "game/core/GameLookups.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/Information.h"
#include "game/screens/ImageCD.h"

namespace {

using engine::Action;
using engine::Vec2;

// How each skill plays.
struct Style {
  int think_every;      // frames between looks at the level (its reaction time)
  float misjudge;       // share of the jumps it means to make that it leaves out
  bool sprints;
  bool uses_skill;
  bool turns_to_shoot;  // faces an enemy close behind for a moment
  float fire_share;     // share of the time it holds fire
  int screen_pause;     // frames it looks at a screen before pressing its button
  int paid_revives;     // revives it pays diamonds for in one run
  int video_revives;    // revives by video it watches in one run
  bool claw_climbs;     // uses the claw: up a face or over a gap a jump will not do, out of where it
                        // hangs, away from a boss when low on health
  bool keeps_distance;  // fights a boss from a distance, on its floor, facing it
  float dodge_health;   // below this share of health it pulls itself away from what comes too close
};

Style StyleOf(BotSkill s) {
  switch (s) {
    case BotSkill::Beginner: return {16, 0.25f, false, false, false, 0.6f, 90, 0, 1, false, false, 0};
    case BotSkill::Casual: return {9, 0.1f, true, false, false, 0.85f, 60, 1, 2, true, false, 0};
    case BotSkill::Good: return {4, 0.03f, true, true, true, 1.0f, 40, 2, 3, true, true, 0.5f};
    case BotSkill::Strong: break;
  }
  return {3, 0.0f, true, true, true, 1.0f, 20, 3, 4, true, true, 1.01f};
}

constexpr float kWallAhead = 2.1f;   // a face this close ahead is jumped
constexpr float kEnemyAhead = 1.8f;  // an enemy this close ahead is jumped
constexpr float kShotNear = 2.4f;    // a shot this close is jumped
constexpr float kTurnBehind = 5.0f;  // an enemy this close behind is faced
constexpr float kSkillReach = 8.0f;  // the active skill is fired with an enemy this close
constexpr int kJumpGap = 10;         // frames between two jumps at least
constexpr float kJumpReach = 3.2f;   // a face taller than this over its feet is not jumped up
constexpr float kBossNear = 3.6f;    // in a boss fight, an enemy this close is got away from
constexpr float kFightRoom = 4;      // and it stands to shoot up to this much further
constexpr float kDodgeLength = 7;    // how far a dodge pulls it
constexpr int kClawGap = 45;         // frames between two pulls at least
constexpr int kJumpShotEvery = 70;   // frames between jumps to shoot a boss that stands high
constexpr int kVideoWait = 90;       // frames a video is waited for before the video revive is given up

bool IsLevel(const std::string& scene) { return !scene.empty() && scene != "Start"; }

engine::GameObject* Screen(const std::string& name) {
  UIManager* ui = UIManager::instance;
  engine::GameObject* s = ui ? ui->Find(name) : nullptr;
  return s && s->active_in_hierarchy() ? s : nullptr;
}

bool Inside(const engine::GameObject& o, const engine::GameObject& root) {
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    if (&t->game_object() == &root) return true;
  return false;
}

engine::GameObject* Child(engine::GameObject& o, const std::string& name) {
  engine::Transform* t = o.transform().find(name);
  return t ? &t->game_object() : nullptr;
}

}  // namespace

BotSkill BotSkillFromName(const std::string& name) {
  for (BotSkill s : {BotSkill::Beginner, BotSkill::Casual, BotSkill::Good, BotSkill::Strong})
    if (name == BotSkillName(s)) return s;
  throw std::invalid_argument("no bot skill \"" + name + "\"");
}

const char* BotSkillName(BotSkill skill) {
  switch (skill) {
    case BotSkill::Beginner: return "beginner";
    case BotSkill::Casual: return "casual";
    case BotSkill::Good: return "good";
    case BotSkill::Strong: break;
  }
  return "strong";
}

struct Bot::Impl {
  Impl(engine::Engine& e, BotSettings s)
      : engine(e), settings(s), style(StyleOf(s.skill)), hands(s.touch, [this](Action a) { return PadButton(a); }) {
    random.seed(s.seed);
  }

  engine::Engine& engine;
  BotSettings settings;
  Style style;
  BotHands hands;
  engine::Random random;  // its own: the game's generator never sees the bot
  LevelEyes eyes;
  Tally tally;

  // Screens: frames a screen has been in view, and what the selection is about.
  std::string screen_seen;
  int screen_frames = 0;
  int pick_step = 0;
  std::string pick_cell;  // the cell it means to take
  bool pick_unlock = false;
  int want_mode = 0;
  int revives_paid = 0;
  bool going_home = false;
  bool was_dead = false;
  bool won = false;  // the award of this level was counted
  int videos_watched = 0;    // video revives this run
  int video_asked = -1;      // frame it last asked for a video on this death screen
  int video_tries = 0;       // asks on this death screen that brought no revive
  bool video_seen = false;   // the video came up after the last ask
  std::string last_scene;

  // The level: what it decided at its last look.
  int frame = 0;
  int goal_dir = 1;
  int turn_frames = 0;
  int last_turn = -1000;
  int reverse_frames = 0;
  int last_jump = -100;
  int last_press = -100;
  float progress_x = 0;
  int progress_frame = 0;
  int idle_runs = 0;    // looks at which it held a run and did not move
  float hang_y = 0;     // its height when it last moved up or down
  int hang_frame = 0;
  bool fire = true;
  // The claw: 0 idle, 1 a finger is down on the claw area, 2 it has moved to aim, 3 held while aimed.
  int claw_step = 0;
  engine::Vec2 claw_at{};
  int last_claw = -1000;

  std::optional<Vec2> PadButton(Action a) {
    const char* op = nullptr;
    switch (a) {
      case Action::Left: op = "MainButton.ButtonDown(0"; break;
      case Action::Right: op = "MainButton.ButtonDown(1"; break;
      case Action::Fire: op = "MainButton.ButtonDown(2"; break;
      case Action::Jump: op = "MainButton.Jump"; break;
      case Action::Sprint: op = "MainButton.Sprint"; break;
      case Action::Skill: op = "MainButton.ActiveSkill"; break;
      case Action::Pause: return FindButton(engine, "MainView.Pause");
      default: return std::nullopt;
    }
    for (engine::Button* b : engine.components_of<engine::Button>()) {
      if (!b->is_active_and_enabled()) continue;
      if (b->on_down.find(op) == std::string::npos) continue;
      if (auto at = TapPoint(engine, b->game_object())) return at;
    }
    return std::nullopt;
  }

  bool Chance(float p) { return p > 0 && random.value() < p; }

  // Taps a button by what it does; true when it was there.
  bool Tap(const std::string& op) {
    if (auto at = FindButton(engine, op)) {
      hands.tap(*at);
      return true;
    }
    return false;
  }
  bool Reachable(engine::GameObject& screen) {
    for (engine::Button* b : engine.components_of<engine::Button>())
      if (b->is_active_and_enabled() && b->interactable && Inside(b->game_object(), screen) &&
          TapPoint(engine, b->game_object()))
        return true;
    return false;
  }
  // Taps the first button that is reachable on a screen.
  bool TapAnyOn(engine::GameObject& screen) {
    for (engine::Button* b : engine.components_of<engine::Button>())
      if (b->is_active_and_enabled() && b->interactable && Inside(b->game_object(), screen))
        if (auto at = TapPoint(engine, b->game_object())) {
          hands.tap(*at);
          return true;
        }
    return false;
  }

  void Frame() {
    ++frame;
    hands.begin_frame();
    const std::string& scene = engine.active_scene();
    if (scene != last_scene) {
      last_scene = scene;
      hands.let_go();
      claw_step = 0;
      won = false;
      if (IsLevel(scene)) ++tally.levels;
      if (scene == "BossLV") ++tally.bosses;
    }
    if (engine.scene_load_pending()) {  // a loading screen covers the buttons: taps wait for it
      hands.let_go();
      return;
    }
    std::string screen = TopScreen();
    if (screen != screen_seen) {
      screen_seen = screen;
      screen_frames = 0;
      if (screen == "AwardViewUI" && !won) {
        won = true;
        ++tally.wins;
      }
    }
    if (MainManager::instance) tally.highest_level = std::max(tally.highest_level, MainManager::instance->LV);
    if (screen == "AdVideoViewUI") {  // a video is watched to its end
      hands.let_go();
      video_seen = true;
      return;
    }
    ++screen_frames;
    if (!screen.empty()) {
      hands.let_go();
      if (screen_frames >= style.screen_pause && frame - last_press >= 8) OnScreen(screen);
      return;
    }
    if (IsLevel(scene)) {
      if (was_dead) {  // the death screen went without a payment or going home: the video revived it
        was_dead = false;
        ++videos_watched;
        ++tally.revives;
        ++tally.video_revives;
      }
      Level();
    }
  }

  // The screen that asks for a button now, the one on top first; "" while a level is played.
  std::string TopScreen() {
    for (const char* name : {"AdVideoViewUI", "SaveNoticeViewUI", "StudyViewUI", "SetViewUI", "DeathViewUI", "AwardViewUI",
                             "ShopViewUI", "ChoosePlayerViewUI", "StartViewUI"}) {
      engine::GameObject* s = Screen(name);
      if (!s) continue;
      // A card or notice without a button of its own is only looked at.
      bool notice = std::string(name) == "SaveNoticeViewUI" || std::string(name) == "StudyViewUI";
      if (notice && !Reachable(*s)) continue;
      return name;
    }
    return "";
  }

  void Pressed() { last_press = frame; }

  void OnScreen(const std::string& screen) {
    engine::GameObject* root = Screen(screen);
    if (!root) return;
    if (screen == "DeathViewUI") {
      Death(*root);
    } else if (screen == "AwardViewUI") {
      was_dead = false;
      if (Tap("AwardView.NextLV") || OutOfAScreen()) Pressed();
    } else if (screen == "SetViewUI") {
      if (going_home ? Tap("SetView.GoHome") : Tap("SetView.Back")) {
        if (going_home) going_home = false;
        Pressed();
      }
    } else if (screen == "ChoosePlayerViewUI") {
      Choose(*root);
    } else if (screen == "StartViewUI") {
      pick_step = 0;
      revives_paid = 0;
      videos_watched = 0;
      if (Tap("StartView.GameStart") || (Tap("MainManager.NextLevel") && (++tally.runs, true))) Pressed();
    } else if (TapAnyOn(*root)) {  // a notice or the tutorial card: read, then closed
      Pressed();
    }
  }

  // A screen whose buttons are not there: the pause menu's home button ends the run.
  bool OutOfAScreen() {
    if (screen_frames < 180) return false;
    going_home = true;
    if (Tap("MainView.Pause")) return true;
    hands.press(Action::Pause);
    return true;
  }

  void Death(engine::GameObject& root) {
    if (!was_dead) {
      was_dead = true;
      ++tally.deaths;
      video_asked = -1;
      video_tries = 0;
      video_seen = false;
    }
    // A free revive by video first, while it has the patience; a video that never came up, or
    // ended early, is tried once more and then given up for this death.
    if (video_asked >= 0 && (video_seen || frame - video_asked > kVideoWait)) {
      ++video_tries;
      video_asked = -1;
      video_seen = false;
    }
    if (video_asked < 0 && videos_watched < style.video_revives && video_tries < 2 && Tap("DeathView.AdsResurgence")) {
      video_asked = frame;
      Pressed();
      return;
    }
    if (video_asked >= 0) return;  // waiting for the video to come up
    Information* info = Game::LeadInformation();
    int diamonds = DataManager::instance ? DataManager::instance->GetDiamondNum() : 0;
    int price = info ? (1 << std::min(info->DiamondFuHuoNum, 30)) : 1 << 30;
    if (revives_paid < style.paid_revives && diamonds >= price && Tap("DeathView.DiamondFuHuo")) {
      ++revives_paid;
      ++tally.revives;
      ++tally.paid_revives;
      was_dead = false;
      Pressed();
      return;
    }
    if (Tap("DeathView.BackHome") || OutOfAScreen()) Pressed();
    (void)root;
  }

  // The selection: a cell, perhaps an unlock, the mode, and go.
  void Choose(engine::GameObject& root) {
    struct Cell {
      engine::GameObject* object;
      bool locked;
      int price;
    };
    std::vector<Cell> cells;
    for (engine::Button* b : engine.components_of<engine::Button>()) {
      engine::GameObject& o = b->game_object();
      if (!b->is_active_and_enabled() || !Inside(o, root)) continue;
      engine::GameObject* lock = Child(o, "Lock");
      if (!lock) continue;
      int price = 0;
      if (engine::GameObject* p = Child(*lock, "Price"))
        if (auto* t = p->get<engine::Text>()) price = std::atoi(t->text.c_str());
      cells.push_back({&o, lock->active_self(), price});
    }
    if (pick_step == 0) {
      ++tally.runs;
      int diamonds = DataManager::instance ? DataManager::instance->GetDiamondNum() : 0;
      std::vector<size_t> open, affordable;
      for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].locked) open.push_back(i);
        if (cells[i].locked && cells[i].price <= diamonds) affordable.push_back(i);
      }
      pick_unlock = !affordable.empty();
      const std::vector<size_t>& from = pick_unlock ? affordable : open;
      pick_cell = from.empty() ? "" : cells[from[size_t(random.range(0, int(from.size())))]].object->name();
      want_mode = settings.mode >= 0 ? settings.mode : random.range(0, 2);
      pick_step = 1;
      return;
    }
    auto cell = std::find_if(cells.begin(), cells.end(), [&](const Cell& c) { return c.object->name() == pick_cell; });
    if (pick_step == 1) {
      if (cell != cells.end()) {
        if (auto at = TapPoint(engine, *cell->object)) hands.tap(*at);
      }
      pick_step = pick_unlock ? 2 : 3;
      Pressed();
    } else if (pick_step == 2) {
      if (Tap("ChooseView.UnLockAnimal")) ++tally.unlocks;
      pick_step = 3;
      Pressed();
    } else if (pick_step == 3) {
      for (engine::Toggle* t : engine.components_of<engine::Toggle>())
        if (t->is_active_and_enabled() && Inside(t->game_object(), root) && t->is_on != (want_mode == 1))
          if (auto at = TapPoint(engine, t->game_object())) hands.tap(*at);
      pick_step = 4;
      Pressed();
    } else if (Tap("ChooseView.LetGo")) {
      pick_step = 0;
      revives_paid = 0;
      Pressed();
    } else if (screen_frames > 600 && Tap("ChooseView.Back")) {
      pick_step = 0;  // nothing to start with: back home, and another try
      Pressed();
    }
  }

  // Cooldown overlays of the sprint and skill buttons, as the player sees them.
  bool Ready(const char* op) {
    for (engine::Button* b : engine.components_of<engine::Button>()) {
      if (b->on_down.find(op) == std::string::npos) continue;
      engine::GameObject* mask = Child(b->game_object(), "CDMask");
      auto* cd = mask ? mask->get<ImageCD>() : nullptr;
      return cd && cd->CanDo();
    }
    return false;
  }

  void Level() {
    if (FindButton(engine, "MainView.ShowUI")) {
      hands.let_go();
      if (frame - last_press >= style.screen_pause / 2) {
        if (hands.touch() ? Tap("MainView.ShowUI") : (hands.press(Action::Jump), true)) Pressed();
      }
      return;
    }
    if (claw_step > 0) {
      Claw();
      return;
    }
    if (frame - last_press >= 6 && Tap("MainView.BossLV")) {
      hands.let_go();
      Pressed();
      return;
    }
    if (frame % style.think_every) return;
    LevelView v = eyes.look(engine);
    if (!v.valid || !v.in_game || v.pulling) return;
    Pilot(v);
  }

  // A drag on the claw area: the finger goes down, moves to where it aims, stays a frame, comes up.
  void Claw() {
    if (claw_step < 3) {
      hands.drag_move(claw_at);
      ++claw_step;
      return;
    }
    hands.drag_up();
    claw_step = 0;
    last_claw = frame;
    ++tally.claws;
  }

  // Starts a pull of the claw to a point of the level's frame, if the claw can reach it on a clear
  // line and the point is on the screen.
  bool Pull(const LevelView& v, Vec2 target) {
    if (!v.claw_ready || frame - last_claw < kClawGap) return false;
    if ((target - v.lead).length() > v.claw_reach - 0.5f) return false;
    if (!v.clear_between(v.lead, target)) return false;
    std::optional<Vec2> at = v.on_screen(target);
    if (!at) return false;
    std::optional<Vec2> start = ClawDragStart(engine, *at);
    if (!start) return false;
    hands.let_go();  // the pull carries it: nothing else is held meanwhile
    hands.drag_down(*start);
    claw_at = *at;
    claw_step = 1;
    return true;
  }

  // A pull to stand on the ground at x (level frame), from a little above it.
  bool PullOnto(const LevelView& v, float x, float below) {
    std::optional<float> top = v.ground_under(x, below);
    if (!top) return false;
    for (float up : {0.3f, 1.2f, 2.2f, 3.2f})
      if (Pull(v, {x, *top + v.half_height + up})) return true;
    return false;
  }

  // Pulls itself onto the highest ground ahead within reach that stands above its feet.
  bool ClimbAhead(const LevelView& v, int d, float feet) {
    if (d == 0) return false;
    for (float ahead = 1.0f; ahead <= 6.0f; ahead += 0.5f) {
      float x = v.lead.x + float(d) * ahead;
      std::optional<float> top = v.ground_under(x, feet + v.claw_reach * 0.6f);
      if (top && *top > feet + 0.5f && *top < feet + 8 && PullOnto(v, x + float(d) * 0.8f, *top + 0.05f)) return true;
    }
    return false;
  }

  void Pilot(const LevelView& v) {
    const float feet = v.lead.y - v.half_height;
    // Where to go: the portal, or in the boss level, the boss.
    const LevelView::Enemy* boss = nullptr;
    for (const auto& e : v.enemies)
      if (e.boss) boss = &e;
    int want = goal_dir;
    bool stand = false;
    bool fighting = false;  // a boss fight from a distance: standing still to shoot, few jumps
    bool boss_high = false;  // the boss stands higher than its shots fly: it jumps to shoot
    if (boss && style.keeps_distance) {
      // It stands on the boss's floor facing it, a few units from the nearest enemy between them
      // (out of the aim of a boss that shoots), and shoots: a jump or a turn would cut a shot
      // short, and a turn to what comes from behind too. Above the boss (where its shots go over
      // it) it gets down; what comes too close it pulls itself away from with the claw (a good
      // player when low on health, a strong one always), else hops over it.
      fighting = true;
      boss_high = boss->at.y - v.lead.y > 0.3f && boss->at.y - v.lead.y < 3;
      float dx = boss->at.x - v.lead.x;
      int toward = dx >= 0 ? 1 : -1;
      // A walker's feet are its position, give or take the floor it sinks into.
      std::optional<float> boss_floor = v.ground_under(boss->at.x, boss->at.y + 0.5f);
      bool above = boss_floor && feet - *boss_floor > 1.0f && v.grounded;
      float nearest = std::abs(dx);  // the nearest enemy on its floor towards the boss
      float behind = 1e9f;           // and the nearest on the other side
      for (const auto& e : v.enemies) {
        float ex = (e.at.x - v.lead.x) * float(toward);
        if (std::abs(e.at.y - v.lead.y) > 2.5f) continue;
        if (ex >= 0) nearest = std::min(nearest, ex);
        else behind = std::min(behind, -ex);
      }
      const float keep = std::max(kBossNear, boss->reach + v.half_width + 0.5f);
      const float near = nearest < std::abs(dx) ? kBossNear : keep;
      want = toward;
      if (above) {
        want = -toward;  // off the platform on the far side from the boss
      } else if ((nearest <= near || behind < 2.0f) && !v.immune) {
        if (v.health < style.dodge_health && style.claw_climbs &&
            (PullOnto(v, v.lead.x - float(toward) * kDodgeLength, feet + 0.3f) ||
             PullOnto(v, v.lead.x - float(toward) * kDodgeLength * 0.6f, feet + 0.3f) ||
             PullOnto(v, boss->at.x + float(toward) * kDodgeLength * 0.7f, feet + 0.3f)))
          return;
        stand = nearest > 1.2f;  // it keeps shooting, and hops over what reaches it
      } else if (nearest <= near + kFightRoom) {
        stand = true;
      }
    } else if (boss) {
      float dx = boss->at.x - v.lead.x;
      want = dx >= 0 ? 1 : -1;
      stand = std::abs(dx) < 7 && std::abs(dx) > 3;
    } else if (v.portal) {
      float dx = v.portal->x - v.lead.x;
      want = dx >= 0 ? 1 : -1;
      stand = std::abs(dx) < 0.3f;
      // The portal under the ledge it stands on: off the ledge's nearer end, and back under it.
      if (v.grounded && v.portal->y < feet - 0.5f && std::abs(dx) < 8)
        for (const Box& b : v.solids)
          if (v.lead.x + v.half_width > b.x0 && v.lead.x - v.half_width < b.x1 && std::abs(b.y1 - feet) < 0.3f &&
              v.portal->y < b.y0) {
            want = v.lead.x - b.x0 < b.x1 - v.lead.x ? -1 : 1;
            stand = false;
            break;
          }
    }
    // Stuck against something: jump, then try the other way for a while.
    if (std::abs(v.lead.x - progress_x) > 0.5f) {
      progress_x = v.lead.x;
      progress_frame = frame;
    }
    int stuck = frame - progress_frame;
    // Held in the air (a ceiling's underside or a wall it pressed against keeps it there): it
    // steers away from it, or pulls itself down to the floor.
    if (v.grounded || std::abs(v.lead.y - hang_y) > 0.3f) {
      hang_y = v.lead.y;
      hang_frame = frame;
    }
    if (frame - hang_frame > 24 && reverse_frames <= 0) {
      hang_frame = frame;
      if (style.claw_climbs && PullOnto(v, v.lead.x - float(goal_dir) * 1.5f, feet - 0.5f)) return;
      reverse_frames = 45;
    }
    if (stuck > 90 && !stand && !boss && style.claw_climbs && ClimbAhead(v, goal_dir, feet)) return;
    if (stuck > 300 && !stand) {
      reverse_frames = 90;
      progress_frame = frame;
    }
    if (reverse_frames > 0) {
      reverse_frames -= style.think_every;
      want = -want;
    }
    goal_dir = want;
    // An enemy close behind: turn to shoot it for a moment.
    int face = want;
    if (style.turns_to_shoot && !boss && turn_frames <= 0 && frame - last_turn > 120 && v.grounded && stuck < 30)
      for (const auto& e : v.enemies) {
        float dx = e.at.x - v.lead.x;
        if (dx * float(want) < 0 && std::abs(dx) < kTurnBehind && std::abs(dx) > 1.5f && std::abs(e.at.y - v.lead.y) < 2.5f) {
          turn_frames = 30;
          last_turn = frame;
          break;
        }
      }
    if (turn_frames > 0) {
      turn_frames -= style.think_every;
      face = -want;  // faces it a moment where it stands, shooting: running at it would meet its blows
      stand = true;
    }
    if (stand) {
      // Only turns: a step in the way it should face, then still.
      hands.hold(Action::Right, face > 0 && v.direction != face);
      hands.hold(Action::Left, face < 0 && v.direction != face);
    } else {
      hands.hold(Action::Right, face > 0);
      hands.hold(Action::Left, face < 0);
    }
    // A press the game did not take (it came while the buttons were changing) is pressed again, as
    // a player would: the fire button now and then, a run that does not go.
    if (frame % 120 == 0) fire = style.fire_share >= 1 || Chance(style.fire_share);
    hands.hold(Action::Fire, fire && frame % 60 >= style.think_every);
    if (!stand && v.grounded && std::abs(v.speed.x) < 0.01f && !v.pulling) {
      if (++idle_runs >= 2 && idle_runs * style.think_every >= 24) {
        idle_runs = 0;
        hands.hold(Action::Right, false);
        hands.hold(Action::Left, false);
        return;
      }
    } else {
      idle_runs = 0;
    }

    const int d = stand ? 0 : face;
    const float front = v.lead.x + float(d) * v.half_width;
    bool jump = false, sprint_now = false;
    auto ground_at = [&](float x) {
      auto g = v.ground_under(x, feet + 0.3f);
      return g && *g > feet - 4.5f;
    };
    if (d != 0 && v.grounded) {
      // The edge of a gap ahead, and how wide the gap is: a narrow one is jumped at its edge, a wide one
      // with a sprint first, and while the sprint is not ready it waits at the edge.
      float edge = -1;
      for (float a = 0; a <= 3; a += 0.25f)
        if (!ground_at(front + float(d) * a)) {
          edge = a;
          break;
        }
      if (edge >= 0) {
        float width = 12;
        for (float a = edge; a <= edge + 12; a += 0.25f)
          if (ground_at(front + float(d) * a)) {
            width = a - edge;
            break;
          }
        if (width <= 3.5f) {
          if (edge < 0.45f) jump = true;
        } else if (edge < 1.3f) {
          if (v.speed.x * float(d) > 6) {
            jump = true;  // already sprinting
          } else if (Ready("MainButton.Sprint") && v.can_sprint) {
            sprint_now = true;
          } else if (style.claw_climbs && width < v.claw_reach - 4 &&
                     PullOnto(v, front + float(d) * (edge + width + 1.2f), feet + 1.5f)) {
            return;  // over the gap by the claw
          } else if (edge < 1.0f) {
            hands.hold(Action::Right, false);  // wait for the sprint at the edge
            hands.hold(Action::Left, false);
          }
        }
      }
      // A face to climb; one too high is climbed by the upward booster near it, or by the claw.
      for (const Box& b : v.solids) {
        float near = d > 0 ? b.x0 - front : front - b.x1;
        bool fast = std::abs(v.speed.x) >= 4;
        if (near >= -0.05f && near < (fast ? kWallAhead : 0.8f) && b.y1 > feet + 0.35f && b.y0 < v.lead.y + v.half_height) {
          jump = true;
          bool lift_near = false;
          for (const Box& lift : v.lifts)
            if (std::abs((lift.x0 + lift.x1) / 2 - v.lead.x) < 6) lift_near = true;
          if (b.y1 - feet > kJumpReach && !lift_near && style.claw_climbs && ClimbAhead(v, d, feet)) return;
        }
      }
    }
    for (const Box& lift : v.lifts)
      if (v.grounded && v.lead.x >= lift.x0 - 0.4f && v.lead.x <= lift.x1 + 0.4f && lift.y0 > feet && lift.y0 < feet + 5)
        jump = true;
    if (!v.grounded && v.speed.y < -1 && v.jumps_left > 0) {
      // Falling with nothing below: the jump left.
      if (!ground_at(v.lead.x) && (d == 0 || !ground_at(front + float(d) * 2))) jump = true;
    }
    for (const auto& e : v.enemies) {
      float dx = (e.at.x - v.lead.x) * float(d == 0 ? face : d);
      if (v.grounded && dx > 0 && dx < kEnemyAhead + (e.boss ? 1.5f : 0) && std::abs(e.at.y - v.lead.y) < 1.6f) jump = true;
    }
    for (const Vec2& s : v.shots) {
      float dx = s.x - v.lead.x, dy = s.y - v.lead.y;
      if (v.grounded && dx * dx + dy * dy < kShotNear * kShotNear) jump = true;
    }
    if (boss == nullptr && v.portal && std::abs(v.portal->x - v.lead.x) < 2 && v.portal->y - v.lead.y > 1.5f && v.grounded)
      jump = true;  // the portal stands on something higher
    if (stuck > 60 && v.grounded && !stand) jump = true;
    if (fighting && jump && v.grounded) {
      // In a fight only what reaches it, or a face in its way, is jumped.
      jump = false;
      for (const auto& e : v.enemies)
        if (std::abs(e.at.x - v.lead.x) < 1.2f + (e.boss ? 0.6f : 0) && std::abs(e.at.y - v.lead.y) < 2) jump = true;
      for (const Vec2& shot : v.shots)  // a shot coming at it
        if (std::abs(shot.x - v.lead.x) < kShotNear && std::abs(shot.y - v.lead.y) < 1.2f) jump = true;
      for (const Box& b : v.solids) {
        float near = d > 0 ? b.x0 - front : front - b.x1;
        if (d != 0 && near >= -0.05f && near < kWallAhead && b.y1 > feet + 0.35f && b.y0 < v.lead.y + v.half_height) jump = true;
      }
    }
    if (fighting && boss_high && stand && v.grounded && frame - last_jump > kJumpShotEvery) jump = true;
    if (jump && frame - last_jump >= kJumpGap && !Chance(style.misjudge)) {
      hands.press(Action::Jump);
      last_jump = frame;
    }
    if (sprint_now) {
      hands.press(Action::Sprint);
      return;
    }
    // A sprint where the way ahead is flat and clear.
    if (style.sprints && d != 0 && v.grounded && v.can_sprint && !jump && Ready("MainButton.Sprint")) {
      bool clear = true;
      for (float ahead = 0.5f; ahead <= 8 && clear; ahead += 0.5f) {
        auto g = v.ground_under(front + float(d) * ahead, feet + 0.3f);
        if (!g || *g < feet - 0.5f) clear = false;
      }
      for (const Box& b : v.solids) {
        float near = d > 0 ? b.x0 - front : front - b.x1;
        if (near >= -0.05f && near < 8 && b.y1 > feet + 0.35f && b.y0 < v.lead.y + v.half_height) clear = false;
      }
      if (clear) hands.press(Action::Sprint);
    }
    // Some skills are paid in health: fired only at full health or close to it.
    if (style.uses_skill && v.health >= 0.9f && Ready("MainButton.ActiveSkill"))
      for (const auto& e : v.enemies)
        if (std::abs(e.at.x - v.lead.x) < kSkillReach && std::abs(e.at.y - v.lead.y) < 4) {
          hands.press(Action::Skill);
          break;
        }
  }
};

Bot::Bot(engine::Engine& engine, BotSettings settings) : impl_(std::make_unique<Impl>(engine, settings)) {}
Bot::~Bot() = default;

void Bot::before_frame() { impl_->Frame(); }

const Bot::Tally& Bot::tally() const {
  impl_->tally.taps = int(impl_->hands.taps());
  return impl_->tally;
}

void Bot::print_summary(std::ostream& out) const {
  const Tally& t = tally();
  out << "tailrun: the " << BotSkillName(impl_->settings.skill) << " bot played " << t.runs << " runs, " << t.levels
      << " levels (" << t.bosses << " boss fights), died " << t.deaths << " times, revived " << t.revives
      << " times, unlocked " << t.unlocks << " animals\n"
      << "tailrun: it beat " << t.wins << " bosses, reached level " << t.highest_level << ", revived " << t.video_revives
      << " times by video and " << t.paid_revives << " for diamonds, pulled itself " << t.claws << " times with the claw\n";
}
