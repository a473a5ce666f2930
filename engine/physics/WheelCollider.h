#pragma once
// A wheel as data: the car controller writes torques and steering, reads rpm, and wheel models
// copy the world pose. It never collides and is not hit by ray casts. The physics step turns
// the wheel about its axle by its rpm, so a model that follows the pose is seen spinning.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class WheelCollider : public ComponentOf<WheelCollider, Collider> {
 public:
  WheelCollider() = default;
  // A copy starts with its wheel unturned.
  WheelCollider(const WheelCollider& o);

  glm::vec3 center{0.0f};  // hub position in the object's local space
  float radius = 0.3f;
  float rpm = 0.0f;
  float motorTorque = 0.0f;
  float brakeTorque = 0.0f;
  float steerAngle = 0.0f;  // degrees about the object's up axis; positive turns toward +x

  // The hub's world position and the wheel's world rotation: the object's rotation, then the
  // steering about its up axis, then the spin about the axle (local x).
  void GetWorldPose(glm::vec3& pos, glm::quat& rot) const;
  // A cube around the hub, one radius each way.
  Bounds bounds() const override;

  // Accumulated turn about the axle, radians in [0, 2π).
  float spinAngle() const { return spin_; }

 protected:
  void Advance(float dt) override;

 private:
  float spin_ = 0.0f;
};

}  // namespace engine
