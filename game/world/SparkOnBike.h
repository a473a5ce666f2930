#pragma once
// The bike's contact volume, the part of the bike a car can really touch. A slow touch is a bump:
// the bike is held at crawling speed while it stays against the car, and the car pulls away. A
// fast touch, or in two-way traffic any touch with an oncoming car, is a crash that ends the run.
// In the mode without stakes every touch is a bump.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class BikeHandler;
class TrafficCarHandle;

class SparkOnBike : public engine::Behaviour {
  LS_BEHAVIOUR(SparkOnBike)

 public:
  static void Reflect(engine::Reflector<SparkOnBike>& r);

  // From this speed on a touch is a crash.
  static constexpr float kCrashSpeed = 60.0f;
  // A bumped bike crawls at this speed until it is clear of the car.
  static constexpr float kBumpSpeed = 20.0f;

  bool bikeOverLap_flag = false;  // against a car's body at low speed

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Sounds the horn of the car of that object name (a truck's for the trucks).
  void PLay_trafficSound(const std::string& name);

 private:
  void Crash(TrafficCarHandle* car);
};

}  // namespace game
