#pragma once
// The showroom camera rig: while the garage has the showroom open it turns slowly about its
// vertical axis like a turntable (in the direction of the last drag), follows one-finger drags
// (turning and tilting, with the tilt kept above the stage) and zooms the camera with a
// two-finger pinch or, on the desktop, the mouse wheel.
#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
}

namespace game {

class CameraController : public engine::Behaviour {
  LS_BEHAVIOUR(CameraController)

 public:
  static void Reflect(engine::Reflector<CameraController>& r);

  static constexpr float kMinFieldOfView = 45.0f;
  static constexpr float kMaxFieldOfView = 75.0f;
  static constexpr float kWheelDegreesPerStep = 2.5f;

  float _lerpRate = 0.12f;  // scene value: share of a pending drag applied each frame
  float _xRotation = 0.0f;
  float _yYRotation = 0.0f;
  engine::Camera* cam = nullptr;  // scene value: the camera on the rig
  float perspectiveZoomSpeed = 1.0f;
  int DirectionRotate = 1;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Rotate(float xMovement, float yMovement, int dir);

 private:
  void Zoom();
  int subscription_ = 0;
};

}  // namespace game
