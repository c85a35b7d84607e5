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
};

Style StyleOf(BotSkill s) {
  switch (s) {
    case BotSkill::Beginner: return {16, 0.25f, false, false, false, 0.6f, 90, 0};
    case BotSkill::Casual: return {9, 0.1f, true, false, false, 0.85f, 60, 1};
    case BotSkill::Good: return {4, 0.03f, true, true, true, 1.0f, 40, 2};
    case BotSkill::Strong: break;
  }
  return {1, 0.0f, true, true, true, 1.0f, 20, 3};
}

constexpr float kWallAhead = 2.1f;   // a face this close ahead is jumped
constexpr float kEnemyAhead = 1.8f;  // an enemy this close ahead is jumped
constexpr float kShotNear = 2.4f;    // a shot this close is jumped
constexpr float kTurnBehind = 5.0f;  // an enemy this close behind is faced
constexpr float kSkillReach = 8.0f;  // the active skill is fired with an enemy this close
constexpr int kJumpGap = 10;         // frames between two jumps at least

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
  bool fire = true;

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
    }
    ++screen_frames;
    if (!screen.empty()) {
      hands.let_go();
      if (screen_frames >= style.screen_pause && frame - last_press >= 8) OnScreen(screen);
      return;
    }
    if (IsLevel(scene)) Level();
  }

  // The screen that asks for a button now, the one on top first; "" while a level is played.
  std::string TopScreen() {
    for (const char* name : {"SaveNoticeViewUI", "StudyViewUI", "SetViewUI", "DeathViewUI", "AwardViewUI",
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
    }
    Information* info = Game::LeadInformation();
    int diamonds = DataManager::instance ? DataManager::instance->GetDiamondNum() : 0;
    int price = info ? (1 << std::min(info->DiamondFuHuoNum, 30)) : 1 << 30;
    if (revives_paid < style.paid_revives && diamonds >= price && Tap("DeathView.DiamondFuHuo")) {
      ++revives_paid;
      ++tally.revives;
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
    if (frame - last_press >= 6 && Tap("MainView.BossLV")) {
      hands.let_go();
      Pressed();
      return;
    }
    if (frame % style.think_every) return;
    LevelView v = eyes.look(engine);
    if (!v.valid || !v.in_game) return;
    Pilot(v);
  }

  void Pilot(const LevelView& v) {
    const float feet = v.lead.y - v.half_height;
    // Where to go: the portal, or in the boss level, the boss.
    const LevelView::Enemy* boss = nullptr;
    for (const auto& e : v.enemies)
      if (e.boss) boss = &e;
    int want = goal_dir;
    bool stand = false;
    if (boss) {
      float dx = boss->at.x - v.lead.x;
      want = dx >= 0 ? 1 : -1;
      stand = std::abs(dx) < 7 && std::abs(dx) > 3;
    } else if (v.portal) {
      float dx = v.portal->x - v.lead.x;
      want = dx >= 0 ? 1 : -1;
      stand = std::abs(dx) < 0.3f;
    }
    // Stuck against something: jump, then try the other way for a while.
    if (std::abs(v.lead.x - progress_x) > 0.5f) {
      progress_x = v.lead.x;
      progress_frame = frame;
    }
    int stuck = frame - progress_frame;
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
    if (style.turns_to_shoot && turn_frames <= 0 && frame - last_turn > 120 && v.grounded && stuck < 30)
      for (const auto& e : v.enemies) {
        float dx = e.at.x - v.lead.x;
        if (dx * float(want) < 0 && std::abs(dx) < kTurnBehind && std::abs(e.at.y - v.lead.y) < 2.5f) {
          turn_frames = 30;
          last_turn = frame;
          break;
        }
      }
    if (turn_frames > 0) {
      turn_frames -= style.think_every;
      face = -want;  // runs at it a moment, shooting
      stand = false;
    }
    if (stand) {
      // Only turns: a step in the way it should face, then still.
      hands.hold(Action::Right, face > 0 && v.direction != face);
      hands.hold(Action::Left, face < 0 && v.direction != face);
    } else {
      hands.hold(Action::Right, face > 0);
      hands.hold(Action::Left, face < 0);
    }
    if (frame % 120 == 0) fire = style.fire_share >= 1 || Chance(style.fire_share);
    hands.hold(Action::Fire, fire);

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
          } else if (edge < 1.0f) {
            hands.hold(Action::Right, false);  // wait for the sprint at the edge
            hands.hold(Action::Left, false);
          }
        }
      }
      // A face to climb; one too high is climbed by the upward booster near it.
      for (const Box& b : v.solids) {
        float near = d > 0 ? b.x0 - front : front - b.x1;
        bool fast = std::abs(v.speed.x) >= 4;
        if (near >= -0.05f && near < (fast ? kWallAhead : 0.8f) && b.y1 > feet + 0.35f && b.y0 < v.lead.y + v.half_height)
          jump = true;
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
    if (style.uses_skill && Ready("MainButton.ActiveSkill"))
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
      << " times, unlocked " << t.unlocks << " animals\n";
}
