#include "game/world/TrafficCarHandle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExactMath.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SoundMAnager.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/world/TrafficIndex.h"

namespace game {

using engine::GameObject;
using engine::Random;
namespace Log = engine::Log;

namespace {

constexpr float kYawTolerance = 1e-3f;  // degrees; cars are only ever turned by whole half-turns
constexpr float kLaneTolerance = 1e-4f;

// Cruising and braking, per second.
constexpr float kRecoverRate = 5.0f;
constexpr float kPushedRate = 5.0f;
constexpr float kBrakeRate = 3.0f;
constexpr float kBrakeUntil = 5.0f;
// The step's displacement becomes a velocity at this scale; oncoming cars close twice as fast.
constexpr float kVelocityScale = 40.0f;
constexpr float kOncomingFactor = 2.0f;

GameManager::PlayerStates RideState() {
  const GameManager* gm = GameManager::instance;
  return gm ? gm->presentstate : GameManager::PlayerStates::none;
}

int Mode() { return GameManager::instance ? GameManager::instance->GameMode : 0; }

const std::vector<float>* Lanes() {
  return GameManager::instance ? &GameManager::instance->Trafiic_X_Pos : nullptr;
}

bool OnLane(float x, int lane) {
  const std::vector<float>* lanes = Lanes();
  return lanes && lane < static_cast<int>(lanes->size()) &&
         std::abs(x - (*lanes)[lane]) <= kLaneTolerance;
}

}  // namespace

TrafficCarHandle::SharedVolumes TrafficCarHandle::sharedVolumes_;

// ---------------------------------------------------------------------------------------------
// Start

void TrafficCarHandle::Start() {
  GameObject* bike = GameObject::FindWithTag("Bike");
  BH = bike ? bike->GetComponent<BikeHandler>() : nullptr;
  if (!BH) Log::Warn("traffic: {} finds no bike; it will never be recycled", gameObject()->name);
  cam = engine::Camera::main();
  if (!cam)
    Log::Warn("traffic: {} finds no camera; cars left behind stay there", gameObject()->name);
  body_ = gameObject()->GetComponent<engine::Rigidbody>();
  if (!body_) Log::Warn("traffic: {} has no physics body; it will not move", gameObject()->name);

  CarRender = GameObject::FindGameObjectsWithTag("Protect");
  volumes_.clear();
  own_ = Volume{};
  ShareVolumes();
  if (!shared_) {
    for (GameObject* p : CarRender) {
      Volume v = MakeVolume(p);
      if (!v.renderer) continue;  // a "Protect" object without a box to compare has nothing to say
      if (v.renderer == OverLapProtect)
        own_ = v;
      else
        volumes_.push_back(v);
    }
  }
  for (engine::Transform* child : transform()->children()) {
    GameObject* part = child->gameObject();
    if (!part->CompareTag("Destroy")) continue;
    for (const engine::Collider* c : part->GetComponents<engine::Collider>()) {
      const engine::Bounds b = c->bounds();
      bodyReach_ = std::max(bodyReach_, glm::distance(b.Center(), transform()->position()) +
                                            glm::length(b.Extents()));
    }
  }
  live_.push_back(this);
  TrafficIndex::Add(this);
  carSpeesCons = carSpeed;
  if (Mode() == 1) FaceByLane();
}

void TrafficCarHandle::OnDestroy() {
  std::erase(live_, this);
  TrafficIndex::Remove(this);
  if (shared_ && --sharedVolumes_.users == 0) sharedVolumes_ = SharedVolumes{};
  shared_ = false;
}

TrafficCarHandle::Volume TrafficCarHandle::MakeVolume(GameObject* p) const {
  Volume v;
  v.renderer = p->GetComponent<engine::MeshRenderer>();
  if (!v.renderer) return v;
  const TrafficCarHandle* owner = p->GetComponentInParent<TrafficCarHandle>();
  v.owner = owner;
  v.car = owner ? owner->transform()
                : (p->transform()->parent() ? p->transform()->parent() : p->transform());
  if (v.renderer->mesh) v.renderer->mesh->Build();
  if (v.renderer->mesh && !v.renderer->mesh->positions.empty())
    v.local = v.renderer->mesh->LocalBounds();
  v.reach = ReachOf(p->transform(), v.car, v.local);
  return v;
}

// The cars of a scene start together and find the same volumes: the first makes the table, the
// others use it. A car that finds another list (a car added later, say) keeps its own.
void TrafficCarHandle::ShareVolumes() {
  SharedVolumes& s = sharedVolumes_;
  if (s.users == 0 && s.from != CarRender) {
    static uint64_t tables = 0;
    s = SharedVolumes{};
    s.generation = ++tables;
    s.from = CarRender;
    for (GameObject* p : CarRender) {
      Volume v = MakeVolume(p);
      if (!v.renderer) continue;
      if (std::isfinite(v.reach)) s.maxReach = std::max(s.maxReach, v.reach);
      if (v.owner) s.byCar[v.owner].push_back(static_cast<int>(s.volumes.size()));
      s.volumes.push_back(v);
    }
  }
  if (s.from != CarRender) return;
  shared_ = true;
  ++s.users;
  for (const Volume& v : s.volumes)
    if (v.renderer == OverLapProtect) own_ = v;
}

// A bound on how far from the car's root the volume's world box can reach, however the car
// turns: from the root to the mesh's centre, plus the box's half-diagonal.
float TrafficCarHandle::ReachOf(const engine::Transform* volume, const engine::Transform* car,
                                const engine::Bounds& local) {
  const glm::vec3 s = glm::abs(volume->lossyScale());
  const float scale = std::max({s.x, s.y, s.z});
  return glm::distance(volume->position(), car->position()) +
         (glm::length(local.Center()) + glm::length(local.Extents())) * scale;
}

// ---------------------------------------------------------------------------------------------
// Every frame: distance, overlap separation, left behind

void TrafficCarHandle::Update() {
  if (!BH) return;
  distance = glm::distance(BikePosition(BH), transform()->position());
  if (distance > kSeparateBeyond) SeparateOverlaps();
  if (cam && transform()->position().z <= cam->transform()->position().z - kBehindCamera)
    Recycle(400, 700);
}

void TrafficCarHandle::SeparateOverlaps() {
  if (!own_.renderer) return;
  if (shared_)
    SeparateFromNear();
  else
    SeparateFromAll();
}

void TrafficCarHandle::SeparateFromAll() {
  const int mode = Mode();
  OwnPlace own;
  for (const Volume& other : volumes_) SeparateFrom(other, mode, own);
}

// The same checks in the same order as against every volume, on the volumes that can overlap:
// after this car moves itself, those near its new place.
void TrafficCarHandle::SeparateFromNear() {
  const int mode = Mode();
  const std::vector<Volume>& table = sharedVolumes_.volumes;
  static std::vector<int> near;
  near.clear();
  VolumesNear(-1, near);
  OwnPlace own;
  for (size_t k = 0; k < near.size(); ++k) {
    const int at = near[k];
    if (!SeparateFrom(table[static_cast<size_t>(at)], mode, own)) continue;
    near.clear();
    k = static_cast<size_t>(-1);
    VolumesNear(at, near);
  }
}

void TrafficCarHandle::VolumesNear(int after, std::vector<int>& out) const {
  SharedVolumes& s = sharedVolumes_;
  if (s.stamp != TrafficIndex::MembershipStamp()) {
    // Volumes of objects that are not cars of the index are never found through it.
    s.orphans.clear();
    for (size_t i = 0; i < s.volumes.size(); ++i) {
      const Volume& v = s.volumes[i];
      // A reach that is not a number never rules a volume out.
      if (!v.owner || !v.owner->indexed_ || !std::isfinite(v.reach))
        s.orphans.push_back(static_cast<int>(i));
    }
    s.stamp = TrafficIndex::MembershipStamp();
  }
  static std::vector<TrafficCarHandle*> cars;
  cars.clear();
  const float z = transform()->position().z;
  const float reach = own_.reach + s.maxReach;
  if (!std::isfinite(z) || !std::isfinite(reach)) {
    for (size_t i = static_cast<size_t>(after + 1); i < s.volumes.size(); ++i)
      out.push_back(static_cast<int>(i));
    return;
  }
  TrafficIndex::CarsBetween(z - reach, z + reach, cars);
  for (int i : s.orphans)
    if (i > after) out.push_back(i);
  for (const TrafficCarHandle* car : cars) {
    if (car->volumesOf_ != s.generation) {
      auto found = s.byCar.find(car);
      car->ownVolumes_ = found == s.byCar.end() ? nullptr : &found->second;
      car->volumesOf_ = s.generation;
    }
    if (!car->ownVolumes_) continue;
    for (int i : *car->ownVolumes_)
      if (i > after) out.push_back(i);
  }
  std::sort(out.begin(), out.end());
}

bool TrafficCarHandle::SeparateFrom(const Volume& other, int mode, OwnPlace& own) {
  if (other.renderer == own_.renderer) return false;
  engine::Transform* self = transform();
  if (!own.known) {
    own.z = self->position().z;
    own.placedBox = false;
    own.known = true;
  }
  // Most cars are nowhere near: their roots are further apart along the road than the two
  // boxes could ever reach.
  const float otherZ = other.car->position().z;
  const float apart = std::abs(own.z - otherZ);
  if (apart > own_.reach + other.reach) return false;
  if (!own.placedBox) {
    own.box = WorldBounds(own_);
    own.placedBox = true;
  }
  if (!own.box.Intersects(WorldBounds(other))) return false;
  // Whatever moves next may be this car or one its volume hangs from.
  own.known = false;
  if (mode != 0) {
    // This car gives way, staying on its side of the road.
    const float x = FacesBike() ? RandomLaneFrom(0, 2) : RandomLaneFrom(2, 1 << 30);
    PlaceInLane(self, x, self->position().z + static_cast<float>(Random::Range(250, 500)));
    return true;
  }
  if (own.z <= otherZ) {
    // The car level with or ahead of this one moves on; the one ahead of it does the same
    // from its own check.
    // Two draws: sequenced, since the order of a call's arguments is up to the compiler. The
    // distance comes first, as rides recorded before this was written drew it.
    const float z = otherZ + static_cast<float>(Random::Range(250, 500));
    PlaceInLane(other.car, RandomLaneFrom(0, 1 << 30), z);
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Every physics step: speed and velocity

void TrafficCarHandle::FixedUpdate() {
  const float step = engine::Time::fixedDeltaTime;
  if (!BikeOverlapFlag) Escape(step);

  if (backFlag) {
    frontFlag = false;
    carSpeed -= kBrakeRate * carSpeed * step;
    if (carSpeed < kBrakeUntil) backFlag = false;
  } else if (carSpeed < carSpeesCons) {
    carSpeed += kRecoverRate * step;
  }
  if (frontFlag) {
    backFlag = false;
    carSpeed += kPushedRate * step;
    if (distance > kPushedAwayBeyond) Recycle(300, 500);
  }

  const float yaw = Yaw();
  const bool ahead = yaw <= kYawTolerance || yaw >= 360.0f - kYawTolerance;
  pos = glm::vec3(0.0f, 0.0f, ahead ? carSpeed * step : -kOncomingFactor * carSpeed * step);

  if (!body_) return;
  switch (RideState()) {
    case GameManager::PlayerStates::move:
      body_->velocity = pos * kVelocityScale;
      break;
    case GameManager::PlayerStates::pause:
      body_->velocity = glm::vec3(0.0f);
      break;
    default:
      break;  // after a crash the traffic coasts on
  }
}

void TrafficCarHandle::Escape(float step) {
  const float a = carSpeesCons < 15.0f ? 15.0f : 10.0f;
  if (!honked_) {
    // The bump has just happened: the driver leans on the horn as it pulls away.
    honked_ = true;
    if (SoundMAnager* sound = SoundMAnager::instance)
      sound->TraffficSound(HornFor(gameObject()->name));
  }
  carSpeed += a * step;
  if (carSpeed > carSpeesCons + a) {
    BikeOverlapFlag = true;
    honked_ = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Recycling and lanes

void TrafficCarHandle::Recycle(int from, int to) {
  if (body_) body_->isKinematic = false;
  carSpeed = carSpeesCons;
  const float x = RandomLaneFrom(0, 1 << 30);
  const float z = BikePosition(BH).z + static_cast<float>(Random::Range(from, to));
  PlaceInLane(transform(), x, z);
  if (body_) body_->velocity = glm::vec3(0.0f);
  frontFlag = false;
  backFlag = false;
  ComboFlag = true;
  if (Mode() == 1) FaceByLane();
}

void TrafficCarHandle::FaceByLane() {
  const float x = transform()->position().x;
  const float yaw = (OnLane(x, 0) || OnLane(x, 1)) ? 180.0f : 0.0f;
  transform()->SetRotation(engine::Transform::Euler(glm::vec3(0.0f, yaw, 0.0f)));
}

void TrafficCarHandle::PlaceInLane(engine::Transform* car, float x, float z) const {
  glm::vec3 p = car->position();
  p.x = x;
  p.z = z;
  car->SetPosition(p);
  if (auto* handle = car->gameObject()->GetComponent<TrafficCarHandle>())
    TrafficIndex::Moved(handle);
}

// A lane among entries first .. endExclusive-1 (cut to the lanes there are). Without such lanes
// the car keeps its x.
float TrafficCarHandle::RandomLaneFrom(int first, int endExclusive) const {
  const std::vector<float>* lanes = Lanes();
  const int n = lanes ? static_cast<int>(lanes->size()) : 0;
  const int end = std::min(endExclusive, n);
  if (first >= end) {
    Log::Warn("traffic: no lanes {} and up for {} ({} lanes); it keeps its x", first,
              gameObject()->name, n);
    return transform()->position().x;
  }
  return (*lanes)[Random::Range(first, end)];
}

float TrafficCarHandle::Yaw() const {
  const glm::vec3 f = transform()->forward();
  float yaw = glm::degrees(engine::ExactMath::Atan2(f.x, f.z));
  if (yaw < 0.0f) yaw += 360.0f;
  return yaw >= 360.0f ? yaw - 360.0f : yaw;
}

bool TrafficCarHandle::FacesBike() const { return std::abs(Yaw() - 180.0f) <= kYawTolerance; }

int TrafficCarHandle::HornFor(const std::string& carName) {
  if (carName == "Car2(Clone)" || carName == "Car3(Clone)" || carName == "Car5(Clone)" ||
      carName == "Car10(Clone)")
    return 0;
  if (carName == "Car8(Clone)") return 1;
  return 2;
}

// The mesh's box carried to the world: centre moved, half-sizes spread by the absolute matrix.
engine::Bounds TrafficCarHandle::WorldBounds(const Volume& v) {
  const glm::mat4 m = v.renderer->transform()->localToWorldMatrix();
  const glm::vec3 c = glm::vec3(m * glm::vec4(v.local.Center(), 1.0f));
  const glm::vec3 e = v.local.Extents();
  glm::vec3 spread(0.0f);
  for (int col = 0; col < 3; ++col) spread += glm::abs(glm::vec3(m[col])) * e[col];
  return engine::Bounds{c - spread, c + spread};
}

glm::vec3 TrafficCarHandle::BikePosition(const BikeHandler* bike) {
  return bike ? bike->transform()->position() : glm::vec3(0.0f);
}

void TrafficCarHandle::Reflect(engine::Reflector<TrafficCarHandle>& r) {
  r.Field("ComboFlag", &TrafficCarHandle::ComboFlag)
      .Field("BikeOverlapFlag", &TrafficCarHandle::BikeOverlapFlag)
      .Field("carSpeesCons", &TrafficCarHandle::carSpeesCons)
      .Field("BH", &TrafficCarHandle::BH)
      .Field("carSpeed", &TrafficCarHandle::carSpeed)
      .Field("cam", &TrafficCarHandle::cam)
      .Field("distance", &TrafficCarHandle::distance)
      .Field("OverLapProtect", &TrafficCarHandle::OverLapProtect)
      .Field("CarRender", &TrafficCarHandle::CarRender)
      .Field("frontFlag", &TrafficCarHandle::frontFlag)
      .Field("backFlag", &TrafficCarHandle::backFlag)
      .Field("pos", &TrafficCarHandle::pos);
}

}  // namespace game
