#include "game/results/LevelProgress.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace game::LevelProgress {

double RoundHalfEven(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  const double scale = std::pow(10.0, decimals);
  // nearbyint honours the current rounding mode, whose default is to nearest, ties to even; it is
  // asked for explicitly in case something changed it.
  const int mode = std::fegetround();
  if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value * scale) / scale;
  if (mode != FE_TONEAREST) std::fesetround(mode);
  return rounded;
}

int Divisor(float level) {
  struct Band {
    float from, to;
    int divisor;
  };
  static constexpr Band kBands[] = {{1, 2, 100},   {2, 3, 300},    {3, 4, 600},   {4, 5, 1000},
                                    {5, 10, 1500}, {10, 15, 2000}, {15, 20, 3000}};
  for (const Band& b : kBands)
    if (level >= b.from && level < b.to) return b.divisor;
  return 4000;  // level 20 and above, and a level below 1 that should not exist
}

float Gain(float score, float level) {
  const float raw = score / static_cast<float>(Divisor(level)) / 100.0f;
  return static_cast<float>(RoundHalfEven(raw, 2));
}

float CircleFraction(float level) {
  const float fraction = std::clamp(level - std::trunc(level), 0.0f, 1.0f);
  return static_cast<float>(RoundHalfEven(fraction, 2));
}

}  // namespace game::LevelProgress
