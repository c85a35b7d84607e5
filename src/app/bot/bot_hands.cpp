/*
 * Turns what the bot means to do into engine input: key sources, or pointer events when it plays
 * by touch. Presses and taps are queued for release, and begin_frame sends those releases, so it
 * has to run before the frame's new presses. Holds and drags last until they are let go.
 */
#include "app/bot/bot_hands.h"

namespace {

// The bot's keys are sources of their own, apart from any real keyboard's.
constexpr long long kKeySource = 0x5107000;

}  // namespace

BotHands::BotHands(bool touch, ButtonFinder find) : touch_(touch), find_(std::move(find)) { finger_.fill(0); }

void BotHands::key(engine::Action a, bool down) {
  engine::Input::set_source(a, kKeySource + static_cast<long long>(a), down, engine::Device::Keyboard);
}

void BotHands::begin_frame() {
  for (engine::Action a : up_next_) key(a, false);
  up_next_.clear();
  for (size_t i = 0; i < lift_next_.size(); ++i)
    engine::Input::push_pointer({engine::PointerEvent::Kind::Up, lift_next_[i], lift_at_[i]});
  lift_next_.clear();
  lift_at_.clear();
}

void BotHands::hold(engine::Action a, bool held) {
  size_t i = size_t(a);
  // Callers may repeat a hold every frame; only a change sends input.
  if (held_[i] == held) return;
  if (!touch_) {
    held_[i] = held;
    key(a, held);
    return;
  }
  if (held) {
    std::optional<engine::Vec2> at = find_(a);
    if (!at) return;  // not on the screen now: tried again next frame
    finger_[i] = next_finger_++;
    engine::Input::push_pointer({engine::PointerEvent::Kind::Down, finger_[i], *at});
  } else {
    // The finger comes up where the engine last has it. If the engine no longer lists it, no Up is
    // sent, but the hold is still cleared below.
    const auto& down = engine::Input::pointers_down();
    auto it = down.find(finger_[i]);
    engine::Vec2 at = it == down.end() ? engine::Vec2{} : it->second;
    if (it != down.end()) engine::Input::push_pointer({engine::PointerEvent::Kind::Up, finger_[i], at});
  }
  held_[i] = held;
}

void BotHands::press(engine::Action a) {
  if (!touch_) {
    key(a, true);
    up_next_.push_back(a);
    return;
  }
  if (std::optional<engine::Vec2> at = find_(a)) tap(*at);
}

void BotHands::tap(engine::Vec2 at) {
  long long finger = touch_ ? next_finger_++ : -1;  // the mouse when it plays by keys
  engine::Input::push_pointer({engine::PointerEvent::Kind::Down, finger, at});
  lift_next_.push_back(finger);
  lift_at_.push_back(at);
  ++taps_;
}

void BotHands::drag_down(engine::Vec2 at) {
  if (dragging()) drag_up();
  drag_finger_ = touch_ ? next_finger_++ : -1;
  drag_at_ = at;
  engine::Input::push_pointer({engine::PointerEvent::Kind::Down, drag_finger_, at});
}

void BotHands::drag_move(engine::Vec2 at) {
  if (!dragging()) return;
  drag_at_ = at;
  engine::Input::push_pointer({engine::PointerEvent::Kind::Move, drag_finger_, at});
}

void BotHands::drag_up() {
  if (!dragging()) return;
  engine::Input::push_pointer({engine::PointerEvent::Kind::Up, drag_finger_, drag_at_});
  // Zero can mean "no drag" because finger ids start at 1 and the mouse is -1.
  drag_finger_ = 0;
}

void BotHands::let_go() {
  drag_up();
  // hold() clears each flag itself, so a second call sends nothing.
  for (size_t i = 0; i < held_.size(); ++i)
    if (held_[i]) hold(engine::Action(i), false);
}
