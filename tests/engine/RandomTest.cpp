/*
 * Checks the random generator through its static interface: exact outputs for known seeds,
 * repeatability, range bounds and even spread. The generator is one shared state, so each test
 * seeds it before drawing and does not depend on what ran earlier. Integer ranges leave out their
 * top, while float ranges include both ends. StateHash stands in for the whole state, which lets a
 * test prove that two runs ended alike or that a call drew nothing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;

namespace {

// A mixed run of every kind of draw, so any change to one of them shows up.
std::vector<double> DrawMixed(int count) {
  // Doubles hold these ints and floats exactly, so two runs can be compared with plain equality.
  std::vector<double> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(Random::Range(0, 1000));
    out.push_back(Random::Range(-3.5f, 12.25f));
    out.push_back(Random::Value());
  }
  return out;
}

}  // namespace

// Pinned outputs: the generator is xoshiro256** seeded through splitmix64; these numbers were
// checked against an independent implementation of the published algorithms. If they change,
// every recorded headless replay stops reproducing.
TEST(RandomTest, GoldenValuesForSeed42) {
  Random::Seed(42);
  EXPECT_EQ(Random::StateHash(), 0xdeb9b6c982de2908ULL);
  const int expectedInts[] = {42, 2, 9, 93, 76, 84};
  for (int expected : expectedInts) EXPECT_EQ(Random::Range(0, 100), expected);

  Random::Seed(42);
  EXPECT_EQ(Random::Range(-1000000, 1000000), -441258);
  EXPECT_EQ(Random::Range(-1000000, 1000000), -456898);

  Random::Seed(42);
  EXPECT_EQ(Random::Value(), 0x1.5780b2p-4f);
  EXPECT_EQ(Random::Value(), 0x1.841366p-2f);

  // The same two draws as Value() above, scaled to the range: about 0.0839 * 9.5 - 2.5 gives
  // -1.703, and 0.379 * 9.5 - 2.5 gives 1.100.
  Random::Seed(42);
  EXPECT_EQ(Random::Range(-2.5f, 7.0f), -0x1.b40b96p+0f);
  EXPECT_EQ(Random::Range(-2.5f, 7.0f), 0x1.19ae12p+0f);
}

TEST(RandomTest, SameSeedRepeatsAndOtherSeedsDiffer) {
  Random::Seed(20240611);
  const uint64_t startHash = Random::StateHash();
  const std::vector<double> first = DrawMixed(500);
  const uint64_t endHash = Random::StateHash();

  Random::Seed(20240611);
  EXPECT_EQ(Random::StateHash(), startHash);
  EXPECT_EQ(DrawMixed(500), first);
  // Equal outputs alone could hide a state that has drifted; equal hashes show that later draws
  // will match too.
  EXPECT_EQ(Random::StateHash(), endHash);
  EXPECT_NE(startHash, endHash);

  // Neighbouring seeds must not give shifted or overlapping sequences.
  Random::Seed(20240612);
  EXPECT_NE(DrawMixed(500), first);
  EXPECT_EQ(Random::CurrentSeed(), 20240612u);
}

TEST(RandomTest, IntRangeStaysBelowTopAndReachesEveryValue) {
  struct Case {
    int min;
    int max;
  };
  // A range of one value, ranges across zero and a wholly negative one: {-10, -7} may give only
  // -10, -9 and -8.
  const Case cases[] = {{0, 1}, {0, 2}, {-3, 3}, {15, 30}, {100, 200}, {-10, -7}};
  Random::Seed(7);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      seen.insert(v);
    }
    // The draws are already known to lie in range, so as many distinct values as the span is wide
    // means none was missed.
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, IntRangeAcrossTheWholeIntSpanDoesNotOverflow) {
  Random::Seed(99);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    // The span here is 2^32 - 1, which does not fit an int, so computing max - min in int would
    // overflow.
    const int v = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, EmptyOrReversedIntRangeAnswersMinWithoutDrawing) {
  Random::Seed(5);
  const uint64_t before = Random::StateHash();
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(7, 3), 7);
  EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
  // An unchanged hash shows that no draw was used up; one extra draw would shift all later results
  // of the same seed.
  EXPECT_EQ(Random::StateHash(), before);
}

TEST(RandomTest, IntRangeIsEvenlySpread) {
  Random::Seed(1234);
  constexpr int kDraws = 100000;
  int counts[10] = {};
  for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, 10)];
  for (int bucket = 0; bucket < 10; ++bucket) {
    // Expects 10000 per bucket, give or take 1000. The standard deviation is about 95, so an even
    // generator stays well inside.
    EXPECT_NEAR(counts[bucket], kDraws / 10, kDraws / 100) << "bucket " << bucket;
  }
}

TEST(RandomTest, FloatDrawsStayWithinTheirBounds) {
  struct Case {
    float min;
    float max;
  };
  const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 7.0f}, {0.1f, 0.7f}, {7.0f, -2.5f}, {1e-6f, 1e6f}};
  Random::Seed(31337);
  for (const Case& c : cases) {
    // {7.0f, -2.5f} is reversed on purpose: unlike the int version, the float version still draws
    // between the two ends.
    const float lo = c.min < c.max ? c.min : c.max;
    const float hi = c.min < c.max ? c.max : c.min;
    double sum = 0.0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
      const float v = Random::Range(c.min, c.max);
      ASSERT_GE(v, lo) << c.min << ".." << c.max;
      ASSERT_LE(v, hi) << c.min << ".." << c.max;
      sum += v;
    }
    // The mean must lie within 2% of the width from the middle: for -2.5 to 7 that is 2.25, give
    // or take 0.19.
    EXPECT_NEAR(sum / kDraws, (static_cast<double>(lo) + hi) / 2, (hi - lo) * 0.02);
  }
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_EQ(Random::Range(3.25f, 3.25f), 3.25f);
}

// Both ends of a float range are reachable. These seeds were found by search: their first draw is
// the top and the bottom of the generator's output, so the ends come out exactly.
TEST(RandomTest, FloatRangeReachesBothEndsExactly) {
  // Both seeds depend on the seeding and on how a draw becomes a float; a change to either means
  // searching for new ones.
  constexpr uint64_t kSeedDrawingTop = 8280086;
  constexpr uint64_t kSeedDrawingBottom = 15115159;
  struct Case {
    float min;
    float max;
  };
  // With bounds such as 0.1 and 0.7, min + (max - min) can round to a neighbour of max, so the top
  // end has to be exact here and not merely close.
  const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 7.0f}, {0.1f, 0.7f}, {1e-6f, 1e6f}, {-1.0f, -0.3f}};
  for (const Case& c : cases) {
    Random::Seed(kSeedDrawingTop);
    EXPECT_EQ(Random::Range(c.min, c.max), c.max);
    Random::Seed(kSeedDrawingBottom);
    EXPECT_EQ(Random::Range(c.min, c.max), c.min);
  }
  Random::Seed(kSeedDrawingTop);
  EXPECT_EQ(Random::Value(), 1.0f);
  Random::Seed(kSeedDrawingBottom);
  EXPECT_EQ(Random::Value(), 0.0f);
}
