/*
 * Keeps the ids of the counted objects inside; effect, caption and glow switch when that set
 * becomes non-empty or empty again.
 */
#include "engine/demo/demo.h"

namespace engine {

bool DemoTrigger::counts(const GameObject& other) const { return tag.empty() || other.tag() == tag; }

void DemoTrigger::on_start() {
  if (SpriteRenderer* g = glow.get()) g->color = idle_color;
}

void DemoTrigger::on_trigger_enter(GameObject& other) {
  if (!counts(other) || !inside_.insert(other.instance_id()).second) return;
  log_.push_back("enter " + other.name());
  // A second object inside is logged but switches nothing.
  if (inside_.size() > 1) return;
  if (ParticleEffect* fx = effect.get()) fx->play();
  if (DemoCaption* l = label.get()) l->ShowLine(enter_line);
  if (SpriteRenderer* g = glow.get()) g->color = active_color;
}

void DemoTrigger::on_trigger_exit(GameObject& other) {
  // Goes by the stored id, not the tag, so an object retagged while inside still leaves.
  if (inside_.erase(other.instance_id()) == 0) return;
  log_.push_back("exit " + other.name());
  if (!inside_.empty()) return;
  if (ParticleEffect* fx = effect.get()) fx->stop();
  if (DemoCaption* l = label.get()) l->ShowLine(exit_line);
  if (SpriteRenderer* g = glow.get()) g->color = idle_color;
}

}  // namespace engine
