#include "game/enemies/EnemyHealthBar.h"

#include <algorithm>

#include "engine/registry.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/EnemyInformation.h"

namespace {
engine::SpriteRenderer* CardOf(const engine::Ref<engine::GameObject>& o) {
  engine::GameObject* g = o.get();
  return g ? g->get<engine::SpriteRenderer>() : nullptr;
}
}  // namespace

void EnemyHealthBar::on_start() {
  if (auto* i = game_object().get_in_parent<EnemyInformation>()) info_ = i->ref<EnemyInformation>();
  // Starting from the present health instead of 0 lets a hit before the first frame count as a
  // fall.
  if (EnemyInformation* i = info_.get()) last_blood_ = i->bloodvolume;
  if (engine::SpriteRenderer* fill = CardOf(Fill)) full_width_ = fill->size.x;
  if (engine::SpriteRenderer* body = CardOf(Model)) body_color_ = body->color;
  if (engine::GameObject* bar = Bar.get()) {
    bar_at_ = bar->transform().local_position();
    bar->set_active(false);
  }
  started_ = true;
}

void EnemyHealthBar::on_frame() {
  EnemyInformation* i = info_.get();
  if (!i || !started_) return;
  const float dt = engine().time().delta;
  const float blood = i->bloodvolume;
  if (blood < last_blood_) {
    shown_ = ShowSeconds;
    flashing_ = FlashSeconds;
  }
  last_blood_ = blood;
  // The body is given its own colour again once, when a flash ends, rather than in every frame.
  const bool flash = flashing_ > 0;
  if (flash || !body_plain_)
    if (engine::SpriteRenderer* body = CardOf(Model)) {
      body->color = flash ? FlashColor : body_color_;
      body_plain_ = !flash;
    }
  flashing_ = std::max(0.0f, flashing_ - dt);

  const bool show = shown_ > 0 && blood > 0 && !i->IsDead;
  shown_ = std::max(0.0f, shown_ - dt);
  engine::GameObject* bar = Bar.get();
  if (!bar) return;
  if (bar->active_self() != show) bar->set_active(show);
  if (!show) return;
  PlaceBar(*bar);
  if (engine::SpriteRenderer* fill = CardOf(Fill)) {
    const float left = i->MaxBlood > 0 ? std::clamp(blood / i->MaxBlood, 0.0f, 1.0f) : 0.0f;
    fill->size.x = full_width_ * left;
  }
}

void EnemyHealthBar::PlaceBar(engine::GameObject& bar) {
  // The camera keeps world up as screen up in both gravities; a creature turned upside down would
  // carry an upright bar under itself. Mirrored about the body's middle, the bar stays as far from
  // the body on the upper side.
  engine::Vec3 at = bar_at_;
  // With the middle at 1 and the bar at 2.5, the mirrored height is 2 - 2.5 = -0.5, again 1.5 from
  // the middle.
  if (transform().up().y < 0) at.y = 2 * BodyMiddle - bar_at_.y;
  bar.transform().set_local_position(at);
}

void RegisterEnemyHealthBar(engine::Registry& registry) {
  registry.add<EnemyHealthBar>("EnemyHealthBar")
      .field("Bar", &EnemyHealthBar::Bar)
      .field("Fill", &EnemyHealthBar::Fill)
      .field("Model", &EnemyHealthBar::Model)
      .field("BodyMiddle", &EnemyHealthBar::BodyMiddle)
      .field("ShowSeconds", &EnemyHealthBar::ShowSeconds, 0, 60)
      .field("FlashSeconds", &EnemyHealthBar::FlashSeconds, 0, 10)
      .field("FlashColor", &EnemyHealthBar::FlashColor);
}
