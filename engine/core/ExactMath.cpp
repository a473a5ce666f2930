#include "engine/core/ExactMath.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// pi/2 in pieces whose leading ones have short mantissas, so that k times each of them is exact
// and x - k pi/2 loses nothing for any k a game angle reaches (below 2^20).
constexpr double kHalfPi1 = 0x1.921fb544p0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2ep-69;
constexpr double kHalfPi3Tail = 0x1.b839a252049c1p-104;

// c[0] + x (c[1] + x (c[2] + ...)), evaluated the same way everywhere.
template <size_t N>
double Horner(const std::array<double, N>& c, double x) {
  double sum = c[N - 1];
  for (size_t i = N - 1; i-- > 0;) sum = c[i] + x * sum;
  return sum;
}

// Taylor series; on the reduced ranges below their first omitted term is under 1e-17.
constexpr std::array<double, 8> kSinTerms = {
    1.0,          -1.0 / 6,        1.0 / 120,        -1.0 / 5040,
    1.0 / 362880, -1.0 / 39916800, 1.0 / 6227020800, -1.0 / 1307674368000};
constexpr std::array<double, 9> kCosTerms = {1.0,
                                             -1.0 / 2,
                                             1.0 / 24,
                                             -1.0 / 720,
                                             1.0 / 40320,
                                             -1.0 / 3628800,
                                             1.0 / 479001600,
                                             -1.0 / 87178291200,
                                             1.0 / 20922789888000};
constexpr std::array<double, 9> kAtanTerms = {1.0,       -1.0 / 3, 1.0 / 5,   -1.0 / 7, 1.0 / 9,
                                              -1.0 / 11, 1.0 / 13, -1.0 / 15, 1.0 / 17};
constexpr std::array<double, 11> kAtanhTerms = {1.0,      1.0 / 3,  1.0 / 5,  1.0 / 7,
                                                1.0 / 9,  1.0 / 11, 1.0 / 13, 1.0 / 15,
                                                1.0 / 17, 1.0 / 19, 1.0 / 21};
constexpr std::array<double, 15> kExpTerms = {1.0,
                                              1.0,
                                              1.0 / 2,
                                              1.0 / 6,
                                              1.0 / 24,
                                              1.0 / 120,
                                              1.0 / 720,
                                              1.0 / 5040,
                                              1.0 / 40320,
                                              1.0 / 362880,
                                              1.0 / 3628800,
                                              1.0 / 39916800,
                                              1.0 / 479001600,
                                              1.0 / 6227020800,
                                              1.0 / 87178291200};
constexpr double kLn2 = 0.693147180559945309417;
constexpr double kLog2E = 1.44269504088896340736;

// sin and cos of x at once: x less the nearest multiple of pi/2, then the series on what is left
// (at most pi/4 either way) and the quadrant's signs.
struct SinCos {
  double sin, cos;
};

SinCos SinCosOf(double x) {
  if (!std::isfinite(x)) return {kNaN, kNaN};
  // Far out, first a whole number of (double) turns off, exactly: the answer stays the same on
  // every machine, if not as accurate as nearer in.
  if (std::abs(x) > 0x1p20) x = std::fmod(x, 2 * kPi);
  const double k = std::floor(x * (2 / kPi) + 0.5);
  double r = x - k * kHalfPi1;
  r -= k * kHalfPi2;
  r -= k * kHalfPi3;
  r -= k * kHalfPi3Tail;
  const double r2 = r * r;
  const double s = r * Horner(kSinTerms, r2);
  const double c = Horner(kCosTerms, r2);
  switch (static_cast<long long>(k) & 3) {
    case 0:
      return {s, c};
    case 1:
      return {c, -s};
    case 2:
      return {-s, -c};
    default:
      return {-c, s};
  }
}

// atan of t >= 0: beyond 1 through atan(t) = pi/2 - atan(1/t), then three halvings of the angle
// (atan t = 2 atan(t / (1 + sqrt(1 + t^2)))) bring it under tan(pi/32) for the series.
double AtanOfNonNegative(double t) {
  if (t == kInf) return kHalfPi;
  const bool inverted = t > 1;
  if (inverted) t = 1 / t;
  for (int i = 0; i < 3; ++i) t = t / (1 + std::sqrt(1 + t * t));
  const double a = 8 * (t * Horner(kAtanTerms, t * t));
  return inverted ? kHalfPi - a : a;
}

double Atan2Of(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  const double ay = std::abs(y), ax = std::abs(x);
  double a;
  if (ay == 0 && ax == 0)
    a = 0;
  else if (ay == kInf && ax == kInf)
    a = kPi / 4;
  else
    a = AtanOfNonNegative(ay / ax);
  if (std::signbit(x)) a = kPi - a;
  return std::copysign(a, y);
}

