#pragma once
// The arithmetic a finished run is paid and levelled with, shared by the ride (which banks the
// run into the profile) and the results screen (which shows the same numbers again): rounding
// half to even, and the experience a score is worth at a given level.
//
// Experience: the whole part of the level is the level shown, the fraction the progress towards
// the next one. A run adds score / divisor / 100, rounded to hundredths, the divisor growing with
// the level band so that high levels take ever larger scores.
namespace game::LevelProgress {

// `value` rounded to `decimals` places, a tie going to the even neighbour (62.5 gives 62).
double RoundHalfEven(double value, int decimals);

// The score divisor of the band `level` lies in: [1, 2) 100, [2, 3) 300, [3, 4) 600,
// [4, 5) 1000, [5, 10) 1500, [10, 15) 2000, [15, 20) 3000, anything else 4000.
int Divisor(float level);

// The levels a score of `score` earns when started at `level`: score / divisor / 100, rounded to
// two decimals, half to even.
float Gain(float score, float level);

// The fraction of `level` beyond its whole part, within 0..1 and rounded to two decimals: what
// the level circle shows.
float CircleFraction(float level);

}  // namespace game::LevelProgress
