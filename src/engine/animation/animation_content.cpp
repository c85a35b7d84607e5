// Reading animation states from content, and the registration of the Animator.
#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/engine.h"

namespace engine {
namespace {

constexpr int kMaxFrames = 1000;
// With at most kMaxFrames drawings the highest number is 1000000 + 999, so adding the index to the
// first number cannot overflow an int.
constexpr int kMaxFirstFrame = 1000000;
// The longest state, and the fastest drawing rate, in seconds and frames a second.
constexpr float kMaxStateSeconds = 3600;
constexpr float kMaxFps = 1000;

// The search goes on after the inserted text, so a replacement that itself contains `what` is not
// expanded again and the loop ends. `what` must not be empty: an empty string is found at every
// position.
std::string replace_all(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Reads the "time" of a key or an event as a fraction of the state's length. A missing time counts
// as 0, the start of the state.
float normalized_of(const Json& j, const char* what, const std::string& state, const RefContext& ctx) {
  float t = j.contains("time") ? Codec<float>::from_json(j["time"], ctx) : 0.0f;
  // Written as a negated range so that NaN, which fails every comparison, is refused too. The
  // message can read j["time"] because the default of 0 passes the test.
  if (!(t >= 0 && t <= 1))
    throw ContentError("state \"" + state + "\": " + what + " time " + j["time"].dump() +
                       " is outside 0 to 1 (times are normalized)");
  return t;
}

// Accepts a plain list of paths or a numbered pattern, and gives a list of paths either way.
std::vector<std::string> frames_of(const Json& j, const std::string& state, const RefContext& ctx) {
  if (j.is_array()) return Codec<std::vector<std::string>>::from_json(j, ctx);
  // {"pattern": "{dir}/Run_{i}", "count": 4, "first": 1}: the art numbers its frames from 1.
  if (!j.is_object() || !j.contains("pattern") || !j.contains("count"))
    throw ContentError("state \"" + state +
                       "\": frames are a list of sprite paths or {\"pattern\", \"count\", \"first\"}");
  std::string pattern = Codec<std::string>::from_json(j["pattern"], ctx);
  int count = Codec<int>::from_json(j["count"], ctx);
  int first = j.contains("first") ? Codec<int>::from_json(j["first"], ctx) : 1;
  // A state shows a handful of drawings; a count in the millions is a typo that would fill memory.
  if (count < 1 || count > kMaxFrames)
    throw ContentError("state \"" + state + "\": frame count " + j["count"].dump() + " is outside 1 to " +
                       std::to_string(kMaxFrames));
  if (first < 0 || first > kMaxFirstFrame)
    throw ContentError("state \"" + state + "\": first frame " + j["first"].dump() + " is outside 0 to " +
                       std::to_string(kMaxFirstFrame));
  std::vector<std::string> out;
  // Only {i} is filled in here. With count 4 and no first, "{dir}/Run_{i}" gives "{dir}/Run_1" to
  // "{dir}/Run_4"; {dir} stays until Animator::resolve() knows the object's folder. A pattern
  // without {i} repeats the same path count times.
  for (int i = 0; i < count; ++i) out.push_back(replace_all(pattern, "{i}", std::to_string(first + i)));
  return out;
}

// Checks that an event names a registered type and operation, so a typo shows when content loads
// rather than at the moment of the blow.
void check_call(const Binding& b, const std::string& state) {
  // The registry belongs to the running engine, so content read without one skips this check
  // instead of failing it.
  if (!Engine::has_current()) return;
  const TypeInfo* type = Engine::current().registry().find(b.type);
  if (!type)
    throw ContentError("state \"" + state + "\": event calls unknown component type \"" + b.type + "\"");
  // An operation is looked up by name and number of arguments together, because one name may be
  // registered more than once, as Play is.
  if (!type->op(b.op, b.args.size()))
    throw ContentError("state \"" + state + "\": " + b.type + " has no operation \"" + b.op + "\" taking " +
                       std::to_string(b.args.size()) + " arguments");
}

Json vec_or_null(const std::optional<Vec3>& v) { return v ? Codec<Vec3>::to_json(*v) : Json(nullptr); }

}  // namespace

// One key that sets a position is enough; the other keys may leave it out. The two tests below
// work alike for their own channels.
bool AnimationState::animates_position() const {
  return std::any_of(keys.begin(), keys.end(), [](const TransformKey& k) { return k.position.has_value(); });
}
bool AnimationState::animates_rotation() const {
  return std::any_of(keys.begin(), keys.end(), [](const TransformKey& k) { return k.rotation.has_value(); });
}
bool AnimationState::animates_scale() const {
  return std::any_of(keys.begin(), keys.end(), [](const TransformKey& k) { return k.scale.has_value(); });
}

// Writes the form from_json reads, with the defaults made explicit: the length in seconds even
// where the content gave fps, frames as a full list even where it gave a pattern, and scale as a
// vector. A channel that a key does not set is left out, so it is still unset when read back.
Json Codec<AnimationState>::to_json(const AnimationState& s) {
  Json j{{"name", s.name}, {"frames", s.frames}, {"length", s.length}, {"loop", s.loop}};
  Json keys = Json::array();
  for (auto& k : s.keys) {
    Json key{{"time", k.time}};
    if (k.position) key["position"] = vec_or_null(k.position);
    if (k.rotation) key["rotation"] = vec_or_null(k.rotation);
    if (k.scale) key["scale"] = vec_or_null(k.scale);
    keys.push_back(key);
  }
  j["keys"] = keys;
  Json events = Json::array();
  for (auto& e : s.events) events.push_back({{"time", e.time}, {"call", e.call}});
  j["events"] = events;
  return j;
}

// The name is read first because every later error quotes it, and the frames before fps because
// the length is worked out from their number.
AnimationState Codec<AnimationState>::from_json(const Json& j, const RefContext& ctx) {
  if (!j.is_object() || !j.contains("name"))
    throw ContentError("an animation state is an object with a \"name\"");
  AnimationState s;
  s.name = Codec<std::string>::from_json(j["name"], ctx);
  for (auto& item : j.items()) {
    // A named copy: clang 14 cannot capture a structured binding in a lambda.
    const std::string key = item.key();
    // A field missing from this list is refused as a typo, so a new field has to be added here as
    // well as read below.
    static const char* known[] = {"name", "frames", "length", "fps", "loop", "keys", "events"};
    if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return key == k; }))
      throw ContentError("state \"" + s.name + "\" has no field \"" + key + "\"");
  }
  if (j.contains("frames")) s.frames = frames_of(j["frames"], s.name, ctx);
  if (j.contains("length") && j.contains("fps"))
    throw ContentError("state \"" + s.name + "\": give its length or its fps, not both");
  if (j.contains("length")) s.length = Codec<float>::from_json(j["length"], ctx);
  if (j.contains("fps")) {
    float fps = Codec<float>::from_json(j["fps"], ctx);
    if (!(fps > 0 && fps <= kMaxFps) || s.frames.empty())
      throw ContentError("state \"" + s.name + "\": fps needs frames and a rate above 0, at most " +
                         std::to_string(int(kMaxFps)));
    // Four frames at 8 fps last 0.5 seconds.
    s.length = float(s.frames.size()) / fps;
  }
  // Checks the length wherever it came from: given, worked out from fps, or the default. A low
  // rate can still fail here: 1000 frames at 0.1 fps would last 10000 seconds.
  if (!(s.length > 0 && s.length <= kMaxStateSeconds))
    throw ContentError("state \"" + s.name + "\": length must be above 0 and at most " +
                       std::to_string(int(kMaxStateSeconds)) + " seconds");
  if (j.contains("loop")) s.loop = Codec<bool>::from_json(j["loop"], ctx);

  if (j.contains("keys")) {
    if (!j["keys"].is_array()) throw ContentError("state \"" + s.name + "\": keys are a list");
    for (auto& k : j["keys"]) {
      if (!k.is_object()) throw ContentError("state \"" + s.name + "\": a key is an object");
      TransformKey key;
      key.time = normalized_of(k, "key", s.name, ctx);
      if (k.contains("position")) key.position = Codec<Vec3>::from_json(k["position"], ctx);
      if (k.contains("rotation")) key.rotation = Codec<Vec3>::from_json(k["rotation"], ctx);
      if (k.contains("scale")) {
        // A single number scales all three axes alike: 2 becomes (2, 2, 2).
        if (k["scale"].is_number()) {
          float f = k["scale"].get<float>();
          key.scale = Vec3{f, f, f};
        } else {
          key.scale = Codec<Vec3>::from_json(k["scale"], ctx);
        }
      }
      s.keys.push_back(key);
    }
    // Content may list keys in any order; those with the same time keep the order they were
    // written in.
    std::stable_sort(s.keys.begin(), s.keys.end(),
                     [](const TransformKey& a, const TransformKey& b) { return a.time < b.time; });
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) throw ContentError("state \"" + s.name + "\": events are a list");
    for (auto& e : j["events"]) {
      if (!e.is_object() || !e.contains("call"))
        throw ContentError("state \"" + s.name + "\": an event is {\"time\", \"call\"}");
      AnimationEvent event;
      event.time = normalized_of(e, "event", s.name, ctx);
      event.call = Codec<std::string>::from_json(e["call"], ctx);
      // The parsed form is checked now, while the text is kept beside it for to_json to write
      // back.
      event.binding = Binding::parse(event.call);
      check_call(event.binding, s.name);
      s.events.push_back(std::move(event));
    }
    // Stable, so that events set for the same moment stay in their listed order.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return s;
}

