#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {
namespace {

// A single frame longer than this many passes of a looping state skips the oldest ones: nothing
// on screen could show them and their events would only flood the game.
constexpr double kMaxPassesPerAdvance = 1000;
// Frame times are sums of floats: an event this close past the end of a frame belongs to it.
constexpr double kEventSlack = 1e-6;

const std::string kNone;

// A channel's keys sampled at t: linear between keys, held outside; nothing when it has none.
template <class Key>
std::optional<Vec3> sample(const Key* keys, unsigned count, float t) {
  const Key* before = nullptr;
  const Key* after = nullptr;
  for (const Key* k = keys; k != keys + count; ++k) {
    if (k->time <= t) before = k;
    if (k->time >= t && !after) after = k;
  }
  if (!before && !after) return std::nullopt;
  if (!before) return after->value;
  if (!after || after == before || after->time <= before->time) return before->value;
  float u = (t - before->time) / (after->time - before->time);
  return Vec3::lerp(before->value, after->value, u);
}

}  // namespace

void Animator::on_create() {
  resolve();
  if (current_ >= 0) return;  // code played a state before the object came alive
  std::string first = !entry.empty() ? entry : controller.entry;
  if (first.empty() && !resolved_.empty()) first = resolved_.front().name;
  if (!first.empty()) Play(first, 0);
}

void Animator::on_frame() { advance(engine().time().delta); }

bool Animator::has_state(const std::string& name) {
  resolve();
  return std::any_of(resolved_.begin(), resolved_.end(),
                     [&](const AnimationState& s) { return s.name == name; });
}

const std::string& Animator::current_state() const {
  return current_ >= 0 ? resolved_[current_].name : kNone;
}

bool Animator::finished() const { return current_ >= 0 && !resolved_[current_].loop && time_ >= 1; }

void Animator::Play(const std::string& name, float normalized_time) {
  resolve();
  // Movement and attacks ask for the state playing in every step: the name asked for last is
  // known to stand for the same state until the states are made again.
  if (name != requested_ || requested_generation_ != resolved_generation_) {
    requested_ = name;
    auto it = std::find_if(resolved_.begin(), resolved_.end(),
                           [&](const AnimationState& s) { return s.name == name; });
    requested_index_ = it == resolved_.end() ? -1 : int(it - resolved_.begin());
    requested_generation_ = resolved_generation_;
  }
  int index = requested_index_;
  if (index < 0) return;
  if (normalized_time < 0 && index == current_) return;
  start(index, std::max(normalized_time, 0.0f));
}

void Animator::start(int index, float normalized_time) {
  const AnimationState* from = current_ >= 0 ? &resolved_[current_] : nullptr;
  const AnimationState& to = resolved_[index];
  switch_channels(from, &to);
  current_ = index;
  copy_timeline();
  time_ = to.loop ? normalized_time : std::min(normalized_time, 1.0f);
  fresh_ = true;
  ++generation_;
  apply_pose();
}

void Animator::advance(float dt) {
  resolve();
  if (current_ < 0) return;
  const AnimationState& state = resolved_[current_];
  double step = speed > 0 && dt > 0 ? double(dt) * speed / state.length : 0;
  if (step <= 0) return;  // standing still: not even the events at the start time fire yet
  double from = time_;
  double to = state.loop ? from + step : std::min(from + step, 1.0);
  if (to - from > kMaxPassesPerAdvance) from = to - kMaxPassesPerAdvance;
  bool inclusive = fresh_;
  fresh_ = false;
  if (!fire_events(state, from, to, inclusive)) return;  // an event started another state
  time_ = to;
  apply_pose();
}

void Animator::copy_timeline() {
  timeline_.clear();
  const AnimationState& state = resolved_[current_];
  const std::optional<Vec3> TransformKey::*channels[] = {&TransformKey::position, &TransformKey::rotation,
                                                         &TransformKey::scale};
  for (int c = kPosition; c <= kScale; ++c) {
    size_t before = timeline_.size();
    for (auto& k : state.keys)
      if (const auto& v = k.*channels[c]) timeline_.push_back({k.time, *v});
    timeline_sizes_[c] = unsigned(timeline_.size() - before);
  }
  for (auto& e : state.events) timeline_.push_back({e.time, {}});
  timeline_sizes_[kEvents] = unsigned(state.events.size());
}

bool Animator::fire_events(const AnimationState& state, double from, double to, bool inclusive_from) {
  unsigned count = timeline_sizes_[kEvents];
  if (count == 0) return true;
  const Timed* times = timeline_.data() + timeline_sizes_[kPosition] + timeline_sizes_[kRotation] +
                       timeline_sizes_[kScale];
  unsigned gen = generation_;
  // Pass k holds the event times k + e; a state that does not loop has only pass 0.
  long first = state.loop ? long(std::floor(from - kEventSlack)) : 0;
  long last = state.loop ? long(std::floor(to + kEventSlack)) : 0;
  if (first < 0) first = 0;
  for (long k = first; k <= last; ++k) {
    for (unsigned i = 0; i < count; ++i) {
      const AnimationEvent& e = state.events[i];
      double at = double(k) + times[i].time;
      bool crossed = (inclusive_from ? at >= from - kEventSlack : at > from + kEventSlack) && at <= to + kEventSlack;
      if (!crossed) continue;
      time_ = at;
      dispatching_ = true;
      try {
        call_event(e);
      } catch (...) {
        dispatching_ = false;
        throw;
      }
      dispatching_ = false;
      if (generation_ != gen) return false;
    }
  }
  return true;
}

