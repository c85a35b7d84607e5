// The backend for tests and the autoplay demo: no window, no sound, frames as fast as possible.
#pragma once

#include "engine/platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
 public:
  bool pump(Engine&) override { return true; }
  double seconds() override { return clock_ += 1.0 / 60.0; }
  bool fixed_frame_time() const override { return true; }
  std::string default_data_dir() override;
  std::vector<std::string> preferred_locales() override;

 private:
  double clock_ = 0;
};

}  // namespace engine