// Content holds only a path; the states and the entry come from the JSON resource it names. Null
// or an empty path means no controller and gives an empty one without an error.
AnimatorController Codec<AnimatorController>::from_json(const Json& j, const RefContext& ctx) {
  AnimatorController c;
  if (j.is_null()) return c;
  c.path = Codec<std::string>::from_json(j, ctx);
  if (c.path.empty()) return c;
  const Json* res = Resources::json(c.path);
  if (!res) throw ContentError("animator controller \"" + c.path + "\" not found");
  if (!res->is_object() || !res->contains("states"))
    throw ContentError("animator controller \"" + c.path + "\" is not {\"entry\", \"states\": [...]}");
  // Errors from the states name the state but not the file, so they are thrown again with the
  // controller's path in front.
  try {
    c.states = Codec<std::vector<AnimationState>>::from_json((*res)["states"], ctx);
    if (res->contains("entry")) c.entry = Codec<std::string>::from_json((*res)["entry"], ctx);
  } catch (const ContentError& e) {
    throw ContentError("animator controller \"" + c.path + "\": " + e.what());
  }
  // An empty entry is allowed. A given one must be among the controller's own states; those an
  // Animator adds itself are not known here.
  if (!c.entry.empty() && std::none_of(c.states.begin(), c.states.end(),
                                       [&](const AnimationState& s) { return s.name == c.entry; }))
    throw ContentError("animator controller \"" + c.path + "\": entry \"" + c.entry +
                       "\" is not one of its states");
  return c;
}

