#include "game/world/SparkOnBike.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundMAnager.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/world/CrashPicture.h"
#include "game/world/TrafficCarHandle.h"

namespace game {

namespace {

// A car's body volume is a child of the car's root.
constexpr const char* kCarBody = "Destroy";

// Gives null when the body has no parent or the parent carries no TrafficCarHandle, so callers
// must check.
TrafficCarHandle* CarOf(const engine::Collider& body) {
  engine::Transform* parent = body.transform()->parent();
  return parent ? parent->gameObject()->GetComponent<TrafficCarHandle>() : nullptr;
}

}  // namespace

void SparkOnBike::Update() {
  // Written on every frame of contact, so speed gained in between does not last.
  if (bikeOverLap_flag && BikeHandler::instance) BikeHandler::instance->BikeSpeed = kBumpSpeed;
}

void SparkOnBike::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject()->name != kCarBody) return;
  GameManager* gm = GameManager::instance;
  BikeHandler* bike = BikeHandler::instance;
  if (!gm || !bike) return;
  // A second car met in the frame of a crash must not end the run again.
  if (gm->presentstate == GameManager::PlayerStates::gameOver) return;

  TrafficCarHandle* car = CarOf(other);
  if (gm->GameMode != 3) {
    const bool oncoming = gm->GameMode == 1 && car && car->FacesBike();
    if (oncoming || bike->BikeSpeed >= kCrashSpeed) {
      Crash(car);
      return;
    }
  }
  bikeOverLap_flag = true;
  bike->BikeSpeed = kBumpSpeed;
  if (car)
    car->BikeOverlapFlag = false;  // it speeds away from the bike
  else
    engine::Log::Warn("ride: bumped into {}, which sits on no traffic car",
                      other.gameObject()->Path());
}

void SparkOnBike::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject()->name == kCarBody) bikeOverLap_flag = false;
}

void SparkOnBike::Crash(TrafficCarHandle* car) {
  if (SoundMAnager* sound = SoundMAnager::instance) sound->BikeCrashSound_Play();
  // The crash's picture dents and shakes the car that was met.
  if (CrashPicture* picture = CrashPicture::instance) picture->hitCar = car;
  GameManager::instance->GameOver(1);
}

void SparkOnBike::PLay_trafficSound(const std::string& name) {
  if (SoundMAnager* sound = SoundMAnager::instance)
    sound->TraffficSound(TrafficCarHandle::HornFor(name));
}

void SparkOnBike::Reflect(engine::Reflector<SparkOnBike>& r) {
  r.Field("bikeOverLap_flag", &SparkOnBike::bikeOverLap_flag)
      .Method("PLay_trafficSound", &SparkOnBike::PLay_trafficSound);
}

}  // namespace game