void Animator::call_event(const AnimationEvent& event) {
  Registry& registry = engine().registry();
  const TypeInfo* type = registry.find(event.binding.type);
  if (!type) return;
  for (Transform* t = &transform(); t; t = t->parent()) {
    for (auto& c : t->game_object().components()) {
      if (!type->is(*c)) continue;
      if (t->game_object().destroyed()) return;  // an object on its way out takes no more calls
      RefContext ctx;
      ctx.root = &t->root()->game_object();
      registry.call(*c, event.binding.op, event.binding.args, ctx);
      return;
    }
  }
}

float Animator::pass_fraction() const {
  if (current_ < 0) return 0;
  if (!resolved_[current_].loop) return float(std::clamp(time_, 0.0, 1.0));
  return float(time_ - std::floor(time_));
}

size_t Animator::frame_index() const {
  const auto& frames = resolved_[current_].frames;
  size_t i = size_t(pass_fraction() * float(frames.size()));
  return std::min(i, frames.size() - 1);
}

const std::string& Animator::current_frame() const {
  if (current_ < 0) return kNone;
  const auto& frames = resolved_[current_].frames;
  if (frames.empty()) return kNone;
  return frames[frame_index()];
}

void Animator::apply_pose() {
  const AnimationState& state = resolved_[current_];
  if (!state.frames.empty()) show_frame(frame_index());
  if (state.keys.empty()) return;
  Transform* t = keys_transform();
  float at = pass_fraction();
  const Timed* keys = timeline_.data();
  if (auto p = sample(keys, timeline_sizes_[kPosition], at)) t->set_local_position(rest_.position + *p);
  keys += timeline_sizes_[kPosition];
  if (auto r = sample(keys, timeline_sizes_[kRotation], at)) t->set_local_rotation(rest_.rotation * Quat::euler(*r));
  keys += timeline_sizes_[kRotation];
  if (auto s = sample(keys, timeline_sizes_[kScale], at)) t->set_local_scale(rest_.scale.scaled(*s));
}

// A channel that a state starts to move is recorded as it stands; one that the next state leaves
// alone goes back to where it was, so a squash in "Jump_end" does not stay on through "Idle".
void Animator::switch_channels(const AnimationState* from, const AnimationState* to) {
  Transform* t = keys_transform();
  bool had_p = from && from->animates_position(), has_p = to->animates_position();
  bool had_r = from && from->animates_rotation(), has_r = to->animates_rotation();
  bool had_s = from && from->animates_scale(), has_s = to->animates_scale();
  if (had_p && !has_p) t->set_local_position(rest_.position);
  if (!had_p && has_p) rest_.position = t->local_position();
  if (had_r && !has_r) t->set_local_rotation(rest_.rotation);
  if (!had_r && has_r) rest_.rotation = t->local_rotation();
  if (had_s && !has_s) t->set_local_scale(rest_.scale);
  if (!had_s && has_s) rest_.scale = t->local_scale();
}

Transform* Animator::keys_transform() const {
  if (GameObject* o = keys_target.get()) return &o->transform();
  return &transform();
}

void Animator::show_frame(size_t frame) {
  Component* target = shown_target_.get();
  if (!target) {
    size_t dot = sprite_target.find('.');
    if (dot == std::string::npos) return;
    const TypeInfo* type = engine().registry().find(std::string_view(sprite_target).substr(0, dot));
    if (!type || !type->field(std::string_view(sprite_target).substr(dot + 1))) return;
    // The renderer may sit on this object or on a model below it that joins later.
    std::vector<GameObject*> queue{&game_object()};
    for (size_t i = 0; i < queue.size() && !target; ++i) {
      for (auto& c : queue[i]->components())
        if (type->is(*c)) {
          target = c.get();
          break;
        }
      for (Transform* child : queue[i]->transform().children()) queue.push_back(&child->game_object());
    }
    if (!target) return;
    shown_target_ = target->ref();
    shown_frame_.clear();
    shown_generation_ = 0;
  }
  if (shown_generation_ == resolved_generation_ && shown_state_ == current_ && shown_index_ == frame) return;
  const std::string& path = resolved_[current_].frames[frame];
  if (path != shown_frame_) {
    const TypeInfo* type = engine().registry().find(*target);
    const FieldInfo* field =
        type ? type->field(std::string_view(sprite_target).substr(sprite_target.find('.') + 1)) : nullptr;
    if (!field || !field->set) return;
    field->set(*target, Json(path), RefContext{});
    shown_frame_ = path;
  }
  shown_generation_ = resolved_generation_;
  shown_state_ = current_;
  shown_index_ = unsigned(frame);
}

}  // namespace engine
