#pragma once
// A rider that plays the ride by itself, for the demonstration run (a machine without a display,
// or --headless without a script) and for showing a whole ride in the window (--autopilot). It is
// never part of normal play: the ride scene adds it only when the app asks before loading.
//
// It takes the first-ride control choice (tilt), waits for the countdown, holds the accelerator,
// boosts in bursts on clear road, and rides on the lines between the lanes: traffic keeps to the
// lane centres, so a line is clear of every car while it passes them close enough on both sides
// to count. It moves to the line with the most countable cars ahead, and only when nothing in the
// lanes it must cross comes near the bike while it crosses. Asked to (`crashAfter`), it rides
// into a car after that long, to show the crash, the continue offer (which it takes by watching
// the video `continues` times, then declines) and the results tally.
//
// Asked for a skill other than `perfect`, it rides as a model rider of that skill instead
// (ModelRider): seeing late, swerving with an error, braking and boosting as people do, for
// measuring how the game plays.
//
// It reports in plain lines: one per simulated second (speed, distance, score, combo) from
// ReportLine, what happened (choice, crash, offer, continue, results) from TakeEvents, and the
// run's results from ResultsLine.
#include <cstddef>
#include <glm/glm.hpp>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/ride/ModelRider.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class GameManager;
class TrafficCarHandle;

struct AutopilotOptions {
  bool enabled = false;      // the ride scene adds an autopilot
  float crashAfter = -1.0f;  // seconds of riding before it rides into a car; negative: never
  int continues = 1;         // continue offers it takes before it declines
  RiderSkill skill = RiderSkill::perfect;
  // Held on this x with the throttle open, steering for nothing else (NaN: rides as above): how
  // safe one line of the road is.
  float holdX = std::numeric_limits<float>::quiet_NaN();
  bool chaseGates = true;  // a model rider in time attack rides for the time gates
};

class Autopilot : public engine::Behaviour {
  LS_BEHAVIOUR(Autopilot)

 public:
  static void Reflect(engine::Reflector<Autopilot>& r);

  // What the app asks for; read by the ride scene when it is built.
  static inline AutopilotOptions requested;
  // Closes an advert on screen once its video has run to the end, as a player would; true when it
  // closed one. Installed by the app's service start-up, which knows the advert service behind
  // the game's interface; without it the rider leaves adverts to whoever shows them.
  static inline bool (*closeWatchedAdvert)() = nullptr;
  static inline Autopilot* instance = nullptr;

  float crashAfter = -1.0f;
  int continues = 1;
  float lookAhead = 140.0f;  // cars this far ahead count when choosing a line
  float boostEvery = 12.0f;  // seconds between boost bursts
  float boostFor = 2.5f;     // length of a burst

  // Rides from now on at `skill`: a model rider starts from what it sees now.
  void RideAs(RiderSkill skill);

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // "  12.0 s  riding    speed 187  km  0.84  score   1234  combo  3  overtakes  12  fov 68.2"
  std::string ReportLine() const;
  // The run as banked: each coin line, the total, score, best and level.
  std::string ResultsLine() const;
  // Lines about what happened since the last call.
  std::vector<std::string> TakeEvents();
  // The demonstration's time is up: a ride still going ends as at a time-out, which banks it with
  // its open stretches counted.
  void FinishRun();
  // The results panel has counted its last line.
  bool RunOver() const;

  float firstCrashAt = -1.0f;  // seconds of riding before the first crash; negative: none yet
  int crashes = 0;
  // Seconds of riding when the first run ended (a crash or the time running out); negative
  // while it goes on.
  float firstRunEndedAt = -1.0f;
  // Seconds of riding over the whole run.
  float RidingSeconds() const { return totalRiding_; }

 private:
  using Car = SeenCar;

  // What ReadTraffic reads of one car: its body and handle found once (by type, among the car's
  // components, which cost more to look through every frame than to read).
  struct CarParts {
    const engine::GameObject* car = nullptr;
    unsigned long serial = 0;  // the car's, so an object made at a freed address is not taken
    size_t components = 0;     // how many the car had when they were found
    const engine::GameObject* hullObject = nullptr;  // its child "Destroy", remembered the same way
    unsigned long hullSerial = 0;
    size_t hullComponents = 0;
    const engine::BoxCollider* hull = nullptr;
    const engine::Rigidbody* body = nullptr;
    const TrafficCarHandle* handle = nullptr;

    static bool Same(const engine::GameObject* now, const engine::GameObject* then,
                     unsigned long serial, size_t components);
  };

  void Ride(GameManager& gm);
  void RideAsModel(GameManager& gm, const glm::vec3& at, float vz, float dt);
  void AtGameOver(GameManager& gm);
  void ReadTraffic();
  // The parts of the traffic car at `index` of the bike's list.
  const CarParts& PartsOf(size_t index, const engine::GameObject& car);
  // The lines half-way between neighbouring lanes (and the narrowest gap between lanes).
  std::vector<float> Lines(const GameManager& gm);
  float LineValue(float line, float bikeZ) const;
  bool CrossingIsClear(float fromX, float toX, float bikeZ, float bikeVz) const;
  float CrashTarget(float bikeX, float bikeZ) const;
  bool Alongside(const Car& car, float bikeZ, float bikeVz, float horizon, float& from,
                 float& to) const;
  // Where on the way along `line` to ride now, clear of the hulls beside it.
  float SteerX(float line, float bikeZ, float bikeVz) const;
  // Cars on both sides of `line` soon, too close together to pass between.
  bool Squeezed(float line, float bikeZ, float bikeVz) const;
  void Boost(GameManager& gm, float dt);
  void Event(const std::string& text);
  float Clock() const;

  std::vector<Car> cars_;
  std::vector<CarParts> parts_;  // by place in the bike's traffic list
  float targetX_ = 0.0f;         // the line it rides
  float steerX_ = 0.0f;          // where on it, clear of the cars beside it
  float laneGap_ = 3.5f;
  bool haveTarget_ = false;
  float sinceLineChange_ = 0.0f;
  float riding_ = 0.0f;       // seconds in `move` since the last "GO"
  float totalRiding_ = 0.0f;  // seconds in `move` over the whole run
  float sinceBoost_ = 0.0f;
  float boosting_ = 0.0f;  // seconds left of the current burst
  float offerShownFor_ = 0.0f;
  int lastState_ = -1;
  bool pressedAccelerator_ = false;
  bool reportedResults_ = false;
  bool finishing_ = false;  // FinishRun ended the run: no time-out to report
  std::vector<std::string> events_;
  std::optional<ModelRider> model_;
  float holdX_ = std::numeric_limits<float>::quiet_NaN();
  bool chaseGates_ = true;  // riding at a skill other than perfect
};

}  // namespace game
