// The game's own transcendental functions: fixed bits for fixed inputs (any change to them changes
// every ride, so it must be deliberate), closeness to the true values over the ranges the game
// uses, the C library's special values, and the rotation helpers against glm's.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/core/ExactMath.h"

using E = engine::ExactMath;

namespace {

// The distance between two floats in representable steps.
int64_t UlpsApart(float a, float b) {
  auto ordered = [](float f) {
    const int32_t i = std::bit_cast<int32_t>(f);
    return i < 0 ? int64_t{INT32_MIN} - i : int64_t{i};
  };
  return std::llabs(ordered(a) - ordered(b));
}

TEST(ExactMathTest, GoldenBitsThatNoCLibraryDecides) {
  const struct {
    const char* what;
    float got, want;
  } cases[] = {
      {"sin 0.5", E::Sin(0.5f), 0x1.eaee88p-2f},
      {"sin -3", E::Sin(-3.0f), -0x1.210386p-3f},
      {"sin 100", E::Sin(100.0f), -0x1.03425cp-1f},
      {"sin 4000.5", E::Sin(4000.5f), -0x1.e64a62p-1f},
      {"cos 1", E::Cos(1.0f), 0x1.14a28p-1f},
      {"cos 1e4", E::Cos(1e4f), -0x1.e780e8p-1f},
      {"cos -2.5", E::Cos(-2.5f), -0x1.9a2f7ep-1f},
      {"tan 0.7", E::Tan(0.7f), 0x1.af406cp-1f},
      {"tan -1.2", E::Tan(-1.2f), -0x1.493c46p+1f},
      {"asin 0.3", E::Asin(0.3f), 0x1.38015ap-2f},
      {"asin -0.999", E::Asin(-0.999f), -0x1.86acap+0f},
      {"acos 0.1", E::Acos(0.1f), 0x1.787b22p+0f},
      {"acos -0.6", E::Acos(-0.6f), 0x1.1b6e1ap+1f},
      {"acos 0.99999", E::Acos(0.99999f), 0x1.2548fcp-8f},
      {"atan 0.75", E::Atan(0.75f), 0x1.4978fap-1f},
      {"atan -20", E::Atan(-20.0f), -0x1.8555a2p+0f},
      {"atan2 1 2", E::Atan2(1.0f, 2.0f), 0x1.dac67p-2f},
      {"atan2 -3 -4", E::Atan2(-3.0f, -4.0f), -0x1.3fc176p+1f},
      {"atan2 0.001 -5", E::Atan2(0.001f, -5.0f), 0x1.921928p+1f},
      {"exp -0.25", E::Exp(-0.25f), 0x1.8ebefap-1f},
      {"exp 3", E::Exp(3.0f), 0x1.415e5cp+4f},
      {"exp2 0.1", E::Exp2(0.1f), 0x1.125fbep+0f},
      {"exp2 -7.3", E::Exp2(-7.3f), 0x1.9fdf88p-8f},
      {"log2 3", E::Log2(3.0f), 0x1.95c01ap+0f},
      {"log2 0.01", E::Log2(0.01f), -0x1.a934fp+2f},
      {"log2 1.5e7", E::Log2(1.5e7f), 0x1.7d6a54p+4f},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::bit_cast<uint32_t>(c.got), std::bit_cast<uint32_t>(c.want))
        << c.what << ": " << std::hexfloat << c.got << " instead of " << c.want;
}

// Against the double-precision C library rounded to float, which is within half an ulp of the true
// value: a wrong term, constant or range reduction shows here long before it shows in a ride.
TEST(ExactMathTest, WithinAnUlpOfTheTrueValueOverTheGamesRanges) {
  const struct {
    const char* what;
    float (*ours)(float);
    double (*truth)(double);
    float from, to;
  } functions[] = {
      {"sin", E::Sin, [](double x) { return std::sin(x); }, -3000.0f, 3000.0f},
      {"cos", E::Cos, [](double x) { return std::cos(x); }, -3000.0f, 3000.0f},
      {"tan", E::Tan, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
      {"atan", E::Atan, [](double x) { return std::atan(x); }, -50.0f, 50.0f},
      {"asin", E::Asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
      {"acos", E::Acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
      {"exp", E::Exp, [](double x) { return std::exp(x); }, -80.0f, 80.0f},
      {"exp2", E::Exp2, [](double x) { return std::exp2(x); }, -120.0f, 120.0f},
      {"log2", E::Log2, [](double x) { return std::log2(x); }, 1e-6f, 1e6f},
  };
  constexpr int kSteps = 20011;  // prime, so the samples do not line up with pi
  for (const auto& f : functions) {
    int64_t worst = 0;
    for (int i = 0; i <= kSteps; ++i) {
      const float x = f.from + (f.to - f.from) * static_cast<float>(i) / kSteps;
      worst = std::max(worst, UlpsApart(f.ours(x), static_cast<float>(f.truth(x))));
    }
    EXPECT_LE(worst, 1) << f.what;
  }
  int64_t worst = 0;
  for (int i = 0; i <= 400; ++i)
    for (int j = 0; j <= 40; ++j) {
      const float y = -50.0f + 0.25f * static_cast<float>(i), x = -10.0f + 0.5f * j;
      worst = std::max(worst, UlpsApart(E::Atan2(y, x), static_cast<float>(std::atan2(y, x))));
    }
  EXPECT_LE(worst, 1) << "atan2";
}

TEST(ExactMathTest, SpecialValuesAsTheCLibraryGivesThem) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const float pi = static_cast<float>(M_PI);
  const struct {
    const char* what;
    float got, want;
  } cases[] = {
      {"atan2 +0 +0", E::Atan2(0.0f, 0.0f), 0.0f},
      {"atan2 -0 +0", E::Atan2(-0.0f, 0.0f), -0.0f},
      {"atan2 +0 -0", E::Atan2(0.0f, -0.0f), pi},
      {"atan2 -0 -0", E::Atan2(-0.0f, -0.0f), -pi},
      {"atan2 1 0", E::Atan2(1.0f, 0.0f), pi / 2},
      {"atan2 inf inf", E::Atan2(inf, inf), pi / 4},
      {"atan2 1 -inf", E::Atan2(1.0f, -inf), pi},
      {"sin -0", E::Sin(-0.0f), -0.0f},
      {"asin 1", E::Asin(1.0f), pi / 2},
      {"acos -1", E::Acos(-1.0f), pi},
      {"acos 1", E::Acos(1.0f), 0.0f},
      {"exp2 10", E::Exp2(10.0f), 1024.0f},
      {"exp2 200", E::Exp2(200.0f), inf},
      {"exp -200", E::Exp(-200.0f), 0.0f},
      {"log2 0.125", E::Log2(0.125f), -3.0f},
      {"log2 0", E::Log2(0.0f), -inf},
      {"log2 inf", E::Log2(inf), inf},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::bit_cast<uint32_t>(c.got), std::bit_cast<uint32_t>(c.want)) << c.what;
  for (const float x : {E::Sin(inf), E::Cos(nan), E::Tan(-inf), E::Asin(1.5f), E::Acos(-2.0f),
                        E::Atan2(nan, 1.0f), E::Exp2(nan), E::Log2(-1.0f)})
    EXPECT_TRUE(std::isnan(x));
  EXPECT_EQ(E::PowerOfTen(0), 1.0);
  EXPECT_EQ(E::PowerOfTen(22), 1e22);
  EXPECT_EQ(E::PowerOfTen(-3), 1e-3);
}

TEST(ExactMathTest, RotationsMatchGlmsWithinRounding) {
  const glm::vec3 axis = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
  for (const float angle : {0.0f, 0.4f, -2.0f, 3.1f, 7.0f}) {
    const glm::quat q = E::AngleAxis(angle, axis), g = glm::angleAxis(angle, axis);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], g[i], 1e-6f) << angle;
    const glm::mat4 base = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
    const glm::mat4 m = E::Rotate(base, angle, axis), gm = glm::rotate(base, angle, axis);
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[c][r], gm[c][r], 1e-5f) << angle;
  }
  const glm::quat a = E::AngleAxis(0.2f, axis), b = E::AngleAxis(2.2f, axis);
  for (const float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
    const glm::quat s = E::Slerp(a, b, t), g = glm::slerp(a, b, t);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(s[i], g[i], 1e-6f) << t;
  }
  // The shorter way round, from a rotation to the far side of its double cover...
  const glm::quat halfway = E::Slerp(a, -b, 0.5f), g = glm::slerp(a, -b, 0.5f);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(halfway[i], g[i], 1e-6f);
  // ...and nearly equal rotations, where the arc's sine is almost zero, stay finite and unit.
  const glm::quat close = E::Slerp(a, E::AngleAxis(0.2000001f, axis), 0.5f);
  EXPECT_NEAR(glm::length(close), 1.0f, 1e-6f);
}

}  // namespace
