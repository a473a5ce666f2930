#pragma once
// The ride's chase camera. It hangs `distance` behind and `height` above a point offset from the
// bike, swings a little to the side and turns with the bike's lean, eases its height, and once
// the ride is over falls to the road while tumbling. It also keeps the weather particles over
// itself. The ride controller records the camera's height at the countdown's "GO" so a continue
// can put it back there; the bike moves the camera at rebasing.
//
// The yaw terms read quaternion components as if they were angles (a small number of degrees for
// a small lean): that is the tuning the camera was built with, kept as it is.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Rigidbody;
}

namespace game {

class BikeHandler;

class CameraHandler : public engine::Behaviour {
  LS_BEHAVIOUR(CameraHandler)

 public:
  static void Reflect(engine::Reflector<CameraHandler>& r);

  float CameraFirstPos_y = 0.0f;
  engine::GameObject* particleEffect = nullptr;  // scene: child 0 normal weather, child 1 snow
  static inline CameraHandler* instance = nullptr;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;
  float height = 5.0f;
  glm::vec3 pos{0.0f};
  glm::vec3 offset{0.0f};
  float wantedRotationAngle = 0.0f;
  float wantedHeight = 0.0f;
  float distance = 5.0f;
  float currentRotationAngle = 0.0f;
  float currentHeight = 0.0f;
  BikeHandler* BH = nullptr;
  engine::Rigidbody* carRigidBody = nullptr;
  float x_angle = 0.0f;

  // Registered on waking, so every start-up step of the ride can already find the camera.
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Follow(float dt);
  void Fall(float dt);
  void KeepWeatherOverhead();
};

}  // namespace game
