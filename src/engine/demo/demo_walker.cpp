#include <algorithm>

#include "engine/demo/demo.h"
#include "engine/engine.h"
#include "engine/tween_system.h"

namespace engine {

float DemoWalker::target_speed() const {
  if (turning_) return 0;
  return (running_ ? run_speed : speed) * pace_;
}

bool DemoWalker::Jump() {
  Rigidbody* body = body_.get();
  if (!body || !grounded() || turning_) return false;
  body->velocity.y = jump_speed;
  // Off the ground from now on, so a second press in the same frame does not jump again.
  grounded_ = false;
  ++jumps_;
  return true;
}

void DemoWalker::Run(bool on) { running_ = on; }

void DemoWalker::SetPace(float fraction) {
  pace_ = min_pace + (max_pace - min_pace) * std::clamp(fraction, 0.0f, 1.0f);
}

void DemoWalker::Step() {
  ++steps_;
  if (grounded())
    if (ParticleEffect* d = dust.get()) d->play();
}

void DemoWalker::on_start() {
  if (auto* b = game_object().get<Rigidbody>()) body_ = b->ref<Rigidbody>();
  if (!animator) {
    if (auto* a = game_object().get_in_children<Animator>()) animator = a->ref<Animator>();
  }
  if (!model && animator) model = animator->game_object().ref();
  facing = facing < 0 ? -1 : 1;
  face_now();
}

void DemoWalker::face_now() {
  if (GameObject* m = model.get()) m->transform().set_local_euler({0, 90.0f * float(facing), 0});
}

void DemoWalker::turn_round() {
  facing = -facing;
  turning_ = true;
  ++turns_;
  if (GameObject* m = model.get())
    engine().tweens().rotate_local(*m, {0, 90.0f * float(facing), 0}, turn_time, tween::Ease::InOutQuad);
  after(turn_time, [this] {
    turning_ = false;
    face_now();
  });
}

void DemoWalker::feel_ground(Rigidbody& body) {
  // A ray rather than the contacts: crossing the seam between two crates can part the body from
  // both for a step, and that is no fall. It starts inside the walker's own collider, which a ray
  // from within does not hit.
  Vec3 feet = transform().position();
  bool now = Physics::raycast(feet + Vec3{0, ground_probe, 0}, {0, -1, 0}, 2 * ground_probe,
                              Physics::default_raycast_layers, false)
                 .has_value();
  if (now && !grounded_ && body.velocity.y <= 0) {
    ++landings_;
    if (ParticleEffect* l = land.get()) l->play();
  }
  grounded_ = now && (grounded_ || body.velocity.y <= 0);
}

void DemoWalker::on_fixed_step() {
  Rigidbody* body = body_.get();
  if (!body) return;
  feel_ground(*body);
  float x = transform().position().x;
  // Only on the ground, so a jump over an end lands before the walker turns.
  if (!turning_ && grounded() && ((facing > 0 && x >= right) || (facing < 0 && x <= left))) turn_round();
  body->velocity.x = float(facing) * target_speed();
}

void DemoWalker::on_frame() {
  if (Animator* a = animator.get()) {
    a->speed = pace_;
    if (turning_)
      a->Play("Idle");
    else if (!grounded())
      a->Play("Jump");
    else
      a->Play(running_ ? "Run" : "Walk");
  }
}

}  // namespace engine
