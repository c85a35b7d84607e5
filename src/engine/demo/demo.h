// The platform demo ("tailrun --scene Demo"): a walker that strolls to and fro on a row of crates
// under real physics, a trigger that notices it, captions that switch between Chinese and English,
// a following camera over parallax layers, and a radial fill. Generic pieces of content, nothing
// of the game.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/particle_effect.h"
#include "engine/physics/physics.h"
#include "engine/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

class Registry;

// Walks its dynamic Rigidbody between two x positions, standing still for a half turn of its model
// at each end (the 2.5D card passes through edge-on), and can jump and run. The model faces +x at a
// yaw of 90 degrees and -x at -90. Footfalls come from its walk and run states as animation events
// calling Step(), which puffs dust. Fields:
//   speed, run_speed   units per second walking and running, at a pace of 1
//   left, right        world x where it turns round
//   turn_time          seconds of the half turn
//   jump_speed         units per second upwards at take-off
//   min_pace, max_pace the pace SetPace(0) and SetPace(1) give; the pace also speeds up the animation
//   ground_probe       units below its feet where a collider still counts as ground
//   facing             +1 walks right first, -1 left
//   model              the object that turns (default: the Animator's object)
//   animator           plays "Idle" while turning, "Jump" in the air, "Walk" or "Run" (default: first below)
//   dust, land         effects played at each footfall and on landing
class DemoWalker : public Component {
 public:
  float speed = 1.6f;
  float run_speed = 3.2f;
  float left = -5, right = 5;
  float turn_time = 0.6f;
  float jump_speed = 6;
  float min_pace = 0.5f, max_pace = 1.5f;
  float ground_probe = 0.1f;
  int facing = 1;
  Ref<GameObject> model;
  Ref<Animator> animator;
  Ref<ParticleEffect> dust;
  Ref<ParticleEffect> land;

  // Takes off when it stands on something and is not turning; returns whether it did.
  bool Jump();
  // Runs while `on` (a held button), walks otherwise.
  void Run(bool on);
  // Sets the pace from a fraction 0 to 1 (a slider), between min_pace and max_pace.
  void SetPace(float fraction);
  // A footfall: puffs dust while on the ground.
  void Step();

  // Stands on a collider (triggers aside), as felt at the last physics step.
  bool grounded() const { return grounded_; }
  bool turning() const { return turning_; }
  bool running() const { return running_; }
  float pace() const { return pace_; }
  // The horizontal speed it walks or runs at now, units per second (0 while turning).
  float target_speed() const;
  // How many half turns, footfalls, jumps and landings there were (the console and tests read them).
  int turns() const { return turns_; }
  int steps() const { return steps_; }
  int jumps() const { return jumps_; }
  int landings() const { return landings_; }

  void on_start() override;
  void on_fixed_step() override;
  void on_frame() override;

 private:
  void feel_ground(Rigidbody& body);
  void turn_round();
  void face_now();
  Ref<Rigidbody> body_;
  bool grounded_ = false;
  bool turning_ = false;
  bool running_ = false;
  float pace_ = 1;
  int turns_ = 0, steps_ = 0, jumps_ = 0, landings_ = 0;
};

// Shows one of several lines in Chinese or in English on a Text; Toggle() switches every caption of
// the scene to the other language at once. Fields:
//   chinese, english  the lines, the same index in both
//   line              the index shown
//   use_english       the language shown
//   text              the Text it writes (default: the one on its object)
class DemoCaption : public Component {
 public:
  std::vector<std::string> chinese, english;
  int line = 0;
  bool use_english = false;
  Ref<Text> text;

  // Switches all captions to the language this one does not show.
  void Toggle();
  void SetEnglish(bool english);
  void ShowLine(int index);
  // The text of the current line in the current language ("" when there is no such line).
  std::string shown() const;

  void on_start() override;

 private:
  void apply();
};

// A trigger volume that notices what walks in and out: it plays an effect while something with the
// tag is inside, lights its glow and changes a caption's line. Fields:
//   tag                     only objects with this tag count ("" counts every object)
//   effect                  played when the first one enters, stopped when the last leaves
//   label, enter_line, exit_line   the caption and the lines it shows on entering and leaving
//   glow, idle_color, active_color the card tinted while something is inside
class DemoTrigger : public Component {
 public:
  std::string tag;
  Ref<ParticleEffect> effect;
  Ref<DemoCaption> label;
  int enter_line = 1, exit_line = 2;
  Ref<SpriteRenderer> glow;
  Color idle_color{1, 1, 1, 1};
  Color active_color{1, 1, 1, 1};

  int inside() const { return int(inside_.size()); }
  // "enter NAME" and "exit NAME", in the order they happened.
  const std::vector<std::string>& log() const { return log_; }

  void on_start() override;
  void on_trigger_enter(GameObject& other) override;
  void on_trigger_exit(GameObject& other) override;

 private:
  bool counts(const GameObject& other) const;
  std::set<int> inside_;
  std::vector<std::string> log_;
};

// Keeps the camera's object level with a target's x (eased, held between min_x and max_x) and
// switches the camera's picture between colour and grey. Fields:
//   target        what it follows
//   follow        per second: the share of the gap closed in t seconds is 1 - exp(-follow t)
//   min_x, max_x  where the camera may go, world units
//   mono_color    multiplies the grey picture
class DemoCamera : public Component {
 public:
  Ref<GameObject> target;
  float follow = 2.5f;
  float min_x = -3, max_x = 3;
  Color mono_color{1, 1, 1, 1};

  // Grey (the full-screen desaturate pass) when `on`, colour otherwise.
  void SetMono(bool on);
  bool mono() const;

  void on_start() override;
  void on_late_frame() override;

 private:
  float wanted_x() const;
};

// A background layer that follows the main camera sideways by a factor, so nearer layers seem to
// pass faster, and may drift on its own (clouds) within a band `wrap` units wide round x = 0. The
// layer's position in content is where it sits while the camera is at x = 0. Fields:
//   factor  0 stays put in the world, 1 stays put on the screen
//   drift   units per second it slides by itself
//   wrap    width of the band: what drifts out at one side comes back at the other (0: no band)
class DemoParallax : public Component {
 public:
  float factor = 0.5f;
  float drift = 0;
  float wrap = 0;

  void on_start() override;
  void on_late_frame() override;

 private:
  Vec3 base_{};         // the layer's place while the camera is at x = 0
  double drifted_ = 0;  // units slid so far
};

// Sweeps an Image's fill from empty to full over `period` seconds of game time, again and again
// (a clock face, a cooldown). Fields: period (seconds), image (default: the one on its object).
class DemoFill : public Component {
 public:
  float period = 4;
  Ref<Image> image;

  void on_start() override;
  void on_frame() override;

 private:
  double elapsed_ = 0;
};

// Registers the demo's components with their fields and operations.
void register_demo_types(Registry& registry);

}  // namespace engine
