#pragma once
// The game's own transcendental functions, for everything a ride, the traffic or the garage
// computes. The C library's sin, atan2 or exp2 may differ by an ulp between two builds of the same
// library, let alone between glibc and a phone's libm, and one ulp in a car's yaw or a lean is a
// different ride a few minutes later. These work in double from additions, multiplications,
// divisions and square roots only (which IEEE 754 rounds the same everywhere; the build forbids
// fused multiply-adds) and round to float once at the end, so every machine gets the very same
// bits. They are within an ulp of the true value for the arguments the game uses, not correctly
// rounded, and fast enough for per-frame use rather than tuned.
//
// Special values follow the C library: NaN in gives NaN, a domain error (asin of 2, the log of a
// negative number) gives NaN, overflow gives infinity, and atan2 keeps its signed-zero quadrants.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class ExactMath {
 public:
  static float Sin(float radians);
  static float Cos(float radians);
  static float Tan(float radians);
  static float Asin(float x);
  static float Acos(float x);
  static float Atan(float x);
  static float Atan2(float y, float x);
  static float Exp(float x);
  static float Exp2(float x);
  static float Log2(float x);
  // 10 to a whole power: exact up to 10^22 and its reciprocals as exact as one division makes them.
  static double PowerOfTen(int exponent);

  // The rotation by `radians` about the unit `axis` (what glm::angleAxis gives).
  static glm::quat AngleAxis(float radians, const glm::vec3& axis);
  // The same rotation as a matrix applied after `m` (what glm::rotate gives).
  static glm::mat4 Rotate(const glm::mat4& m, float radians, const glm::vec3& axis);
  // The shortest-arc interpolation from `from` (t = 0) to `to` (t = 1), as glm::slerp.
  static glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);
};

}  // namespace engine
