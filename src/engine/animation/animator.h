// Animation state machines: named states of sprite frames and transform keys, played by name, with
// events at normalized times that call a component operation by name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/codec.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace engine {

// A call made when a state's normalized time passes `time`.
struct AnimationEvent {
  float time = 0;    // normalized time in the state, 0 (its start) to 1 (its end)
  std::string call;  // "Type.Operation(literal, ...)", as written in content
  Binding binding;   // `call`, parsed
};

// One pose of a state's transform keys; a channel a key leaves out is not moved by it.
struct TransformKey {
  float time = 0;                // normalized time in the state, 0 to 1
  std::optional<Vec3> position;  // offset from the rest position, local units
  std::optional<Vec3> rotation;  // Euler degrees turned after the rest rotation
  std::optional<Vec3> scale;     // factors of the rest scale
};

// A named state: sprite frames shown in turn over `length` seconds, keys and events.
struct AnimationState {
  std::string name;
  std::vector<std::string> frames;  // sprite paths; "{dir}" stands for the Animator's frames_dir
  float length = 1;                 // seconds of one pass at speed 1
  bool loop = true;                 // a looping state starts over; another holds its last frame
  std::vector<TransformKey> keys;  // by time; interpolated linearly, held before the first and after the last
  std::vector<AnimationEvent> events;  // by time

  bool animates_position() const;
  bool animates_rotation() const;
  bool animates_scale() const;
};

// A state machine resource shared by many objects ("Animation/Animal"): {"entry", "states"}.
struct AnimatorController {
  std::string path;   // resource path, empty for none
  std::string entry;  // the state played first; empty for the first state
  std::vector<AnimationState> states;
};

// The folder "{dir}" stands for in frame paths. Every assignment is counted, so that the Animator
// learns of new art from a number it keeps beside its own state instead of comparing the text in
// every frame of every object.
class FramesDir {
 public:
  FramesDir() = default;
  FramesDir(std::string dir) : dir_(std::move(dir)) {}
  FramesDir(const char* dir) : dir_(dir) {}
  FramesDir(const FramesDir&) = default;
  FramesDir& operator=(const FramesDir& other) {
    dir_ = other.dir_;
    ++assignments_;
    return *this;
  }
  FramesDir& operator=(FramesDir&& other) noexcept {
    dir_ = std::move(other.dir_);
    ++assignments_;
    return *this;
  }

  const std::string& str() const { return dir_; }
  operator const std::string&() const { return dir_; }
  // How many times the folder was assigned (to the same text or another).
  unsigned assignments() const { return assignments_; }

 private:
  std::string dir_;
  unsigned assignments_ = 0;
};

// Plays one state at a time. Content fields:
//   controller   resource path of a shared AnimatorController (states, entry)
//   states       states of this object; one with a controller state's name replaces it
//   entry        state played when the Animator is created (default: the controller's, else the first)
//   frames_dir   replaces "{dir}" in frame paths, so objects share a controller with their own art
//   speed        playback speed, 1 normal, 2 twice as fast; 0 or less stands still
//   sprite_target  "Type.field" of the component (on this object or below) given each sprite frame path
//   keys_target  object moved by the transform keys (default: this object)
// Time runs on scaled game time in the frame phase, so a time scale of 0 stands it still. Each event
// fires once per pass of its state when the normalized time passes it (several in one long frame, in
// order), and a state that starts fires the events at its start time on its first frame. An event
// calls its operation on the first component of the named type on this object or its nearest parent
// that has one; an event that starts another state ends the old state's frame.
class Animator : public Component {
 public:
  AnimatorController controller;
  std::vector<AnimationState> states;
  std::string entry;
  std::string sprite_target = "SpriteRenderer.sprite";
  FramesDir frames_dir;
  float speed = 1;
  Ref<GameObject> keys_target;

  // Plays `name`. With normalized_time -1 a state already playing continues (another starts from
  // 0); otherwise the state starts over from that normalized time (0 restarts it). An unknown name
  // changes nothing but is still remembered as the last requested.
  void Play(const std::string& name, float normalized_time);
  void Play(const std::string& name) { Play(name, -1); }

