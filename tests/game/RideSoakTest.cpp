// Long rides on the ride scene as the designer built it: ten simulated minutes at full speed,
// weaving across the road, with the world shifted back some seventy times. The road must still
// lie ahead, every car of the pool must still be in play ahead of the bike, no two cars may sit
// in each other where the rider can see them, and only two-way traffic comes towards the bike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/startup/ServiceStartup.h"
#include "content/data/RideData.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/profile/Profile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/world/TrafficCarHandle.h"
#include "platform/headless/HeadlessDriver.h"

using namespace game;
using engine::GameObject;
using State = GameManager::PlayerStates;

namespace {

struct SoakCase {
  int mode;
  int city;
};

class RideSoakTest : public ::testing::TestWithParam<SoakCase> {
 protected:
  void SetUp() override {
    engine::Profile::Close();
    Constant::ResetToInitialValues();
    engine::Random::Seed(2024);
  }
  void TearDown() override {
    driver_.reset();
    engine_.reset();
    Constant::ResetToInitialValues();
  }

  GameManager& Ride(int mode, int city) {
    engine::Profile::SetString(ProfileKeys::FirstTimeStartGme, ProfileKeys::NotFirstTimeValue);
    Constant::GameMode = mode;
    Constant::CitySelection = city;
    engine_ = std::make_unique<engine::Engine>();
    app::StartServices(*engine_);
    driver_ = std::make_unique<platform::HeadlessDriver>(*engine_);
    content::RegisterScenes();
    auto load = engine::SceneManager::LoadSceneAsync(content::kPlaySceneIndex);
    EXPECT_TRUE(driver_->WaitFor(*load, 300));
    for (int i = 0; i < 200; ++i) {
      driver_->StepFrame();
      if (GameManager::instance && GameManager::instance->presentstate == State::move) break;
    }
    GameManager& gm = *GameManager::instance;
    EXPECT_EQ(gm.presentstate, State::move);
    // This is about the road and the traffic, not about running into it.
    if (engine::Transform* contact = gm.BH->transform()->Find("BikeCollider"))
      for (auto* c : contact->gameObject()->GetComponents<engine::Collider>()) c->SetEnabled(false);
    return gm;
  }

  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<platform::HeadlessDriver> driver_;
};

TEST_P(RideSoakTest, TenMinutesAtFullSpeedKeepTheRoadAheadAndEveryCarInPlay) {
  const SoakCase c = GetParam();
  GameManager& gm = Ride(c.mode, c.city);
  const float pieceLength = content::LoadRideData().pieceLength;
  BikeHandler& bike = *gm.BH;
  const size_t n = gm.Cars.size();
  ASSERT_EQ(bike.TrafficCar.size(), n);
  ASSERT_EQ(bike.City.size(), 3u);
  std::vector<TrafficCarHandle*> cars;
  for (GameObject* obj : bike.TrafficCar) cars.push_back(obj->GetComponent<TrafficCarHandle>());
  gm.AccelaratorEnter();

  int roadGaps = 0, lostCars = 0, wrongFacing = 0, overlapsInView = 0, longestOverlap = 0;
  float lowestZ = 0.0f, highestZ = 0.0f, longestLead = 0.0f;
  std::vector<int> together(n * n, 0);  // frames in a row that each pair has met
  std::ostringstream first;
  const long frames = platform::HeadlessDriver::FramesFor(600.0);
  for (long f = 0; f < frames; ++f) {
    // Weave from one edge of the road to the other every few seconds.
    driver_->SetTilt(std::sin(static_cast<float>(f) * 0.02f));
    driver_->StepFrame();
    const float z = bike.transform()->position().z;
    lowestZ = std::min(lowestZ, z);
    highestZ = std::max(highestZ, z);

    // Some piece holds the bike, and the road reaches well beyond what the camera shows.
    bool held = false;
    float farEnd = -1e9f;
    for (GameObject* piece : bike.City) {
      const float mid = piece->transform()->position().z;
      held = held || std::abs(z - mid) <= pieceLength * 0.5f;
      farEnd = std::max(farEnd, mid + pieceLength * 0.5f);
    }
    if ((!held || farEnd < z + 600.0f) && roadGaps++ == 0)
      first << "frame " << f << ": bike at " << z << ", the road ends at " << farEnd << "\n";

    for (TrafficCarHandle* car : cars) {
      // A car pushed far ahead is still in play: the bike reaches it within seconds.
      const glm::vec3 at = car->transform()->position();
      longestLead = std::max(longestLead, at.z - z);
      const bool inPlay =
          car->gameObject()->activeInHierarchy() && at.z >= z - 60.0f && at.z <= z + 3000.0f;
      if (!inPlay && lostCars++ == 0)
        first << "frame " << f << ": " << car->gameObject()->name << " at " << at.z << ", bike at "
              << z << "\n";
      if (car->FacesBike() != (c.mode == 1 && at.x < 0.0f)) ++wrongFacing;
    }

    // In view no two cars ever sit in each other; out of sight one that lands on another is moved
    // on straight away.
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) {
        int& run = together[i * n + j];
        if (!cars[i]->OverLapProtect->bounds().Intersects(cars[j]->OverLapProtect->bounds())) {
          run = 0;
          continue;
        }
        longestOverlap = std::max(longestOverlap, ++run);
        const bool inView =
            std::min(cars[i]->distance, cars[j]->distance) <= TrafficCarHandle::kSeparateBeyond;
        if (inView && overlapsInView++ == 0)
          first << "frame " << f << ": " << cars[i]->gameObject()->name << " meets "
                << cars[j]->gameObject()->name << " at z " << cars[i]->transform()->position().z
                << ", bike at " << z << "\n";
      }
  }
  EXPECT_EQ(gm.presentstate, State::move);
  EXPECT_FLOAT_EQ(bike.BikeSpeed, Constant::maxBikeSpeed);
  // 125 units a second for ten minutes, less the run-up, and none of the rebase jumps.
  EXPECT_GT(gm.cumulatedDistance, 73000.0f);
  EXPECT_LT(gm.cumulatedDistance, 75000.0f);
  EXPECT_GE(lowestZ, -1.0f);
  EXPECT_LE(highestZ, BikeHandler::kRebaseDistance + 5.0f);
  EXPECT_EQ(roadGaps, 0) << first.str();
  EXPECT_EQ(lostCars, 0) << first.str();
  EXPECT_EQ(wrongFacing, 0);
  EXPECT_EQ(overlapsInView, 0) << first.str();
  EXPECT_LE(longestOverlap, 2) << first.str();
  std::cout << "longest lead " << longestLead << ", longest overlap " << longestOverlap
            << " frames\n";
}

INSTANTIATE_TEST_SUITE_P(Modes, RideSoakTest,
                         ::testing::Values(SoakCase{0, 0}, SoakCase{1, 3}, SoakCase{3, 1}),
                         [](const ::testing::TestParamInfo<SoakCase>& info) {
                           return "Mode" + std::to_string(info.param.mode) + "City" +
                                  std::to_string(info.param.city);
                         });

}  // namespace