// The reference is to the Animator's own list, which a later resolve() may rebuild, so states
// taken from it should not be held across a change of frames_dir.
const std::vector<AnimationState>& Animator::resolved_states() {
  resolve();
  return resolved_;
}

// Built once, and again when code gives the object other art (frames_dir) after it was created.
void Animator::resolve() {
  // Only an assignment to frames_dir can call for the states to be made again.
  if (resolved_ok_ && frames_dir.assignments() == resolved_assignments_) return;
  // Not while events run: the state they belong to must stay where it is.
  if (dispatching_) return;
  // Noted only once the dispatch test is passed, so a folder assigned by an event still counts as
  // new at the next call. Assigning the same text again costs one comparison and no rebuild.
  resolved_assignments_ = frames_dir.assignments();
  if (resolved_ok_ && resolved_dir_ == frames_dir.str()) return;
  resolved_ok_ = true;
  resolved_dir_ = frames_dir;
  ++resolved_generation_;
  // Works on a copy, so the controller keeps its {dir} placeholders and can be resolved again for
  // another folder.
  resolved_ = controller.states;
  // The object's own states win over the controller's by name. Idle and Run from the controller
  // with Run and Jump of its own give Idle, its own Run, Jump: a replaced state keeps its index
  // and new ones go at the end.
  for (auto& own : states) {
    auto same = std::find_if(resolved_.begin(), resolved_.end(),
                             [&](const AnimationState& s) { return s.name == own.name; });
    if (same != resolved_.end())
      *same = own;
    else
      resolved_.push_back(own);
  }
  for (auto& s : resolved_)
    for (auto& f : s.frames) f = replace_all(f, "{dir}", frames_dir);
  // current_ is an index that outlives the rebuild, so it is tested against the new list before
  // the state's timeline is copied again.
  if (current_ >= 0 && size_t(current_) < resolved_.size()) copy_timeline();
}

// These names are what content and event calls use, so renaming one breaks the content that
// mentions it. The casts pick one Play overload each; their one and two arguments tell them apart
// when check_call looks them up.
void register_animation_types(Registry& registry) {
  registry.add<Animator>("Animator")
      .field("controller", &Animator::controller)
      .field("states", &Animator::states)
      .field("entry", &Animator::entry)
      .field("frames_dir", &Animator::frames_dir)
      .field("speed", &Animator::speed)
      .field("sprite_target", &Animator::sprite_target)
      .field("keys_target", &Animator::keys_target)
      .property("current_state", [](const Animator& a) { return a.current_state(); })
      .property("requested_state", [](const Animator& a) { return a.requested_state(); })
      .property("normalized_time", [](const Animator& a) { return a.normalized_time(); })
      .property("current_frame", [](const Animator& a) { return a.current_frame(); })
      .op("Play", static_cast<void (Animator::*)(const std::string&, float)>(&Animator::Play))
      .op("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
}

}  // namespace engine
