#pragma once
// The one random source of the whole game. Lane choices, car speeds, pickup timing and the crash
// spin all draw from it, so a single Seed makes a headless run repeat exactly: same draws on every
// platform and compiler, because the generator (xoshiro256**, seeded through splitmix64) and the
// conversions to ranges are our own code rather than the standard library's distributions, whose
// results differ between implementations.
//
// Meant for the main thread: it is not locked.
#include <cstdint>

namespace engine {

class Random {
 public:
  // Restarts the sequence. Without a call the sequence is seeded from the clock on first use.
  static void Seed(uint64_t seed);

  // The seed the current sequence started from (the clock's when Seed was never called), so a run
  // can log it and be replayed.
  static uint64_t CurrentSeed();

  // A whole number in [minInclusive, maxExclusive). When maxExclusive <= minInclusive the answer
  // is minInclusive and nothing is drawn.
  static int Range(int minInclusive, int maxExclusive);

  // A float in [minInclusive, maxInclusive], both ends reachable. Reversed bounds are accepted and
  // give a value between them.
  static float Range(float minInclusive, float maxInclusive);

  // A float in [0, 1], both ends reachable.
  static float Value();

  // A digest of the generator's state, for checking that two runs drew exactly alike.
  static uint64_t StateHash();
};

}  // namespace engine
