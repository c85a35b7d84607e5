#include <algorithm>
#include <cmath>

#include "engine/demo/demo.h"
#include "engine/engine.h"
#include "engine/render/camera.h"

namespace engine {

float DemoCamera::wanted_x() const {
  GameObject* t = target.get();
  float x = t ? t->transform().position().x : transform().position().x;
  return std::clamp(x, min_x, max_x);
}

void DemoCamera::on_start() {
  // The first picture already frames the target rather than sliding in from the scene's pose.
  Vec3 p = transform().position();
  p.x = wanted_x();
  transform().set_position(p);
}

void DemoCamera::on_late_frame() {
  Vec3 p = transform().position();
  float share = 1 - std::exp(-follow * engine().time().delta);
  p.x += (wanted_x() - p.x) * share;
  transform().set_position(p);
}

void DemoCamera::SetMono(bool on) {
  if (auto* c = game_object().get<Camera>())
    c->set_material(on ? Material{MaterialKind::Desaturate, mono_color, 1} : Material{});
}

bool DemoCamera::mono() const {
  auto* c = game_object().get<Camera>();
  return c && c->material.kind == MaterialKind::Desaturate;
}

void DemoParallax::on_start() { base_ = transform().local_position(); }

void DemoParallax::on_late_frame() {
  Camera* cam = Camera::main_camera(engine());
  // Measured from x = 0, so where the camera starts does not matter.
  float moved = cam ? cam->transform().position().x : 0;
  drifted_ += double(drift) * engine().time().delta;
  double x = base_.x + drifted_;
  if (wrap > 0) {
    // Kept within half a wrap of x = 0: what drifts out at one side comes back in at the other.
    double half = wrap * 0.5;
    x = std::fmod(x + half, double(wrap));
    if (x < 0) x += wrap;
    x -= half;
  }
  Vec3 p = base_;
  p.x = float(x) + moved * factor;
  transform().set_local_position(p);
}

}  // namespace engine
