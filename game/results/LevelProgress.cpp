#include "game/results/LevelProgress.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "engine/core/ExactMath.h"
#include "game/shared/Amounts.h"

namespace game::LevelProgress {

double RoundHalfEven(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  const double scale = engine::ExactMath::PowerOfTen(decimals);
  // nearbyint honours the current rounding mode, whose default is to nearest, ties to even; it is
  // asked for explicitly in case something changed it.
  const int mode = std::fegetround();
  if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value * scale) / scale;
  if (mode != FE_TONEAREST) std::fesetround(mode);
  return rounded;
}

std::int64_t ToFixed(double value, int decimals) {
  if (std::isnan(value)) return 0;
  // 2^62 keeps the conversion defined and leaves room to multiply a line by its rate.
  constexpr double kLimit = 4611686018427387904.0;
  const double scaled = RoundHalfEven(value * engine::ExactMath::PowerOfTen(decimals), 0);
  return static_cast<std::int64_t>(std::clamp(scaled, -kLimit, kLimit));
}

std::int64_t DivideHalfEven(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  std::int64_t remainder = numerator % denominator;
  if (remainder < 0) {  // floor division, so the remainder is within 0..denominator-1
    remainder += denominator;
    --quotient;
  }
  const std::int64_t twice = 2 * remainder;
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
  return quotient;
}

namespace {
// Far above any line a balance can hold, far below where the rates would overflow.
constexpr std::int64_t kTenthsCap = std::int64_t{1} << 40;
}  // namespace

CoinLines PayFor(double distanceKm, int closeOvertakes, double highSpeedSeconds,
                 double oppositeSeconds, bool snow) {
  // Rates are applied to whole tenths and hundredths; ToFixed's bound keeps every product and
  // sum here inside 64 bits, and each line is then held to what a balance can hold.
  auto tenths = [](double seconds) {
    return std::clamp<std::int64_t>(ToFixed(seconds, 1), 0, kTenthsCap);
  };
  CoinLines lines;
  lines.distance = Amounts::Clamp(ToFixed(distanceKm, 2));
  lines.overtakes = Amounts::Clamp(static_cast<std::int64_t>(closeOvertakes) * 10);
  lines.highSpeed = Amounts::Clamp(DivideHalfEven(tenths(highSpeedSeconds) * 5, 10));
  lines.oppositeLane = Amounts::Clamp(DivideHalfEven(tenths(oppositeSeconds) * 12, 10));
  const std::int64_t sum = static_cast<std::int64_t>(lines.distance) + lines.overtakes +
                           lines.highSpeed + lines.oppositeLane;
  if (snow) lines.snowBonus = Amounts::Clamp(std::int64_t{Amounts::Clamp(sum)} * 15 / 100);
  lines.total = Amounts::Clamp(sum + lines.snowBonus);
  return lines;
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
  if (!std::isfinite(score) || score <= 0.0f) return 0.0f;
  // score / divisor in doubles is exact at every tie of a whole score, so the half-to-even rule
  // sees the true value; in floats 150 / 100 / 100 is 0.01499..., which would round down.
  const double hundredths = RoundHalfEven(static_cast<double>(score) / Divisor(level), 0);
  return static_cast<float>(hundredths / 100.0);
}

float CircleFraction(float level) {
  const float fraction = std::clamp(level - std::trunc(level), 0.0f, 1.0f);
  return static_cast<float>(RoundHalfEven(fraction, 2));
}

}  // namespace game::LevelProgress
