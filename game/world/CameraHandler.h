#pragma once
// The ride's chase camera. The ride controller records the camera's height at the countdown's
// "GO" so a continue can put the camera back there; the bike moves the camera at rebasing.
// Following, easing and the crash fall join here.
#include "engine/core/Behaviour.h"

namespace game {

class CameraHandler : public engine::Behaviour {
  LS_BEHAVIOUR(CameraHandler)

 public:
  static void Reflect(engine::Reflector<CameraHandler>& r);

  float CameraFirstPos_y = 0.0f;
  engine::GameObject* particleEffect = nullptr;  // scene: child 0 normal weather, child 1 snow
  static inline CameraHandler* instance = nullptr;

  // Registered on waking, so every start-up step of the ride can already find the camera.
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