  // The state playing, or "" when none.
  const std::string& current_state() const;
  // The name last passed to Play (or the entry state).
  const std::string& requested_state() const { return requested_; }
  // Normalized time of the state playing: the integer part counts the passes of a looping state; a
  // state that does not loop stops at 1.
  float normalized_time() const { return static_cast<float>(time_); }
  // A state that does not loop has reached its end.
  bool finished() const;
  // Sprite path of the frame showing, or "" when the state has no frames.
  const std::string& current_frame() const;
  // Whether a state of that name is in effect.
  bool has_state(const std::string& name);
  // The states in effect (controller and own, frames_dir applied); built when first needed and
  // again after frames_dir changes.
  const std::vector<AnimationState>& resolved_states();

  void on_create() override;
  void on_frame() override;

  // Advances by `dt` seconds of game time; the frame phase calls it with the frame's scaled time.
  void advance(float dt);

 private:
  struct Rest {
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
  };
  // A time in the state playing with the value of one channel there (none for an event).
  struct Timed {
    float time = 0;
    Vec3 value{};
  };
  // The channels of the playing state's keys and its event times, in the order of Timeline below.
  enum Timeline { kPosition, kRotation, kScale, kEvents, kTimelines };
  void resolve();
  void copy_timeline();
  void start(int index, float normalized_time);
  bool fire_events(const AnimationState& state, double from, double to, bool inclusive_from);
  void call_event(const AnimationEvent& event);
  float pass_fraction() const;
  void apply_pose();
  void switch_channels(const AnimationState* from, const AnimationState* to);
  size_t frame_index() const;
  void show_frame(size_t frame);
  Transform* keys_transform() const;

  // What every frame and step reads comes first and together, right after frames_dir's count and
  // the fields above: in a crowd each Animator then costs a few lines of memory, not one for each
  // of these.
  Ref<Component> shown_target_;  // the component last given a frame
  Rest rest_;                    // the pose of keys_target when a state began moving each channel
  // The keys of the playing state channel by channel, then its event times, copied out of the state
  // when it starts: a frame reads these few bytes instead of every key and event whole.
  std::vector<Timed> timeline_;
  unsigned timeline_sizes_[kTimelines] = {};
  unsigned resolved_assignments_ = 0;  // frames_dir's assignments when it was last compared
  unsigned resolved_generation_ = 0;   // counts the times resolved_ was made
  bool resolved_ok_ = false;
  bool dispatching_ = false;  // an event is being called
  bool fresh_ = false;        // started since the last advance: events at the start time still fire
  int current_ = -1;
  double time_ = 0;          // normalized, unwrapped
  unsigned generation_ = 0;  // counts starts, so events can tell when one of them started a state
  // The frame shown_frame_ came from, by its place: a frame that shows the same one compares no text.
  unsigned shown_generation_ = 0;  // 0: none
  int shown_state_ = -1;
  unsigned shown_index_ = 0;
  int requested_index_ = -1;           // the state requested_ names in resolved_, or -1
  unsigned requested_generation_ = 0;  // the resolved_ that requested_index_ was found in
  std::vector<AnimationState> resolved_;
  std::string requested_;

  std::string resolved_dir_;  // the frames_dir the resolved frames were made with
  std::string shown_frame_;
};

template <>
struct Codec<AnimationState> {
  static Json to_json(const AnimationState& s);
  static AnimationState from_json(const Json& j, const RefContext& ctx);
};

template <>
struct Codec<FramesDir> {
  static Json to_json(const FramesDir& d) { return d.str(); }
  static FramesDir from_json(const Json& j, const RefContext& ctx) { return Codec<std::string>::from_json(j, ctx); }
};

template <>
struct Codec<AnimatorController> {
  static Json to_json(const AnimatorController& c) { return c.path; }
  // Loads and parses the resource; ContentError when it is missing or malformed.
  static AnimatorController from_json(const Json& j, const RefContext& ctx);
};

// Registers Animator with its fields and operations.
void register_animation_types(Registry& registry);

}  // namespace engine
