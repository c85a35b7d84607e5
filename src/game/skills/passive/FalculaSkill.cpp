#include "game/skills/passive/FalculaSkill.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/EventManager.h"
#include "game/player/Controller.h"
#include "game/player/InputManager.h"
#include "game/skills/SkillSupport.h"

namespace {
// The reach grows a third of the way towards this with each level, never quite reaching it.
constexpr float kReachLimit = 30;
constexpr float kPi = 3.14159265358979f;
}  // namespace

void FalculaSkill::on_start() {
  if (engine::GameObject* l = Line.get())
    if (auto* c = l->get<engine::SpriteRenderer>()) card = c->ref<engine::SpriteRenderer>();
  Point0 = Point1 = transform().position();
  DrawLine();
  EventManager::AddEvent(Events::StartChangeLevel, this, &FalculaSkill::StopPull);
}

void FalculaSkill::on_destroy() { EventManager::RemoveEvent(Events::StartChangeLevel, this, &FalculaSkill::StopPull); }

void FalculaSkill::StopPull() {
  if (IsArrived) return;
  Arrive();
  aiming = false;
  DrawLine();
}

void FalculaSkill::on_frame() {
  InputManager* input = InputManager::instance;
  if (input && input->IsTouch) {
    if (engine::Camera* camera = engine::Camera::main_camera(engine())) {
      // The world point under the finger on the plane z = 0, whichever way the camera looks along z.
      engine::Transform& view = camera->transform();
      float forward_z = view.forward().z;
      if (std::fabs(forward_z) > 1e-6f) {
        float depth = -view.position().z / forward_z;
        SetTarget(camera->screen_to_world(input->TouchPosition, depth));
        aiming = true;
        DrawLine();
        return;
      }
    }
  }
  // Letting go starts the pull.
  if (aiming && !IsArrived) Skills::Sound(game_object(), "Claw");
  aiming = false;
  // Point 0 has passed the aimed point when it lies beyond it along the pull. Along x alone a pull
  // straight up or down (or a tap on the lead animal itself) would never arrive, so the test goes
  // along the whole pull: the same answer whenever the pull moves in x at all.
  if (!IsArrived) {
    float beyond = engine::Vec3::dot(Point0 - Point1, Del);
    if (beyond > 0 || Del == engine::Vec3{}) {
      Arrive();
    } else {
      Point0 += Del * engine().time().delta;
      transform().set_position(Point0);
    }
  }
  DrawLine();
}

void FalculaSkill::Arrive() {
  Point0 = Point1;
  IsArrived = true;
  if (auto* c = game_object().get<Controller>()) c->BeControlled = true;
}

void FalculaSkill::SetTarget(engine::Vec3 Target) {
  engine::Vec3 o = transform().position();
  engine::Vec3 reach = Target - o;
  float length = reach.length();
  if (length > MaxLength) Target = o + reach * (MaxLength / length);
  Point1 = Target;
  Point0 = o;
  IsArrived = false;
  Del = (Target - o) / NeedTime;
  if (auto* c = game_object().get<Controller>()) c->BeControlled = false;
}

void FalculaSkill::AndOne() { MaxLength += (kReachLimit - MaxLength) / 3; }

void FalculaSkill::DrawLine() {
  engine::SpriteRenderer* c = card.get();
  if (!c) return;
  c->visible = Showing();
  if (!c->visible) return;
  engine::Vec3 span = Point1 - Point0;
  engine::Transform& t = c->transform();
  t.set_position(Point0);
  t.set_rotation(engine::Quat::euler({0, 0, std::atan2(span.y, span.x) * 180 / kPi}));
  c->size = {std::sqrt(span.x * span.x + span.y * span.y), LineWidth};
}
