// Game time: one global time scale, scaled and unscaled frame times, the fixed step, the target rate.
#pragma once

namespace engine {

struct Time {
  float time_scale = 1.0f;         // 0 stands the game still; the loading cover runs on unscaled time
  float delta = 0;                 // scaled seconds of the current frame
  float unscaled_delta = 0;        // real seconds of the current frame
  float fixed_delta = 0.02f;       // seconds of one physics step
  double time = 0;                 // scaled seconds since start
  double unscaled_time = 0;        // unscaled seconds since start
  double fixed_time = 0;           // scaled seconds of the physics steps taken
  long frame_count = 0;
  int target_frame_rate = 60;      // frames per second the window loop aims for
  int max_fixed_steps_per_frame = 5;  // a slow frame drops physics time instead of spiralling
};

}  // namespace engine
