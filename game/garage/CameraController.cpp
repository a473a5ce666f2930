/*
 * Turns and zooms the garage camera rig. InputManager's mouse callback feeds Rotate, which only
 * adds to the pending movement; Update then applies it while the garage's ShowRoomCamera_flag is
 * set. Each such frame adds the steady spin, the fading drag and the tilt limit in that order, and
 * Zoom finishes by adjusting the field of view.
 */
#include "game/garage/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/garage/InputManager.h"
#include "game/garage/ShowCaseHandler.h"

namespace game {

using engine::Input;

namespace {

float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330; 725
  // becomes 5.
  const float d = std::fmod(degrees, 360.0f);
  return d < 0.0f ? d + 360.0f : d;
}

}  // namespace

void CameraController::Start() {
  subscription_ =
      InputManager::SubscribeMouseMoved([this](float x, float y, int dir) { Rotate(x, y, dir); });
}

void CameraController::OnDestroy() {
  // The callback captures `this`, so it must not stay subscribed once the controller is gone. An
  // id of 0 means no subscription.
  if (subscription_) InputManager::UnsubscribeMouseMoved(subscription_);
  subscription_ = 0;
}

void CameraController::Rotate(float xMovement, float yMovement, int dir) {
  // The direction stays in force after the movement ends and steers the steady spin until the next
  // call.
  DirectionRotate = dir;
  _xRotation += xMovement;
  _yYRotation += yMovement;
}

void CameraController::Update() {
  const ShowCaseHandler* garage = ShowCaseHandler::instance;
  if (!garage || !garage->ShowRoomCamera_flag) return;
  engine::Transform* t = transform();
  const float dt = engine::Time::deltaTime;

  // With DirectionRotate at 1 this is 15 degrees a second, or 0.25 degrees in a frame of 1/60 s.
  t->localRotation = t->localRotation *
                     engine::Transform::Euler(glm::vec3(0.0f, dt * 15.0f * DirectionRotate, 0.0f));
  const float k = std::clamp(_lerpRate, 0.0f, 1.0f);
  // The pending drag shrinks by the share k each frame, so the rig glides to rest: with k at 0.1,
  // a pending 10 turns it by 9, then 8.1. At 1 a drag has no effect, and at 0 it never fades.
  _xRotation -= _xRotation * k;
  _yYRotation -= _yYRotation * k;
  glm::vec3 e = t->localEulerAngles();
  float yaw = Wrap360(e.y + _xRotation);
  float roll = Wrap360(e.z + _yYRotation);
  // The rig tilts only between 310 and 360 degrees: from level with the bike up to a view from
  // above, never under the stage.
  if (roll > 0.0f && roll <= 180.0f)
    roll = 0.0f;
  else if (roll > 180.0f && roll < 310.0f)
    roll = 310.0f;
  // The x angle is forced to 0, so only yaw and tilt carry over to the next frame.
  t->SetLocalEulerAngles(glm::vec3(0.0f, yaw, roll));
  Zoom();
}

void CameraController::Zoom() {
  if (!cam) return;
  const float dt = engine::Time::deltaTime;
  if (Input::touchCount() == 2) {
    const engine::Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    // The finger distance one step ago, found by taking back each finger's last movement. Fingers
    // closing from 200 to 180 give +20, which widens the view when perspectiveZoomSpeed is
    // positive.
    const float before =
        glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const float now = glm::length(a.position - b.position);
    cam->fieldOfView += 0.9f * (before - now) * perspectiveZoomSpeed * dt * 5.0f;
  } else if (Input::touchCount() < 2 && Input::mouseScrollDelta.y != 0.0f) {
    // The wheel, on the desktop. A pinch on a touch surface also arrives as wheel steps; with
    // its two fingers down it has zoomed above already, so it zooms once.
    cam->fieldOfView -= Input::mouseScrollDelta.y * kWheelDegreesPerStep;
  } else {
    return;
  }
  cam->fieldOfView = std::clamp(cam->fieldOfView, kMinFieldOfView, kMaxFieldOfView);
}

void CameraController::Reflect(engine::Reflector<CameraController>& r) {
  r.Field("_lerpRate", &CameraController::_lerpRate)
      .Field("_xRotation", &CameraController::_xRotation)
      .Field("_yYRotation", &CameraController::_yYRotation)
      .Field("perspectiveZoomSpeed", &CameraController::perspectiveZoomSpeed)
      .Field("DirectionRotate", &CameraController::DirectionRotate)
      .Field("cam", &CameraController::cam)
      .Computed("fieldOfView",
                [](const CameraController& c) -> engine::Value {
                  return c.cam ? c.cam->fieldOfView : 0.0f;
                })
      .Computed("yaw", [](const CameraController& c) -> engine::Value {
        return Wrap360(c.transform()->localEulerAngles().y);
      });
}

}  // namespace game
