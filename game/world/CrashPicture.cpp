#include "game/world/CrashPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExactMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/ride/GameManager.h"
#include "game/world/TrafficCarHandle.h"

namespace game {

namespace {

using engine::GameObject;
using engine::MeshRenderer;

// Past this change of a car's distance ahead in one frame, the car was sent ahead again (the
// world's shift moves the camera with it, so that never looks like a jump).
constexpr float kSentAhead = 30.0f;
// The dent sits at the height of a car's rear lights and bumper, where a bike meets it.
constexpr float kContactHeight = 0.6f;
// Where the middle of a bike and rider is, above the road.
constexpr float kMiddleHeight = 0.65f;
// The wreck is kept this far into the view (a fraction of its half-width and half-height), for
// windows down to a portrait 4:5, and at least this far ahead of the lens.
constexpr float kKeepIn = 0.75f;
constexpr float kNarrowestAspect = 0.8f;
constexpr float kNearest = 2.0f;
// The lowest the wreck's middle goes: lying on its side on the road.
constexpr float kOnRoad = 0.4f;

float Next(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return static_cast<float>(s >> 8) / 16777216.0f;
}

// Copies what `src` shows (its visible, solid meshes) under `parent`, keeping the hierarchy's
// local poses: shadows and flames, see-through and laid on the road, stay behind.
void CopyLook(const GameObject& src, GameObject* parent) {
  GameObject* copy = GameObject::Create(src.name, parent->transform());
  copy->transform()->localPosition = src.transform()->localPosition;
  copy->transform()->localRotation = src.transform()->localRotation;
  copy->transform()->localScale = src.transform()->localScale;
  if (const MeshRenderer* r = src.GetComponent<MeshRenderer>();
      r && r->enabled && r->mesh && !(r->sharedMaterial && r->sharedMaterial->transparent)) {
    auto* look = copy->AddComponent<MeshRenderer>();
    look->mesh = r->mesh;
    look->sharedMaterial = r->sharedMaterial;
  }
  for (engine::Transform* child : src.transform()->children())
    if (child->gameObject()->activeSelf()) CopyLook(*child->gameObject(), copy);
}

}  // namespace

void CrashPicture::Awake() { instance = this; }

void CrashPicture::OnDestroy() {
  if (instance == this) instance = nullptr;
  RestoreCar();
}

void CrashPicture::Crash(GameObject& bike, bool chaseView) {
  TrafficCarHandle* car = hitCar;
  hitCar = nullptr;
  // Its own numbers, from where the crash happened: the game's random sequence is the ride's.
  const glm::vec3 at = bike.transform()->position();
  seed_ = 2166136261u ^ static_cast<uint32_t>(std::lround(std::fabs(at.z) * 97.0f + at.x * 13.0f));
  ClearWreck();
  if (chaseView) BuildWreck(bike);

  RestoreCar();
  if (!car || !car->OverLapProtect || !car->OverLapProtect->mesh) return;
  car_ = car;
  MeshRenderer* body = car->OverLapProtect;
  const engine::Mesh& mesh = *body->mesh;
  mesh.Build();
  const engine::Bounds b = mesh.LocalBounds();
  glm::vec3 contact(glm::inverse(body->transform()->localToWorldMatrix()) * glm::vec4(at, 1.0f));
  contact.y = b.min.y + kContactHeight;
  contact = glm::clamp(contact, b.min, b.max);
  body->drawnMesh = std::make_shared<engine::Mesh>(Dented(mesh, contact, dentDepth, dentRadius));
  body->drawnMesh->name = mesh.name + " (dented)";
  carParts_ = car->gameObject()->GetComponentsInChildren<MeshRenderer>(true);
  carTime_ = 0.0f;
  carGap_ = car->transform()->position().z - transform()->position().z;
}

void CrashPicture::BuildWreck(GameObject& bike) {
  wreck_ = GameObject::Create("Wreck");
  wreck_->pictureOnly = true;
  CopyLook(bike, wreck_);
  // The wreck turns about the middle of the bike, not about its wheels' contact with the road.
  GameObject* look = wreck_->transform()->GetChild(0)->gameObject();
  look->transform()->localPosition = glm::vec3(0.0f, -kMiddleHeight, 0.0f);
  look->transform()->localRotation = glm::quat(1, 0, 0, 0);

  GameObject* sparks = GameObject::Create("Sparks", wreck_->transform());
  sparks->transform()->localPosition = glm::vec3(0.0f, 0.2f - kMiddleHeight, 0.0f);
  sparks_ = sparks->AddComponent<engine::ParticleSystem>();
  sparks_->emissionRate = 160.0f;
  sparks_->maxParticles = 220;
  sparks_->shapeBoxSize = glm::vec3(0.5f, 0.1f, 1.2f);
  sparks_->startLifetime = {0.25f, 0.55f};
  sparks_->startSpeed = {2.5f, 7.0f};
  sparks_->startSize = {0.05f, 0.1f};
  sparks_->startColor = engine::Color(1.0f, 0.86f, 0.45f, 1.0f);
  sparks_->endColor = engine::Color(1.0f, 0.35f, 0.05f, 0.0f);
  sparks_->emitDirection = glm::vec3(0.0f, 0.5f, -1.0f);
  sparks_->directionSpread = 0.55f;
  sparks_->gravityModifier = 0.8f;
  sparks_->renderMode = engine::ParticleRenderMode::Stretched;
  sparks_->lengthScale = 4.0f;
  sparks_->randomSeed = seed_ | 1u;
  sparks_->Play();

  const engine::Transform* cam = transform();
  const glm::quat toCamera = glm::inverse(cam->rotation());
  const glm::vec3 middle =
      bike.transform()->position() + bike.transform()->rotation() * glm::vec3(0, kMiddleHeight, 0);
  startOffset_ = toCamera * (middle - cam->position());
  startTurn_ = toCamera * bike.transform()->rotation();
  // Onward, as the bike was going, but kept inside the view's cone so it never leaves it.
  glm::vec3 onward = toCamera * (bike.transform()->rotation() * glm::vec3(0, 0, 1));
  onward.z = std::max(onward.z, 0.6f);
  onward.x += (Next(seed_) - 0.5f) * 0.5f;
  onward.y = std::min(onward.y, 0.0f);
  slideDir_ = glm::normalize(onward);
  spinSign_ = Next(seed_) < 0.5f ? -1.0f : 1.0f;
  wreckTime_ = realTime_ = 0.0f;
  PlaceWreck(0.0f);
}

void CrashPicture::LateUpdate() {
  const GameManager* gm = GameManager::instance;
  const bool over = gm && gm->presentstate == GameManager::PlayerStates::gameOver;
  if (wreck_ && !over) ClearWreck();  // the ride goes on: the real bike is back
  if (wreck_) PlaceWreck(engine::Time::deltaTime);
  if (car_) ShakeCar();
}

void CrashPicture::PlaceWreck(float dt) {
  realTime_ += dt;
  const float rate =
      realTime_ < slowFor ? slowMotion : std::min(1.0f, slowMotion + (realTime_ - slowFor) * 2.5f);
  wreckTime_ += dt * rate;
  const float t = wreckTime_;
  const float slid = slideSpeed * (1.0f - engine::ExactMath::Exp(-slideDrag * t)) / slideDrag;
  const float bounce =
      0.45f * std::fabs(engine::ExactMath::Sin(t * 6.5f)) * engine::ExactMath::Exp(-2.2f * t);
  glm::vec3 offset = startOffset_ + slideDir_ * slid + glm::vec3(0.0f, bounce, 0.0f);

  // Rolls over and over, coming to rest on its side; turns a little across the road meanwhile.
  constexpr float kRollDecay = 1.2f;
  const float roll =
      spinSign_ * tumbleSpeed * (1.0f - engine::ExactMath::Exp(-kRollDecay * t)) / kRollDecay;
  const float yaw = spinSign_ * 70.0f * (1.0f - engine::ExactMath::Exp(-1.5f * t));
  const glm::quat turn = startTurn_ *
                         engine::ExactMath::AngleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                         engine::ExactMath::AngleAxis(glm::radians(roll), glm::vec3(0, 0, 1));

  offset = InsideTheView(offset);
  const engine::Transform* cam = transform();
  const glm::vec3 eye = cam->position();
  glm::vec3 at = eye + cam->rotation() * offset;
  // Looking down at the road, the wreck lies on it where the view meets it (nearer along the
  // same line of sight, so it stays at the same place on screen) instead of sinking through it.
  if (eye.y > kOnRoad && at.y < kOnRoad)
    at = eye + (at - eye) * ((eye.y - kOnRoad) / (eye.y - at.y));
  wreck_->transform()->SetPosition(at);
  wreck_->transform()->SetRotation(cam->rotation() * turn);

  // Sparks while it scrapes along, fewer as it slows.
  const float speedLeft = engine::ExactMath::Exp(-slideDrag * t);
  if (sparks_) {
    sparks_->emissionRate = 160.0f * speedLeft;
    if (speedLeft < 0.12f && sparks_->isPlaying()) sparks_->Stop();
  }
}

glm::vec3 CrashPicture::InsideTheView(glm::vec3 offset) const {
  const engine::Camera* lens = gameObject()->GetComponent<engine::Camera>();
  if (!lens) return offset;
  const float tanY = engine::ExactMath::Tan(glm::radians(lens->fieldOfView * 0.5f)) * kKeepIn;
  const float tanX = tanY * kNarrowestAspect;
  offset.z = std::max(offset.z, kNearest);
  offset.x = std::clamp(offset.x, -tanX * offset.z, tanX * offset.z);
  offset.y = std::clamp(offset.y, -tanY * offset.z, tanY * offset.z);
  return offset;
}

void CrashPicture::ShakeCar() {
  const float gap = car_->transform()->position().z - transform()->position().z;
  const bool sentAhead = std::fabs(gap - carGap_) > kSentAhead;
  carGap_ = gap;
  if (sentAhead || !car_->gameObject()->activeInHierarchy()) {
    RestoreCar();  // a fresh car now, whole again
    return;
  }
  carTime_ += engine::Time::deltaTime;
  glm::vec3 shake(0.0f);
  if (carTime_ < shakeFor) {
    const float fade = 1.0f - carTime_ / shakeFor;
    const float t = carTime_;
    shake = shakeAmount * fade * fade *
            glm::vec3(engine::ExactMath::Sin(t * 55.0f), 0.35f * engine::ExactMath::Sin(t * 83.0f),
                      0.5f * engine::ExactMath::Sin(t * 67.0f));
  }
  for (MeshRenderer* r : carParts_) r->drawOffset = shake;
}

void CrashPicture::RestoreCar() {
  if (!car_) return;
  if (car_->OverLapProtect) car_->OverLapProtect->drawnMesh = nullptr;
  for (MeshRenderer* r : carParts_) r->drawOffset = glm::vec3(0.0f);
  carParts_.clear();
  car_ = nullptr;
}

void CrashPicture::ClearWreck() {
  if (wreck_) GameObject::Destroy(wreck_);
  wreck_ = nullptr;
  sparks_ = nullptr;
}

engine::Mesh CrashPicture::Dented(const engine::Mesh& body, glm::vec3 contact, float depth,
                                  float radius) {
  body.Build();
  engine::Mesh out;
  out.positions = body.positions;
  out.normals = body.normals;
  out.colors = body.colors;
  out.uvs = body.uvs;
  out.indices = body.indices;
  const engine::Bounds b = body.LocalBounds();
  glm::vec3 inward = b.Center() - contact;
  inward.y = 0.0f;
  inward = glm::length(inward) > 1e-4f ? glm::normalize(inward) : glm::vec3(0, 0, 1);
  for (size_t i = 0; i < out.positions.size(); ++i) {
    const float d = glm::distance(out.positions[i], contact);
    if (d >= radius) continue;
    const float k = (1.0f - d / radius) * (1.0f - d / radius);
    out.positions[i] += inward * (depth * k);
    if (i < out.colors.size())  // scraped paint shows darker
      out.colors[i] = engine::Color(glm::vec3(out.colors[i]) * (1.0f - 0.45f * k), out.colors[i].a);
  }
  // Flat shading: each face's corners take the face's new normal.
  if (out.normals.size() == out.positions.size()) {
    for (size_t t = 0; t + 2 < out.indices.size(); t += 3) {
      const uint32_t a = out.indices[t], bi = out.indices[t + 1], c = out.indices[t + 2];
      const glm::vec3 n =
          glm::cross(out.positions[bi] - out.positions[a], out.positions[c] - out.positions[a]);
      if (glm::length(n) < 1e-9f) continue;
      const glm::vec3 unit = glm::normalize(n);
      // Keep each face's side: the builders' winding is theirs.
      const float side = glm::dot(unit, out.normals[a]) < 0.0f ? -1.0f : 1.0f;
      out.normals[a] = out.normals[bi] = out.normals[c] = unit * side;
    }
  }
  return out;
}

void CrashPicture::Reflect(engine::Reflector<CrashPicture>& r) {
  r.Field("slideSpeed", &CrashPicture::slideSpeed)
      .Field("slideDrag", &CrashPicture::slideDrag)
      .Field("tumbleSpeed", &CrashPicture::tumbleSpeed)
      .Field("slowMotion", &CrashPicture::slowMotion)
      .Field("slowFor", &CrashPicture::slowFor)
      .Field("dentDepth", &CrashPicture::dentDepth)
      .Field("dentRadius", &CrashPicture::dentRadius)
      .Field("shakeAmount", &CrashPicture::shakeAmount)
      .Field("shakeFor", &CrashPicture::shakeFor)
      .Computed("wreck", [](const CrashPicture& c) { return engine::ObjectOf(c.wreck()); })
      .Computed("wreckTime", [](const CrashPicture& c) -> engine::Value { return c.wreckTime(); });
}

}  // namespace game
