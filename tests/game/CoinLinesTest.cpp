// The whole-number arithmetic a run is paid with: half-to-even division, the lines from the
// measures as shown, saturating amounts and the level gain at its ties.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/results/LevelProgress.h"
#include "game/shared/Amounts.h"

namespace {

namespace LP = game::LevelProgress;

TEST(CoinLinesTest, DivisionRoundsHalfToEven) {
  const struct {
    std::int64_t n, d, q;
  } cases[] = {{625, 10, 62},   {635, 10, 64}, {626, 10, 63}, {624, 10, 62},
               {5, 10, 0},      {15, 10, 2},   {0, 10, 0},    {-625, 10, -62},
               {-626, 10, -63}, {444, 10, 44}, {7, 1, 7}};
  for (const auto& c : cases) EXPECT_EQ(LP::DivideHalfEven(c.n, c.d), c.q) << c.n << "/" << c.d;
}

TEST(CoinLinesTest, FixedPointIsTheValueAsShown) {
  // Cutting the value off after two digits would give 211, one less than the player reads on
  // screen.
  EXPECT_EQ(LP::ToFixed(2.12f, 2), 212);  // the float is 2.1199998
  EXPECT_EQ(LP::ToFixed(0.29f, 2), 29);
  EXPECT_EQ(LP::ToFixed(12.5f, 1), 125);
  EXPECT_EQ(LP::ToFixed(0.125, 2), 12);  // a tie goes to the even hundredth
  EXPECT_EQ(LP::ToFixed(std::nan(""), 2), 0);
  // 1e300 times 100 has no 64-bit form, so only the size and sign of the held value are tested.
  EXPECT_GT(LP::ToFixed(1e300, 2), std::int64_t{1} << 61);  // held, not undefined
  EXPECT_LT(LP::ToFixed(-INFINITY, 2), 0);
}

TEST(CoinLinesTest, PayForCountsEachLineFromTheShownMeasures) {
  const struct {
    const char* what;
    double km;
    int overtakes;
    double fast, opposite;
    bool snow;
    int distance, highSpeed, oppositeLane, bonus, total;
  } cases[] = {
      {"the worked example", 2.5, 7, 12.5, 3.5, false, 250, 62, 42, 0, 424},
      {"in the snow", 2.5, 7, 12.5, 3.5, true, 250, 62, 42, 63, 487},
      {"2.12 km pays 212, not 211", 2.12f, 0, 0, 0, false, 212, 0, 0, 0, 212},
      {"13.5 s fast rounds up to the even 68", 0, 0, 13.5, 0, false, 0, 68, 0, 0, 68},
      {"3.7 s opposite is 44.4", 0, 0, 0, 3.7f, false, 0, 0, 44, 0, 44},
      {"nothing at all", 0, 0, 0, 0, true, 0, 0, 0, 0, 0},
  };
  // The first case works out as 2.5 km at 100, 7 overtakes at 10, 12.5 s at 5 (62.5, tie to 62)
  // and 3.5 s at 12: 250 + 70 + 62 + 42 = 424. Snow adds 15 % of that sum, 63.6, cut to 63.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LP::CoinLines lines = LP::PayFor(c.km, c.overtakes, c.fast, c.opposite, c.snow);
    EXPECT_EQ(lines.distance, c.distance);
    EXPECT_EQ(lines.overtakes, c.overtakes * 10);
    EXPECT_EQ(lines.highSpeed, c.highSpeed);
    EXPECT_EQ(lines.oppositeLane, c.oppositeLane);
    EXPECT_EQ(lines.snowBonus, c.bonus);
    EXPECT_EQ(lines.total, c.total);
  }
}

// Measures no real ride reaches (designer values gone wrong) still pay a balance can hold.
TEST(CoinLinesTest, PayForHoldsEveryLineWithinTheBalancesRange) {
  const LP::CoinLines huge = LP::PayFor(1e30, INT_MAX, 1e30, 1e30, true);
  for (int line : {huge.distance, huge.overtakes, huge.highSpeed, huge.oppositeLane, huge.total})
    EXPECT_EQ(line, INT_MAX);
  // The bonus is 15 % of the already limited total. Splitting off the hundreds keeps this
  // expression inside int, where INT_MAX * 15 would overflow.
  EXPECT_EQ(huge.snowBonus, INT_MAX / 100 * 15 + INT_MAX % 100 * 15 / 100);
  const LP::CoinLines broken = LP::PayFor(-5, -3, std::nan(""), -INFINITY, true);
  EXPECT_EQ(broken.total, 0);
}

TEST(CoinLinesTest, AmountsSaturateAtBothEnds) {
  using game::Amounts::Add;
  // The plain sum, 2147484024, is 377 beyond INT_MAX.
  EXPECT_EQ(Add(2147483600, 424), INT_MAX);
  EXPECT_EQ(Add(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(Add(100, -250), 0);
  EXPECT_EQ(Add(-2147483640, 424), 0) << "a stored negative balance is not made worse";
  // The gain is 64 bits wide, so even the addition must not wrap before the limit is applied.
  EXPECT_EQ(Add(5, std::numeric_limits<std::int64_t>::max()), INT_MAX);
  EXPECT_EQ(Add(5, std::numeric_limits<std::int64_t>::min()), 0);
  EXPECT_EQ(Add(1000, 656), 1656);
}

TEST(CoinLinesTest, LevelGainRoundsItsTiesToEven) {
  EXPECT_FLOAT_EQ(LP::Gain(600, 1.2f), 0.06f);
  EXPECT_FLOAT_EQ(LP::Gain(150, 1.0f), 0.02f);  // 0.015, which floats make 0.01499...
  EXPECT_FLOAT_EQ(LP::Gain(250, 1.0f), 0.02f);  // 0.025 to the even hundredth
  // A higher level makes points worth less: at level 1's rate of 10000 points a level, 6000 would
  // give 0.60.
  EXPECT_FLOAT_EQ(LP::Gain(6000, 12.0f), 0.03f);
  EXPECT_EQ(LP::Gain(-600, 1.0f), 0.0f);
  EXPECT_EQ(LP::Gain(std::nanf(""), 1.0f), 0.0f);
}

}  // namespace
