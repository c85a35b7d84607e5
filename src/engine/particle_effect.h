// A particle effect on an object: played and stopped by the game; the emitters that draw it are
// the platform's.
#pragma once

#include "engine/component.h"

namespace engine {

class ParticleEffect : public Component {
 public:
  bool play_on_awake = false;  // starts playing when the object is created
  float duration = 1.0f;       // seconds one cycle of emission lasts
  bool loop = true;            // emission repeats until stopped

  void on_create() override {
    if (play_on_awake) play();
  }
  virtual void play() {
    playing_ = true;
    ++plays_;
  }
  virtual void stop() { playing_ = false; }
  bool playing() const { return playing_; }
  // How many times play() was called (tests and the console).
  int plays() const { return plays_; }

 private:
  bool playing_ = false;
  int plays_ = 0;
};

}  // namespace engine
