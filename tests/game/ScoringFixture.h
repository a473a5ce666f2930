#pragma once
// The rideable test scene of RidingFixture with what scoring needs on top: the HUD's score,
// distance, bonus and combo read-outs with their animators and the combo popup template, the
// bike's contact volume and near-miss zone, trigger volumes on the cars' nose sensors, the boost
// pickup and the time gate equipped, and game services that are signed in and record every
// achievement report. The traffic keeps to the outer lanes, well clear of the bike riding down
// the middle, so nothing is passed or touched unless a test puts a car there.
#include <memory>
#include <string>
#include <vector>

#include "tests/game/RidingFixture.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace game {
class BoostHandler;
class ComboHandler;
class SparkOnBike;
class TimeIncresHandler;
class TrafficCarHandle;
}  // namespace game

namespace ridetest {

// The HUD objects the fixture adds.
struct ScoringHud {
  engine::Text* score = nullptr;
  engine::Text* distance = nullptr;
  engine::Text* highSpeed = nullptr;
  engine::Text* opposite = nullptr;
  engine::Text* comboX = nullptr;
  engine::Text* bikeSpeed = nullptr;
  engine::Text* timeAttack = nullptr;
  engine::Animator* highSpeedLabel = nullptr;
  engine::Animator* oppositeLabel = nullptr;
  engine::Animator* comboLabel = nullptr;
  engine::Animator* comboLine = nullptr;
  engine::GameObject* canvas = nullptr;
};

class ScoringTest : public RidingTest {
 protected:
  // Built, past the countdown and riding; the bike stands in the middle of the road.
  void Ride(const RideOptions& options = {}, const Extra& extra = {});

  // The bike's speed as the speed model would leave it (no control is held in these tests).
  void SetSpeed(float speed);
  glm::vec3 BikeAt();

  // Puts the car 8 units ahead of the bike, beside it, facing the riding direction, and runs
  // frames until the bike has ridden past it (or `maxFrames`). Returns the frames it took.
  int PassBeside(game::TrafficCarHandle& car, int maxFrames = 120);
  // Puts the car against the bike (facing it when `oncoming`) and runs one frame.
  void Touch(game::TrafficCarHandle& car, bool oncoming = false);
  // Sends the car far ahead into an outer lane and makes it countable again, as recycling does.
  void Clear(game::TrafficCarHandle& car);

  game::SparkOnBike& contact();
  // The combo popups on the canvas, in creation order.
  std::vector<engine::GameObject*> PopUps() const;
  // Achievements reported to the game services, in order.
  const std::vector<std::string>& Reported() const;

  ScoringHud hud;
};

// The zone's and the sensors' sizes, for tests that place things by hand.
inline const glm::vec3 kNearMissZone{4.8f, 1.6f, 3.0f};
inline const glm::vec3 kContactVolume{0.7f, 1.4f, 2.0f};

}  // namespace ridetest
