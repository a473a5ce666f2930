#pragma once
// The arithmetic a finished run is paid and levelled with, shared by the ride (which banks the
// run into the profile) and the results screen (which shows the same numbers again): rounding
// half to even, and the experience a score is worth at a given level.
//
// Experience: the whole part of the level is the level shown, the fraction the progress towards
// the next one. A run adds score / divisor / 100, rounded to hundredths, the divisor growing with
// the level band so that high levels take ever larger scores.
#include <cstdint>

namespace game::LevelProgress {

// `value` rounded to `decimals` places, a tie going to the even neighbour (62.5 gives 62).
double RoundHalfEven(double value, int decimals);

// The whole number of hundredths (decimals 2) or tenths (1) that `value` shows when rounded half
// to even to that many places: 2.12 km, stored as the float 2.1199998, gives 212. Held within
// the 64-bit range; NaN gives 0.
std::int64_t ToFixed(double value, int decimals);

// numerator / denominator rounded half to even, exactly; the denominator must be positive.
std::int64_t DivideHalfEven(std::int64_t numerator, std::int64_t denominator);

// What a run pays, line by line, as the results screen counts it up. Every line comes from the
// measures as shown (distance to two decimals, the stretch times to one) in whole numbers, so a
// line never loses a coin to float truncation; each amount is held within 0..INT32_MAX.
struct CoinLines {
  int distance = 0;      // 100 a km
  int overtakes = 0;     // 10 a close overtake
  int highSpeed = 0;     // 5 a second at high speed, rounded half to even
  int oppositeLane = 0;  // 12 a second in the oncoming lanes, rounded half to even
  int snowBonus = 0;     // 15 % of the sum in the snow, truncated
  int total = 0;         // the sum of all of them
};
CoinLines PayFor(double distanceKm, int closeOvertakes, double highSpeedSeconds,
                 double oppositeSeconds, bool snow);

// The score divisor of the band `level` lies in: [1, 2) 100, [2, 3) 300, [3, 4) 600,
// [4, 5) 1000, [5, 10) 1500, [10, 15) 2000, [15, 20) 3000, anything else 4000.
int Divisor(float level);

// The levels a score of `score` earns when started at `level`: score / divisor / 100, rounded to
// two decimals, half to even (a score exactly between two hundredths goes to the even one). A
// score that is not a finite positive number earns nothing.
float Gain(float score, float level);

// The fraction of `level` beyond its whole part, within 0..1 and rounded to two decimals: what
// the level circle shows.
float CircleFraction(float level);

}  // namespace game::LevelProgress
