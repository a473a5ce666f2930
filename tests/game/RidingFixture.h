#pragma once
// The small hand-built ride scene of RideTestScene, made rideable: the bike models get a physics
// body, the camera a lens, the cars a body, a box to keep apart, a hull and a nose sensor, and
// the HUD the control widgets (drop-down, brake button, steering panel). Tests drive it frame by
// frame through the engine loop at the game's 30 frames a second.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/ride/GameManager.h"
#include "tests/game/RideTestScene.h"

namespace engine {
class Dropdown;
class RectTransform;
}  // namespace engine

namespace game {
class BikeHandler;
class TrafficCarHandle;
}  // namespace game

namespace ridetest {

inline constexpr float kFrame = 1.0f / 30.0f;
inline constexpr float kStep = 0.02f;  // physics step
// Half the size of the fixture's car boxes.
inline const glm::vec3 kCarHalf{0.9f, 0.7f, 2.0f};

class RidingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  using Extra = std::function<void(RideObjects&)>;
  // A new engine holding the rideable scene; nothing has started until the first frame. `extra`
  // adds to the scene while it is still being built.
  void Build(const RideOptions& options = {}, const Extra& extra = {});
  // Not the first ride ever, then built and run until the countdown says "GO".
  void BuildAndRide(const RideOptions& options = {}, const Extra& extra = {});
  // One frame in which the named desktop button goes down (or up).
  void Key(const std::string& button, bool down);

  void Frame();
  void Frames(int n);
  void Seconds(float s);

  game::GameManager& gm() { return *game::GameManager::instance; }
  game::BikeHandler& bike();
  std::vector<game::TrafficCarHandle*> Cars() const;
  int CountLines(const std::string& text) const;
  int CountLinesContaining(const std::string& text) const;

  std::unique_ptr<engine::Engine> engine_;
  RideObjects ride;
  engine::Dropdown* dropdown = nullptr;
  engine::RectTransform* brakeButton = nullptr;
  engine::GameObject* steeringPanel = nullptr;
  std::vector<std::string> lines;
};

// A box-shaped traffic car template (root at its rear centre on the road), equipped like the
// ride's: body, overlap volume tagged "Protect", hull tagged "Destroy", sensor at the nose.
engine::GameObject* EquipCar(engine::GameObject* car);

// Whether the overlap volumes of two cars meet.
bool Overlapping(const game::TrafficCarHandle& a, const game::TrafficCarHandle& b);

}  // namespace ridetest
