// A fingerprint of a run's state: two runs that hash equal at the same moment are, for every purpose a
// player could see, in the same state. A replay compares these one second of game time apart.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

// 64-bit FNV-1a over the exact bits of what it is fed.
class Fnv64 {
 public:
  void bytes(const void* p, size_t n);
  void text(const std::string& s);
  void number(float f) { bytes(&f, sizeof f); }
  void number(int i) { bytes(&i, sizeof i); }
  void number(uint64_t i) { bytes(&i, sizeof i); }
  uint64_t value() const { return h_; }
  // The value as 16 hexadecimal digits.
  std::string hex() const;

 private:
  uint64_t h_ = 1469598103934665603ull;
};

// The digest of the run now: the lead animal (its pose and every field of its components, its
// statistics among them), each live enemy by id (pose and statistics), every bullet in flight, the
// game flow, the save record, the scene, the time scale and the random generator's position.
std::string StateDigest(engine::Engine& engine);
