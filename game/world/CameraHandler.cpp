#include "game/world/CameraHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExactMath.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"

namespace game {

namespace Log = engine::Log;
using engine::Transform;

namespace {

constexpr float kCrashFloor = -0.5f;  // the crash camera sinks to just under the road
constexpr float kCrashSpin = 200.0f;  // degrees per second per unit of the crash spin
constexpr float kMaxYaw = 20.0f;
constexpr float kTurnRate = 3.0f;

// A single degree difference brought into (-180, 180].
float ShortestTurn(float d) {
  // The floor brings d into [0, 360) and the next line moves the upper half down: 350 becomes -10,
  // and -190 becomes 170.
  d -= 360.0f * std::floor(d / 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

}  // namespace

void CameraHandler::Awake() { instance = this; }

void CameraHandler::Start() {
  instance = this;
  if (!BH && GameManager::instance) BH = GameManager::instance->BH;
  if (BH) carRigidBody = BH->gameObject()->GetComponent<engine::Rigidbody>();
  // These four are copied once, so later changes to the constants do not reach a camera that has
  // already started.
  height = Constant::Camera_Height;
  offset = Constant::Camera_Offset;
  distance = Constant::Camera_Distance;
  x_angle = Constant::Camera_x_angle;

  if (!particleEffect) return;
  Transform* weather = particleEffect->transform();
  // City 3 takes child 1 and every other value child 0. The chosen child is only switched on; the
  // other is left as it was.
  const int wanted = Constant::CitySelection == 3 ? 1 : 0;
  if (weather->childCount() <= wanted) {
    Log::Warn("camera: the weather particles have no child {}; no weather this ride", wanted);
    return;
  }
  weather->GetChild(wanted)->gameObject()->SetActive(true);
}

void CameraHandler::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// After every per-frame update, so the bike has moved (and rebased) first.
void CameraHandler::LateUpdate() {
  const float dt = engine::Time::deltaTime;
  const GameManager* gm = GameManager::instance;
  if (gm && gm->presentstate == GameManager::PlayerStates::gameOver) {
    Fall(dt);
  } else {
    // The bike that starts after the camera links itself; its body comes along here.
    if (BH && (!carRigidBody || carRigidBody->gameObject() != BH->gameObject()))
      carRigidBody = BH->gameObject()->GetComponent<engine::Rigidbody>();
    if (BH && carRigidBody) Follow(dt);
  }
  KeepWeatherOverhead();
}

void CameraHandler::Follow(float dt) {
  Transform* cam = transform();
  const Transform* bike = BH->transform();
  const float leanQz = bike->rotation().z;

  wantedRotationAngle = dt * engine::Input::acceleration.x * 20.0f;
  pos =
      bike->position() + engine::Transform::Euler(glm::vec3(0.0f, -100.0f * leanQz, 0.0f)) * offset;
  wantedHeight = pos.y + height;
  currentRotationAngle = cam->rotation().y;
  currentHeight = cam->position().y;
  rotationDamping = std::min(3.0f * glm::length(carRigidBody->velocity), 1.0f) * 30.0f;

  currentRotationAngle += ShortestTurn(wantedRotationAngle - currentRotationAngle) *
                          std::clamp(rotationDamping * dt, 0.0f, 1.0f);
  currentHeight += (wantedHeight - currentHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);

  const float a = glm::radians(currentRotationAngle);
  glm::vec3 at =
      pos - glm::vec3(engine::ExactMath::Sin(a), 0.0f, engine::ExactMath::Cos(a)) * distance;
  at.y = currentHeight;
  cam->SetPosition(at);

  const float yaw = std::clamp(-200.0f * leanQz, -kMaxYaw, kMaxYaw);
  const glm::quat target = engine::Transform::Euler(glm::vec3(x_angle, yaw, leanQz));
  cam->SetRotation(engine::ExactMath::Slerp(cam->rotation(), target, dt * kTurnRate));
}

void CameraHandler::Fall(float dt) {
  Transform* cam = transform();
  glm::vec3 p = cam->position();
  // Straight down at one unit per second, never past the floor.
  if (p.y > kCrashFloor)
    p.y = std::max(p.y - dt, kCrashFloor);
  else if (p.y < kCrashFloor)
    p.y = std::min(p.y + dt, kCrashFloor);
  cam->SetPosition(p);
  // The clamp above lands exactly on the floor value, so the tumbling stops in the frame the
  // camera arrives and it keeps its last attitude.
  if (p.y > kCrashFloor) {
    const GameManager* gm = GameManager::instance;
    const glm::vec3 spin = gm ? glm::vec3(static_cast<float>(gm->Camera_Rotate_x),
                                          static_cast<float>(gm->Camera_Rotate_y),
                                          static_cast<float>(gm->Camera_Rotate_z))
                              : glm::vec3(0.0f);
    cam->Rotate(spin * kCrashSpin * dt);
  }
}

void CameraHandler::KeepWeatherOverhead() {
  if (!particleEffect) return;
  Transform* weather = particleEffect->transform();
  glm::vec3 p = weather->position();
  // Only z follows the camera; the particles keep their own x and y. This runs after the camera
  // has moved, so they do not trail a frame behind.
  p.z = transform()->position().z;
  weather->SetPosition(p);
}

void CameraHandler::Reflect(engine::Reflector<CameraHandler>& r) {
  r.Field("CameraFirstPos_y", &CameraHandler::CameraFirstPos_y)
      .Field("particleEffect", &CameraHandler::particleEffect)
      .Computed("instance", [](const CameraHandler&) { return engine::ObjectOf(instance); })
      .Field("heightDamping", &CameraHandler::heightDamping)
      .Field("rotationDamping", &CameraHandler::rotationDamping)
      .Field("height", &CameraHandler::height)
      .Field("pos", &CameraHandler::pos)
      .Field("offset", &CameraHandler::offset)
      .Field("wantedRotationAngle", &CameraHandler::wantedRotationAngle)
      .Field("wantedHeight", &CameraHandler::wantedHeight)
      .Field("distance", &CameraHandler::distance)
      .Field("currentRotationAngle", &CameraHandler::currentRotationAngle)
      .Field("currentHeight", &CameraHandler::currentHeight)
      .Field("BH", &CameraHandler::BH)
      .Field("carRigidBody", &CameraHandler::carRigidBody)
      .Field("x_angle", &CameraHandler::x_angle)
      .Computed("position",
                [](const CameraHandler& c) -> engine::Value { return c.transform()->position(); });
}

}  // namespace game
