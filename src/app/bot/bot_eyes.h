// What the bot sees: the screens that are up and the buttons on them, found by what they do (the
// operation a button calls) and where a tap reaches them; and the level in its own frame (x along the
// level, up away from the floor): the lead animal, the solid ground, the enemies, their shots and the
// boss portal.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/camera.h"

namespace engine {
class Engine;
class GameObject;
}

// A shown button that calls `op` ("AwardView.NextLV") on a shown screen, where a tap reaches it first,
// in window pixels; nothing when there is none or something covers it.
std::optional<engine::Vec2> FindButton(engine::Engine& engine, const std::string& op);
// Where to tap a shown screen object so that it is reached, if it is.
std::optional<engine::Vec2> TapPoint(engine::Engine& engine, engine::GameObject& object);
// A screen that is open and shown.
bool ScreenShown(const std::string& name);
// Where a finger goes down to drag the level screen's claw area (off its buttons), near `near` if it
// can, in window pixels; nothing when the area is not shown.
std::optional<engine::Vec2> ClawDragStart(engine::Engine& engine, engine::Vec2 near);

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct LevelView {
  bool valid = false;   // a lead animal is in a level
  int dic = 1;          // the gravity sign: level frame = world x and y times this
  engine::Vec2 lead;    // centre of the lead animal
  engine::Vec2 speed;   // its controller's speed
  float half_width = 0.6f, half_height = 0.65f;
  int direction = 1;    // the way it faces
  bool grounded = false;
  int jumps_left = 0;
  bool can_sprint = false;
  bool in_game = false;  // the start button has been pressed
  float health = 1;      // share of full health
  std::vector<Box> solids;  // floors and walls
  std::vector<Box> lifts;   // upward boosters: a jump into one throws the lead animal up
  struct Enemy {
    engine::Vec2 at;
    bool boss = false;
    float health = 1;  // share of full health
    float reach = 1;   // how far either side of its middle its blows (or its aim) reach
  };
  std::vector<Enemy> enemies;
  std::vector<engine::Vec2> shots;  // enemy shots in flight
  std::optional<engine::Vec2> portal;
  // The claw: whether one is there and idle, and how far it reaches.
  bool claw_ready = false;
  float claw_reach = 0;
  bool pulling = false;  // a pull is under way
  bool immune = false;   // just revived: hits do nothing

  // Window pixels of a point of the level's frame (the plane the level is played in), if on screen.
  std::optional<engine::Vec2> on_screen(engine::Vec2 level_point) const;

  // The top of the highest solid under x at or below `below`, if any.
  std::optional<float> ground_under(float x, float below) const;
  // Whether the straight way from a to b (level frame) crosses no solid.
  bool clear_between(engine::Vec2 a, engine::Vec2 b) const;

  std::optional<engine::CameraView> camera;  // the main camera, as it shows the level now
};

// Reads the level; the solids are read again when the scene changes.
class LevelEyes {
 public:
  LevelView look(engine::Engine& engine);

 private:
  std::string scene_;
  long frame_read_ = -1000;
  std::vector<Box> world_solids_, world_lifts_;  // world frame
};
