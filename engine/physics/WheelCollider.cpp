#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/ExactMath.h"
#include "engine/core/GameObject.h"

namespace engine {

WheelCollider::WheelCollider(const WheelCollider& o)
    : ComponentOf<WheelCollider, Collider>(o),
      center(o.center),
      radius(o.radius),
      rpm(o.rpm),
      motorTorque(o.motorTorque),
      brakeTorque(o.brakeTorque),
      steerAngle(o.steerAngle) {}

void WheelCollider::GetWorldPose(glm::vec3& pos, glm::quat& rot) const {
  const Transform* t = transform();
  pos = t->TransformPoint(center);
  const glm::quat steer = ExactMath::AngleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0));
  const glm::quat roll = ExactMath::AngleAxis(spin_, glm::vec3(1, 0, 0));
  rot = t->rotation() * steer * roll;
}

Bounds WheelCollider::bounds() const {
  const glm::vec3 hub = transform()->TransformPoint(center);
  const glm::vec3 s = glm::abs(transform()->lossyScale());
  // The largest scale axis keeps the cube big enough: radius 0.3 under scale (1, 2, 1) gives 0.6.
  const glm::vec3 r(std::abs(radius) * std::max({s.x, s.y, s.z}));
  return Bounds{hub - r, hub + r};
}

void WheelCollider::Advance(float dt) {
  // A NaN taken into spin_ would stay there for good.
  if (!std::isfinite(rpm)) return;
  const float twoPi = glm::two_pi<float>();
  spin_ = std::fmod(spin_ + rpm / 60.0f * twoPi * dt, twoPi);
  // fmod keeps the sign, so reverse rolling can leave -0.5, which becomes about 5.78.
  if (spin_ < 0.0f) spin_ += twoPi;
}

}  // namespace engine
