#include "game/ride/BikeHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/ExactMath.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/world/CameraHandler.h"
#include "game/world/TrafficIndex.h"

namespace game {

using engine::GameObject;
namespace Log = engine::Log;

namespace {

// How far the bike may lean and turn its bar, and how quickly it gets there.
constexpr float kLeanTargetLimit = 15.0f;
// These bound the angles shown, in degrees, not the sideways movement, which Steer works out
// separately.
constexpr float kLeanYawLimit = 5.0f;
constexpr float kLeanRollLimit = 10.0f;
constexpr float kHandleBarYawLimit = 20.0f;
constexpr float kTurnRate = 3.0f;
// The step's displacement becomes a velocity at this scale.
constexpr float kVelocityScale = 50.0f;

// Missing, destroyed and template objects are skipped, so Rebase can pass its lists and pickups
// without checking them.
void MoveBackZ(GameObject* obj, float by) {
  if (!obj || obj->isDestroyed() || obj->isTemplate()) return;
  engine::Transform* t = obj->transform();
  glm::vec3 p = t->position();
  p.z -= by;
  t->SetPosition(p);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start: paint, gloves and the camera link

void BikeHandler::Start() {
  instance = this;
  // Looked up once and kept. Without a body, steering, lean and limits all stop, while Update
  // still runs.
  body_ = gameObject()->GetComponent<engine::Rigidbody>();
  if (!body_) Log::Warn("bike: {} has no physics body; it will not move", gameObject()->name);
  PaintAndGloves();
  if (CameraHandler* camera = CameraHandler::instance) camera->BH = this;
}

void BikeHandler::PaintAndGloves() {
  // A colour nobody chose (fully transparent) would make the paint vanish; the model then keeps
  // its own colours.
  const glm::vec4 paint = Constant::BikeBodyColor;
  if (paint.a > 0.0f) {
    for (GameObject* part : BodyParts)
      if (auto* r = part ? part->GetComponent<engine::MeshRenderer>() : nullptr)
        r->material()->color = paint;
  }
  // With no gloves texture chosen, the hands keep the one on their material.
  if (const engine::TexturePtr& gloves = Constant::GlovesSprite) {
    for (GameObject* hand : Hand)
      if (auto* r = hand ? hand->GetComponent<engine::MeshRenderer>() : nullptr)
        r->material()->mainTexture = gloves;
  }
}

// Both links are cleared only if they still point here, so a bike that has since taken over keeps
// its own.
void BikeHandler::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (CameraHandler::instance && CameraHandler::instance->BH == this)
    CameraHandler::instance->BH = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Every frame: rebasing, the speed label and the top speed

void BikeHandler::Update() {
  if (transform()->position().z > kRebaseDistance) Rebase();
  // The cast drops the fraction: 99.9 shows as 99.
  if (SpeedText && (Constant::bikeIndex == 0 || Constant::bikeIndex == 2))
    SpeedText->text = std::to_string(static_cast<int>(BikeSpeed));
  // The highest speed reached so far, not a cap; it only rises here.
  if (BikeSpeed > MaxBikeSpeed) MaxBikeSpeed = BikeSpeed;
}

// Everything moves by the same fixed distance in one call, so gaps between bike, camera and cars
// are unchanged: a bike 3 past the threshold lands at z = 3, and a car 40 ahead of it at 43. An
// object placed along the road but left out would appear to jump ahead.
void BikeHandler::Rebase() {
  const float by = kRebaseDistance;
  MoveBackZ(gameObject(), by);
  if (CameraHandler* camera = CameraHandler::instance) MoveBackZ(camera->gameObject(), by);
  for (GameObject* car : TrafficCar) MoveBackZ(car, by);
  // Comes after the car loop, so that a later lookup works from the shifted positions.
  TrafficIndex::Invalidate();
  // The scenery pieces were spawned one beside each of the first three cars.
  const size_t pieces = std::min({City.size(), TrafficCar.size(), size_t{3}});
  for (size_t i = 0; i < pieces; ++i) MoveBackZ(City[i], by);
  if (GameManager* gm = GameManager::instance) {
    // Until they are spawned these are the templates, which stay where they are.
    MoveBackZ(gm->BoostPickup, by);
    if (gm->GameMode == 2) MoveBackZ(gm->TimeIncreseObj, by);
    // The offset is signed here, whereas MoveBackZ takes the distance as a positive number.
    gm->OnRebased(glm::vec3(0.0f, 0.0f, -by));
  }
}

// ---------------------------------------------------------------------------------------------
// Every physics step: velocity, steering, lean and handlebar

void BikeHandler::FixedUpdate() {
  if (!body_) return;
  const GameManager* gm = GameManager::instance;
  // Velocity is zeroed, not just left alone, since the body would otherwise coast on at its last
  // value.
  if (gm && gm->presentstate == GameManager::PlayerStates::pause) {
    body_->velocity = glm::vec3(0.0f);
    return;
  }
  const float dt = engine::Time::fixedDeltaTime;
  rotateDir.z = std::clamp(rotateDir.z, -kLeanTargetLimit, kLeanTargetLimit);
  movement = Steer(dt);
  // With a step of 0.02 s, BikeSpeed 100 gives forward 2, a displacement of 1 at the usual half
  // factor, and so a velocity of 50 per second.
  body_->velocity = movement * kVelocityScale;

  // Height is pinned to the road plane every step, so physics contacts cannot leave the bike
  // raised or sunk.
  glm::vec3 p = transform()->position();
  p.y = 0.0f;
  transform()->SetPosition(p);
  Lean(dt);
  HoldInsideLimits(dt);
}

glm::vec3 BikeHandler::Steer(float dt) {
  const GameManager* gm = GameManager::instance;
  const float h = Constant::HandlingLimit;
  const float forward = BikeSpeed * dt;
  // Button steering is all or nothing, and left wins if both are held. The sideways part is a
  // displacement per step, not scaled by dt, so changing the physics step length changes how fast
  // the bike crosses the road.
  if (Constant::Controle != 0) {
    const float d = (gm && gm->moveLeft) ? -1.0f : (gm && gm->moveRight) ? 1.0f : 0.0f;
    rotateHandleBar.z = 5.0f * d;
    rotateHandleBar.y = 15.0f * d;
    rotateDir.z = -15.0f * d;
    rotateDir.y = 7.0f * d;
    return glm::vec3(d * h * 0.2f, 0.0f, forward * 0.5f);
  }
  // Tilt steers in proportion. A tilt of 0.1 asks for a roll of -5, a yaw of 1.5 and a bar turn of
  // 5; at 0.6 these would be -30, 9 and 30, which Lean cuts to -10, 5 and 20.
  const float a = engine::Input::acceleration.x;
  rotateDir.z = -50.0f * a;
  rotateDir.y = 15.0f * a;
  rotateHandleBar.y = 50.0f * a;
  // At 0.8 instead of 0.5, a boost covers 1.6 times the ground for the same BikeSpeed.
  const bool boosting = gm && gm->flag_For_Boost;
  return glm::vec3(a * h, 0.0f, forward * (boosting ? 0.8f : 0.5f));
}

void BikeHandler::Lean(float dt) {
  const float t = dt * kTurnRate;
  const glm::quat lean = engine::Transform::Euler(
      glm::vec3(rotateDir.x, std::clamp(rotateDir.y, -kLeanYawLimit, kLeanYawLimit),
                std::clamp(rotateDir.z, -kLeanRollLimit, kLeanRollLimit)));
  transform()->SetRotation(engine::ExactMath::Slerp(transform()->rotation(), lean, t));
  if (HandleBar) {
    engine::Transform* bar = HandleBar->transform();
    const glm::quat turn = engine::Transform::Euler(glm::vec3(
        rotateHandleBar.x, std::clamp(rotateHandleBar.y, -kHandleBarYawLimit, kHandleBarYawLimit),
        rotateHandleBar.z));
    bar->localRotation = engine::ExactMath::Slerp(bar->localRotation, turn, t);
  }
}

void BikeHandler::HoldInsideLimits(float dt) {
  if (limits.size() < 2) {
    if (!warnedLimits_)
      Log::Warn("bike: {} x limits given; the bike is not held on the road", limits.size());
    // Set so that the warning appears once, not every physics step.
    warnedLimits_ = true;
    return;
  }
  const float lo = std::min(limits[0], limits[1]);
  const float hi = std::max(limits[0], limits[1]);
  if (limits[0] > limits[1] && !warnedLimits_) {
    Log::Warn("bike: x limits [{}, {}] are reversed; using [{}, {}]", limits[0], limits[1], lo, hi);
    warnedLimits_ = true;
  }
  // For example, at x = 4.9 with a limit of 5 and a 0.02 s step, sideways velocity is capped at 5
  // per second, which ends the step exactly on the limit. A zero dt skips the cap to avoid
  // dividing by zero.
  glm::vec3 p = transform()->position();
  p.x = std::clamp(p.x, lo, hi);
  transform()->SetPosition(p);
  // The physics step moves the bike after this; steering into a limit must stop at it rather
  // than poke out by one step and be pulled back on the next.
  if (dt > 0.0f)
    body_->velocity.x = std::clamp(body_->velocity.x, (lo - p.x) / dt, (hi - p.x) / dt);
}

// ---------------------------------------------------------------------------------------------

void BikeHandler::Reflect(engine::Reflector<BikeHandler>& r) {
  // The static instance and the transform's position are not member fields, so both are computed
  // when read.
  r.Computed("instance", [](const BikeHandler&) { return engine::ObjectOf(instance); })
      .Field("City", &BikeHandler::City)
      .Field("TrafficCar", &BikeHandler::TrafficCar)
      .Field("Hand", &BikeHandler::Hand)
      .Field("BodyParts", &BikeHandler::BodyParts)
      .Field("movement", &BikeHandler::movement)
      .Field("rotateDir", &BikeHandler::rotateDir)
      .Field("rotateHandleBar", &BikeHandler::rotateHandleBar)
      .Field("HandleBar", &BikeHandler::HandleBar)
      .Field("BikeSpeed", &BikeHandler::BikeSpeed)
      .Field("MaxBikeSpeed", &BikeHandler::MaxBikeSpeed)
      .Field("SpeedText", &BikeHandler::SpeedText)
      .Field("limits", &BikeHandler::limits)
      .Computed("position",
                [](const BikeHandler& b) -> engine::Value { return b.transform()->position(); });
}

}  // namespace game
