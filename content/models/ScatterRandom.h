#pragma once
// A small deterministic random source for laying out scenery. Scenery must look the same every
// ride and must not draw from the game's own random source, whose sequence the game rules own.
#include <cstdint>

namespace content {

class ScatterRandom {
 public:
  explicit ScatterRandom(uint32_t seed) {
    // Spread nearby seeds apart (splitmix-style) so piece 0 and piece 1 do not look alike.
    uint64_t z = static_cast<uint64_t>(seed) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state_ = static_cast<uint32_t>(z ^ (z >> 31)) | 1u;
  }

  uint32_t NextU32() {
    // xorshift32: tiny, fast and plenty for placing trees.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  float Next01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }
  // Uniform in [lo, hi); lo when the range is empty.
  int Int(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(NextU32() % static_cast<uint32_t>(hi - lo));
  }
  bool Chance(float p) { return Next01() < p; }

 private:
  uint32_t state_;
};

}  // namespace content
