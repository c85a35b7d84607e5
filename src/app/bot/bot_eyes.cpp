/*
 * Turns the engine's live objects into what the bot can act on: window pixels where a press really
 * lands, and a LevelView of the run in progress. The tap helpers share one test: the UI's own hit
 * test must land on the wanted object or something inside it, so a covered control counts as
 * absent. LevelEyes::look fills a new view on each call, but keeps walls and lifts in world
 * coordinates between calls and converts them each time. The view's own methods then answer
 * questions from that snapshot, in the level's frame.
 */
#include "app/bot/bot_eyes.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/drag_area.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/core/GameLookups.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"
#include "game/screens/MainView.h"
#include "game/world/TCollision.h"
#include "game/world/TTransfer.h"
#include "game/skills/passive/FalculaSkill.h"

namespace {

// The bracket right after the name keeps a longer name from matching: "AwardView.Next" is not
// found in "AwardView.NextLV()".
bool Calls(const std::string& binding, const std::string& op) {
  size_t at = binding.find(op);
  return at != std::string::npos && at + op.size() < binding.size() && binding[at + op.size()] == '(';
}

// Climbs from o through its parents, o itself included, so a label inside a button counts as the
// button; a null o gives false.
bool Within(const engine::GameObject* o, const engine::GameObject& root) {
  for (const engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (&t->game_object() == &root) return true;
  return false;
}

}  // namespace

bool ScreenShown(const std::string& name) {
  UIManager* ui = UIManager::instance;
  engine::GameObject* screen = ui ? ui->Find(name) : nullptr;
  return screen && screen->active_in_hierarchy();
}

std::optional<engine::Vec2> TapPoint(engine::Engine& engine, engine::GameObject& object) {
  if (!object.active_in_hierarchy()) return std::nullopt;
  auto* rect = object.get<engine::UIRect>();
  auto* canvas = object.get_in_parent<engine::Canvas>();
  auto* ui = engine.system<engine::UISystem>();
  if (!rect || !canvas || !ui) return std::nullopt;
  engine::Vec2 window{float(engine::Input::window_width()), float(engine::Input::window_height())};
  engine::CanvasScale scale = engine::CanvasScale::fit(canvas->reference_size, window, engine::safe_area());
  const engine::Rect& r = rect->rect();
  // The middle first; a label or icon on the button still reaches it, as it would a finger.
  for (engine::Vec2 f : {engine::Vec2{0.5f, 0.5f}, engine::Vec2{0.3f, 0.5f}, engine::Vec2{0.7f, 0.5f}}) {
    // With x0 = 100 and a width of 200, the three tries stand at x = 200, 160 and 240, all at mid
    // height.
    engine::Vec2 at = scale.to_pixels({r.x0 + r.width() * f.x, r.y0 + r.height() * f.y});
    if (at.x < 0 || at.y < 0 || at.x >= window.x || at.y >= window.y) continue;
    if (Within(ui->hit_object(engine, at), object)) return at;
  }
  return std::nullopt;
}

// A button that matches but is covered is passed over, so a later one calling the same operation
// can still be found.
std::optional<engine::Vec2> FindButton(engine::Engine& engine, const std::string& op) {
  for (engine::Button* b : engine.components_of<engine::Button>()) {
    if (!b->is_active_and_enabled() || !b->interactable) continue;
    if (!Calls(b->on_click, op) && !Calls(b->on_down, op)) continue;
    if (auto at = TapPoint(engine, b->game_object())) return at;
  }
  return std::nullopt;
}

std::optional<engine::Vec2> ClawDragStart(engine::Engine& engine, engine::Vec2 near) {
  auto* ui = engine.system<engine::UISystem>();
  if (!ui || !ScreenShown("MainViewUI")) return std::nullopt;
  // If several areas match, the last one visited is kept.
  engine::GameObject* area = nullptr;
  for (engine::DragArea* d : engine.components_of<engine::DragArea>())
    if (d->is_active_and_enabled() && d->interactable && d->on_move.find("DragButton.OnDrag") != std::string::npos)
      area = &d->game_object();
  if (!area) return std::nullopt;
  const float w = float(engine::Input::window_width()), h = float(engine::Input::window_height());
  // Where it means to aim first, then the open middle of the screen, away from the buttons.
  for (engine::Vec2 at : {near, engine::Vec2{w * 0.5f, h * 0.4f}, engine::Vec2{w * 0.35f, h * 0.3f},
                          engine::Vec2{w * 0.65f, h * 0.3f}, engine::Vec2{w * 0.5f, h * 0.6f}}) {
    if (at.x < 0 || at.y < 0 || at.x >= w || at.y >= h) continue;
    // A press over a button would go to that button and not to the drag area, so such a point is
    // refused.
    if (Within(ui->hit_object(engine, at), *area)) return at;
  }
  return std::nullopt;
}

// dic is 1 or -1 and so undoes itself: with -1, world (5, -2) is level (-5, 2), and multiplying
// again gives (5, -2).
std::optional<engine::Vec2> LevelView::on_screen(engine::Vec2 p) const {
  if (!camera) return std::nullopt;
  engine::Vec3 at = camera->project({p.x * float(dic), p.y * float(dic), 0});
  if (at.x < 1 || at.y < 1 || at.x >= camera->screen.x - 1 || at.y >= camera->screen.y - 1) return std::nullopt;
  return at.xy();
}

bool LevelView::clear_between(engine::Vec2 a, engine::Vec2 b) const {
  // Sampled a tenth of a unit apart: the solids are all thicker than that.
  engine::Vec2 span = b - a;
  // A span of 2.55 gives 25 steps of 0.102; the minimum of 1 avoids dividing by zero when a and b
  // are the same point.
  int n = std::max(1, int(span.length() / 0.1f));
  for (int i = 0; i <= n; ++i) {
    engine::Vec2 p = a + span * (float(i) / float(n));
    // The comparisons are strict, so a point exactly on a box's edge, such as a floor's top, does
    // not block the way.
    for (const Box& s : solids)
      if (p.x > s.x0 && p.x < s.x1 && p.y > s.y0 && p.y < s.y1) return false;
  }
  return true;
}

std::optional<float> LevelView::ground_under(float x, float below) const {
  std::optional<float> best;
  // With tops at 0 and 3 under x, a `below` of 2 gives 0; over a gap nothing is returned. The 0.05
  // of slack bridges hairline seams between boxes.
  for (const Box& b : solids)
    if (x >= b.x0 - 0.05f && x <= b.x1 + 0.05f && b.y1 <= below && (!best || b.y1 > *best)) best = b.y1;
  return best;
}

LevelView LevelEyes::look(engine::Engine& engine) {
  LevelView v;
  engine::GameObject* lead = Game::LeadObject();
  Controller* ctl = Game::LeadController();
  // Callers must check `valid`: with no lead animal the rest of the view holds defaults.
  if (!lead || !ctl) return v;
  v.valid = true;
  v.dic = Game::TimeRunDic() < 0 ? -1 : 1;
  const float k = float(v.dic);
  // The solids do not move: read once a scene, and again now and then for what a level turns on.
  long frame = long(engine.time().frame_count);
  // frame_read_ starts at -1000, so the first call reads even at frame 0.
  if (engine.active_scene() != scene_ || frame - frame_read_ > 120) {
    scene_ = engine.active_scene();
    frame_read_ = frame;
    world_solids_.clear();
    world_lifts_.clear();
    for (TCollision* c : engine.components_of<TCollision>()) {
      if (!c->game_object().active_in_hierarchy()) continue;
      bool lift = c->m_墙体类型 == 墙体类型::垂直加速;
      if (c->m_墙体类型 != 墙体类型::水平 && c->m_墙体类型 != 墙体类型::垂直 && !lift) continue;
      auto* box = c->game_object().get<engine::BoxCollider>();
      // A trigger does not stop a body, so it is no solid, but a lift counts either way.
      if (!box || (box->is_trigger && !lift)) continue;
      const engine::Transform& t = c->transform();
      // Starts inside out, so the first corner sets all four sides; taking every corner gives
      // upright bounds even for a turned or mirrored box.
      Box w{1e9f, 1e9f, -1e9f, -1e9f};
      for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
          engine::Vec3 p = t.transform_point({box->offset.x + sx * box->size.x, box->offset.y + sy * box->size.y, 0});
          w.x0 = std::min(w.x0, p.x);
          w.x1 = std::max(w.x1, p.x);
          w.y0 = std::min(w.y0, p.y);
          w.y1 = std::max(w.y1, p.y);
        }
      (lift ? world_lifts_ : world_solids_).push_back(w);
    }
  }
  auto to_level = [k](const Box& w) {
    // With k = -1 a box from 2 to 5 becomes -2 to -5, so the ends are put back in order.
    float ax = w.x0 * k, bx = w.x1 * k, ay = w.y0 * k, by = w.y1 * k;
    return Box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
  };
  for (const Box& w : world_solids_) v.solids.push_back(to_level(w));
  for (const Box& w : world_lifts_) v.lifts.push_back(to_level(w));
  engine::Vec3 p = lead->transform().position();
  v.lead = {p.x * k, p.y * k};
  if (auto* box = lead->get<engine::BoxCollider>()) {
    engine::Vec3 s = lead->transform().lossy_scale();
    // The scale may be negative when the animal is mirrored; without a box collider the view's
    // default half sizes stay.
    v.half_width = std::abs(box->size.x * s.x) * 0.5f;
    v.half_height = std::abs(box->size.y * s.y) * 0.5f;
  }
  v.speed = {ctl->Speed.x, ctl->Speed.y};
  v.direction = ctl->Direction;
  // On a floor: the controller's gravity is off, or its feet rest on a top and it is not rising.
  {
    float feet = v.lead.y - v.half_height;
    // The search starts 0.3 above the feet so that a floor they have sunk into slightly is still
    // found.
    auto top = v.ground_under(v.lead.x, feet + 0.3f);
    // Feet at 1.05 over a top at 1.0 rest; at 1.2 they do not. The speed test keeps the first
    // moments of a jump from counting as standing.
    bool resting = top && feet - *top < 0.12f && ctl->Speed.y <= 0;
    v.grounded = ctl->G == 0 || resting;
  }
  v.jumps_left = ctl->JumpNum;
  v.can_sprint = ctl->CanSprint && !ctl->IsSprint;
  // Play has begun once the level screen's start button is gone, also where the loading cover or the
  // tutorial card hides that button yet: until it is pressed the keys and the pad are not live. The
  // game's in-game flag cannot tell, as it stays set from the first level of a run on.
  bool start_showing = false;
  for (MainView* m : engine.components_of<MainView>())
    if (engine::GameObject* start = m->StartButton.get(); start && start->active_in_hierarchy()) start_showing = true;
  v.in_game = MainManager::instance && MainManager::instance->IsInGame && !start_showing;
  if (Information* info = Game::LeadInformation())
    v.health = info->MaxBlood > 0 ? info->bloodvolume / info->MaxBlood : 0;
  if (EnemyManager::instance)
    for (auto& [id, ref] : EnemyManager::instance->EnemyDic) {
      engine::GameObject* enemy = ref.get();
      auto* stats = enemy ? enemy->get<EnemyInformation>() : nullptr;
      if (!stats || stats->IsDead || !enemy->active_in_hierarchy()) continue;
      engine::Vec3 e = enemy->transform().position();
      // Stays 1 when there is no strike box; a box 3 wide at scale 0.5 gives 0.75, half its width.
      float reach = 1;
      if (auto* strike = enemy->get_in_children<EnemyAttack>())
        if (auto* box = strike->game_object().get<engine::BoxCollider>())
          reach = std::abs(box->size.x * strike->transform().lossy_scale().x) * 0.5f;
      v.enemies.push_back({{e.x * k, e.y * k}, stats->IsBoss, stats->MaxBlood > 0 ? stats->bloodvolume / stats->MaxBlood : 0, reach});
    }
  for (EnemyBullet* b : engine.components_of<EnemyBullet>()) {
    if (!b->game_object().active_in_hierarchy()) continue;
    engine::Vec3 e = b->transform().position();
    v.shots.push_back({e.x * k, e.y * k});
  }
  if (auto* claw = lead->get<FalculaSkill>(); claw && claw->is_active_and_enabled()) {
    // Arrived but still showing is neither ready nor pulling: both flags are then false.
    v.claw_ready = claw->IsArrived && !claw->Showing();
    v.pulling = !claw->IsArrived;
    v.claw_reach = claw->MaxLength;
  }
  if (Information* info = Game::LeadInformation()) v.immune = info->DamageImmunity;
  if (engine::Camera* cam = engine::Camera::main_camera(engine))
    v.camera = engine::CameraView::of(*cam, {float(engine::Input::window_width()), float(engine::Input::window_height())});
  for (TTransfer* portal : engine.components_of<TTransfer>()) {
    if (!portal->game_object().active_in_hierarchy()) continue;
    engine::Vec3 e = portal->transform().position();
    v.portal = engine::Vec2{e.x * k, e.y * k};
    break;
  }
  return v;
}