double Exp2Of(double x) {
  if (std::isnan(x)) return kNaN;
  if (x > 1100) return kInf;
  if (x < -1100) return 0;
  const double k = std::floor(x + 0.5);
  const double r = x - k;  // exact, within [-1/2, 1/2]
  return std::ldexp(Horner(kExpTerms, r * kLn2), static_cast<int>(k));
}

}  // namespace

float ExactMath::Sin(float radians) { return static_cast<float>(SinCosOf(radians).sin); }
float ExactMath::Cos(float radians) { return static_cast<float>(SinCosOf(radians).cos); }

float ExactMath::Tan(float radians) {
  const SinCos sc = SinCosOf(radians);
  return static_cast<float>(sc.sin / sc.cos);
}

// 1 - x^2 is exact in double for a float x, so the square root is the only rounding near +-1.
float ExactMath::Asin(float x) {
  const double d = x;
  if (std::abs(d) > 1) return static_cast<float>(kNaN);
  return static_cast<float>(Atan2Of(d, std::sqrt(1 - d * d)));
}

float ExactMath::Acos(float x) {
  const double d = x;
  if (std::abs(d) > 1) return static_cast<float>(kNaN);
  return static_cast<float>(Atan2Of(std::sqrt(1 - d * d), d));
}

float ExactMath::Atan(float x) {
  if (std::isnan(x)) return x;
  return static_cast<float>(std::copysign(AtanOfNonNegative(std::abs(static_cast<double>(x))), x));
}

float ExactMath::Atan2(float y, float x) { return static_cast<float>(Atan2Of(y, x)); }
float ExactMath::Exp(float x) { return static_cast<float>(Exp2Of(x * kLog2E)); }
float ExactMath::Exp2(float x) { return static_cast<float>(Exp2Of(x)); }

// x = m 2^e with m within [sqrt(1/2), sqrt(2)), and ln m = 2 atanh((m - 1) / (m + 1)).
float ExactMath::Log2(float x) {
  const double d = x;
  if (std::isnan(d) || d < 0) return static_cast<float>(kNaN);
  if (d == 0) return -std::numeric_limits<float>::infinity();
  if (d == kInf) return std::numeric_limits<float>::infinity();
  int e = 0;
  double m = std::frexp(d, &e);
  if (m < 0.70710678118654752440) {
    m *= 2;
    --e;
  }
  const double s = (m - 1) / (m + 1);
  const double lnM = 2 * (s * Horner(kAtanhTerms, s * s));
  return static_cast<float>(e + lnM / kLn2);
}

double ExactMath::PowerOfTen(int exponent) {
  if (exponent < 0) return 1 / PowerOfTen(-exponent);
  double p = 1;
  for (int i = 0; i < exponent && p != kInf; ++i) p *= 10;
  return p;
}

glm::quat ExactMath::AngleAxis(float radians, const glm::vec3& axis) {
  const SinCos sc = SinCosOf(radians * 0.5f);
  return glm::quat(static_cast<float>(sc.cos), axis * static_cast<float>(sc.sin));
}

// Rodrigues' rotation matrix about the normalised axis.
glm::mat4 ExactMath::Rotate(const glm::mat4& m, float radians, const glm::vec3& axis) {
  const float c = Cos(radians), s = Sin(radians);
  const glm::vec3 a = glm::normalize(axis);
  const glm::vec3 t = (1.0f - c) * a;
  glm::mat4 r(1.0f);
  r[0] = glm::vec4(c + t.x * a.x, t.x * a.y + s * a.z, t.x * a.z - s * a.y, 0.0f);
  r[1] = glm::vec4(t.y * a.x - s * a.z, c + t.y * a.y, t.y * a.z + s * a.x, 0.0f);
  r[2] = glm::vec4(t.z * a.x + s * a.y, t.z * a.y - s * a.x, c + t.z * a.z, 0.0f);
  return m * r;
}

// Nearly equal rotations blend linearly, where the arc's sine would divide by almost nothing.
glm::quat ExactMath::Slerp(const glm::quat& from, const glm::quat& to, float t) {
  glm::quat end = to;
  float cosAngle = glm::dot(from, to);
  if (cosAngle < 0.0f) {
    end = -to;
    cosAngle = -cosAngle;
  }
  if (cosAngle > 1.0f - std::numeric_limits<float>::epsilon())
    return glm::quat(glm::mix(from.w, end.w, t), glm::mix(from.x, end.x, t),
                     glm::mix(from.y, end.y, t), glm::mix(from.z, end.z, t));
  const float angle = Acos(cosAngle);
  return (Sin((1.0f - t) * angle) * from + Sin(t * angle) * end) / Sin(angle);
}

}  // namespace engine
