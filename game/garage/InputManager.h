#pragma once
// The showroom's drag input: while the garage has the showroom open, one finger moving across
// the screen (not on a button or panel) reports the pointer's movement to whoever subscribed to
// `MouseMoved` (the showroom camera).
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

class InputManager : public engine::Behaviour {
  LS_BEHAVIOUR(InputManager)

 public:
  using MouseMovedHandler = std::function<void(float xMovement, float yMovement, int dire)>;
  static void Reflect(engine::Reflector<InputManager>& r);

  static inline InputManager* instance = nullptr;
  bool RotateCamearFlag = true;  // scene value: drags are reported only while true
  float _xMovement = 0.0f;
  float _yMovement = 0.0f;
  int dire = 1;

  // Subscribers to the drag event; Subscribe returns the id to unsubscribe with.
  static int SubscribeMouseMoved(MouseMovedHandler handler);
  static void UnsubscribeMouseMoved(int id);
  static void OnMouseMoved(float xmovement, float ymovement, int dir);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::vector<std::pair<int, MouseMovedHandler>>& MouseMoved();
  // The finger whose touch began on the UI: its whole drag is the UI's, not the camera's.
  int uiFinger_ = -1;
};

}  // namespace game
