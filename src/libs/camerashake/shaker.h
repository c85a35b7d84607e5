#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace camerashake {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

// What the shakes add to the camera's rest pose in one frame.
struct Offset {
  Vec3 position;  // world units
  Vec3 rotation;  // degrees about x, y and z
};

// How much of a shake's magnitude reaches each axis: a shake of magnitude m moves the camera by up
// to m * position.x units along x and turns it by up to m * rotation.z degrees about z, and so on.
struct Influence {
  Vec3 position{0.15f, 0.15f, 0.15f};
  Vec3 rotation{1.0f, 1.0f, 1.0f};
};

// Shakes one camera with smooth noise. Several shakes may run at once; their offsets add up.
class Shaker {
 public:
  // The same seed and the same calls give the same offsets.
  explicit Shaker(std::uint32_t seed = 1, Influence influence = {});

  // Starts a shake that grows from nothing to `magnitude` over `fade_in` seconds, then dies away over
  // `fade_out` seconds and is removed. `roughness` is how many bumps per second the noise runs
  // through: low is a slow sway, high a rattle. Negative times and roughness count as 0; a shake
  // with no magnitude or no length is ignored.
  void shake_once(float magnitude, float roughness, float fade_in, float fade_out);

  // Moves every shake on by `dt` seconds (negative counts as 0), drops those that have ended and
  // returns the offset to add to the camera's rest pose now.
  Offset update(float dt);

  // The offset returned by the last update; zero before the first.
  Offset offset() const { return offset_; }
  // True while any shake is still running.
  bool active() const { return !shakes_.empty(); }
  // Number of shakes still running.
  std::size_t shake_count() const { return shakes_.size(); }
  // Ends every shake at once; the offset is zero until the next shake starts.
  void clear();

  const Influence& influence() const { return influence_; }
  void set_influence(const Influence& influence) { influence_ = influence; }

 private:
  static constexpr int kChannels = 6;  // position x, y, z, then rotation x, y, z

  struct Shake {
    float magnitude;
    float roughness;
    float fade_in;
    float fade_out;
    float age = 0;  // seconds since it started
    double tick[kChannels];
    std::uint32_t seed[kChannels];
  };

  // 0 to 1: how far a shake of this age has grown, or how much of it is left.
  static float strength(const Shake& s);

  std::uint32_t random_state_;
  Influence influence_;
  std::vector<Shake> shakes_;
  Offset offset_;
};

}  // namespace camerashake
