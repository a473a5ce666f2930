#include "game/world/RideCameraFeel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExactMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"

namespace game {

// The brake overrides a held boost, and a stock of exactly 0 still counts as boosting.
bool Boosting() {
  const GameManager* gm = GameManager::instance;
  return gm && gm->presentstate == GameManager::PlayerStates::move && gm->flag_For_Boost &&
         !gm->flag_For_Break && gm->totalBoost >= 0.0f;
}

// With the default values and a top speed of 120, a speed of 90 gives t = 0.5 and widen = 0.5, so
// 67 degrees, or 76 while boosting. The span is kept at 1 or more so that the division holds when
// the top speed is at or below widenFromSpeed.
float RideCameraFeel::TargetFieldOfView(float speed, float topSpeed, bool boosting) const {
  const float span = std::max(topSpeed - widenFromSpeed, 1.0f);
  const float t = std::clamp((speed - widenFromSpeed) / span, 0.0f, 1.0f);
  // Eased in, so the widening is felt most in the upper half of the speed range.
  const float widen = t * t * (3.0f - 2.0f * t);
  float fov = baseFieldOfView + (topSpeedFieldOfView - baseFieldOfView) * widen;
  if (boosting) fov += boostExtraFieldOfView;
  return fov;
}

void RideCameraFeel::Start() {
  camera_ = gameObject()->GetComponent<engine::Camera>();
  if (camera_) camera_->fieldOfView = baseFieldOfView;
  // Starting from the current count keeps passes made before this moment from causing a jolt.
  if (const GameManager* gm = GameManager::instance) passesSeen_ = gm->totalCombo;
}

void RideCameraFeel::LateUpdate() {
  if (!camera_) return;
  const float dt = engine::Time::deltaTime;
  const GameManager* gm = GameManager::instance;
  const BikeHandler* bike = BikeHandler::instance;
  const bool riding = gm && bike && gm->presentstate == GameManager::PlayerStates::move;
  const float speed = riding ? bike->BikeSpeed : 0.0f;
  const float top = std::max(Constant::maxBikeSpeed, widenFromSpeed + 1.0f);

  // After the crash the lens settles back, so the fall is not seen through a fish-eye.
  const float target = riding ? TargetFieldOfView(speed, top, Boosting()) : baseFieldOfView;
  // The clamp stops a long frame from overshooting: at an ease of 3, a frame of a third of a
  // second or more lands on the target.
  camera_->fieldOfView += (target - camera_->fieldOfView) * std::clamp(ease * dt, 0.0f, 1.0f);

  // A new pass restarts the fade at full length instead of adding to what is left.
  if (gm && gm->totalCombo > passesSeen_) passLeft_ = passShakeSeconds;
  // The count is copied even when it has dropped, so the first pass after a reset is noticed
  // again.
  if (gm) passesSeen_ = gm->totalCombo;
  Shake(dt, speed, top);
}

void RideCameraFeel::Shake(float dt, float speed, float topSpeed) {
  clock_ += dt;
  passLeft_ = std::max(passLeft_ - dt, 0.0f);
  const float pass = passShakeSeconds > 0.0f ? passLeft_ / passShakeSeconds : 0.0f;
  const float fast = speed >= topSpeed * topSpeedShare ? 1.0f : 0.0f;
  shake_ = pass * pass + fast * (topShake / std::max(passShake, 1e-4f));
  if (dt <= 0.0f && shake_ <= 0.0f) return;
  const float a = passShake * pass * pass + topShake * fast;
  const float t = clock_;
  const glm::vec3 wobble(
      engine::ExactMath::Sin(t * 41.0f) + 0.5f * engine::ExactMath::Sin(t * 73.0f + 1.3f),
      engine::ExactMath::Sin(t * 37.0f + 0.7f) + 0.5f * engine::ExactMath::Sin(t * 89.0f + 2.1f),
      0.0f);
  camera_->shakeOffset = wobble * (a / 1.5f);
  camera_->shakeAngles =
      glm::vec3(0.0f, 0.0f, engine::ExactMath::Sin(t * 29.0f) * passShakeRoll * pass * pass);
}

void RideCameraFeel::Reflect(engine::Reflector<RideCameraFeel>& r) {
  r.Field("baseFieldOfView", &RideCameraFeel::baseFieldOfView)
      .Field("topSpeedFieldOfView", &RideCameraFeel::topSpeedFieldOfView)
      .Field("boostExtraFieldOfView", &RideCameraFeel::boostExtraFieldOfView)
      .Field("widenFromSpeed", &RideCameraFeel::widenFromSpeed)
      .Field("ease", &RideCameraFeel::ease)
      .Field("passShake", &RideCameraFeel::passShake)
      .Field("passShakeRoll", &RideCameraFeel::passShakeRoll)
      .Field("passShakeSeconds", &RideCameraFeel::passShakeSeconds)
      .Field("topSpeedShare", &RideCameraFeel::topSpeedShare)
      .Field("topShake", &RideCameraFeel::topShake)
      .Computed("fieldOfView",
                [](const RideCameraFeel& f) -> engine::Value {
                  return f.camera_ ? f.camera_->fieldOfView : 0.0f;
                })
      .Computed("shake", [](const RideCameraFeel& f) -> engine::Value { return f.shake(); });
}

}  // namespace game
