#include "engine/core/Random.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

// splitmix64: spreads one 64-bit seed over the generator's four words, so nearby seeds (0, 1, 2…)
// still start far apart and the state is never all zero.
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Generator {
  uint64_t seed = 0;
  uint64_t s[4] = {0, 0, 0, 0};
  bool seeded = false;

  void Seed(uint64_t value) {
    seed = value;
    uint64_t x = value;
    for (uint64_t& word : s) word = SplitMix64(x);
    seeded = true;
  }

  // xoshiro256**
  uint64_t Next() {
    if (!seeded) Seed(ClockSeed());
    const uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
  }

  static uint64_t ClockSeed() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(wall) ^ RotateLeft(static_cast<uint64_t>(mono), 32);
  }
};

Generator& Gen() {
  static Generator generator;
  return generator;
}

}  // namespace

void Random::Seed(uint64_t seed) { Gen().Seed(seed); }

uint64_t Random::CurrentSeed() {
  Generator& gen = Gen();
  if (!gen.seeded) gen.Seed(Generator::ClockSeed());
  return gen.seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) -
                                              static_cast<int64_t>(minInclusive));
  // Draws below the threshold are rejected so every value of the span is equally likely
  // (2^64 is not a multiple of most spans, and a plain modulo would favour the low values).
  const uint64_t threshold = (0 - span) % span;
  uint64_t r = Gen().Next();
  while (r < threshold) r = Gen().Next();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 rather than 2^24 makes 1 reachable.
  constexpr float kLargest = 16777215.0f;
  return static_cast<float>(Gen().Next() >> 40) / kLargest;
}

float Random::Range(float minInclusive, float maxInclusive) {
  const double t = Value();
  const double lo = minInclusive;
  const double hi = maxInclusive;
  // An explicit fused multiply-add gives the same rounding everywhere; left to itself a compiler
  // may or may not fuse min + span * t depending on the target.
  const float v = static_cast<float>(std::fma(hi - lo, t, lo));
  // Rounding can step one ulp past an end; pull it back so the bounds really bound.
  const float low = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  const float high = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  if (v < low) return low;
  if (v > high) return high;
  return v;
}

uint64_t Random::StateHash() {
  Generator& gen = Gen();
  if (!gen.seeded) gen.Seed(Generator::ClockSeed());
  uint64_t h = 0x6a09e667f3bcc908ULL;
  for (uint64_t word : gen.s) {
    uint64_t x = h ^ word;
    h = SplitMix64(x);
  }
  return h;
}

}  // namespace engine
