// The boost pickup and the time-attack gate on the small ride scene, collected by the bike's
// near-miss zone through the physics' trigger volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/world/BoostHandler.h"
#include "game/world/TimeIncresHandler.h"
#include "tests/game/ScoringFixture.h"

using namespace game;
using engine::GameObject;
using engine::Profile;
using ridetest::kFrame;
using State = GameManager::PlayerStates;

namespace {

const engine::Color kGreen{0.0f, 1.0f, 0.29803923f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

class PickupTest : public ridetest::ScoringTest {
 protected:
  // A boost pickup as the ride's boost routine places it, `ahead` units in front of the bike.
  BoostHandler& PlaceBoost(float ahead) {
    const glm::vec3 at = BikeAt();
    GameObject* copy = engine::Instantiate(ride.boostTemplate, glm::vec3(at.x, 1.0f, at.z + ahead),
                                           ride.boostTemplate->transform()->rotation());
    Frame();  // it starts
    return *copy->GetComponent<BoostHandler>();
  }
  // Rides the bike's zone through the pickup, out the other side.
  void RideThrough(BoostHandler& boost) {
    const glm::vec3 at = BikeAt();
    boost.transform()->SetPosition(glm::vec3(at.x, 1.0f, at.z + 1.0f));
    Frame();
    boost.transform()->SetPosition(glm::vec3(at.x, 1.0f, at.z - 30.0f));
    Frame();
  }
  TimeIncresHandler& Gate() { return *TimeIncresHandler::instance; }
  // Time attack, riding, with the clock at `seconds`.
  void RideTimeAttack(float seconds = 60.0f) {
    Constant::GameMode = 2;
    Ride();
    ASSERT_NE(TimeIncresHandler::instance, nullptr);
    Gate().TimeFOrTimeAttack = seconds;
  }
  // `frames` frames with the gate carried along around the bike's zone, then one frame clear
  // of it. Returns the clock's change over the frames inside.
  float InsideGate(int frames) {
    const float before = Gate().TimeFOrTimeAttack;
    for (int i = 0; i < frames; ++i) {
      Gate().transform()->SetPosition(BikeAt() + glm::vec3(0.0f, 0.0f, 1.0f));
      Frame();
    }
    const float change = Gate().TimeFOrTimeAttack - before;
    Gate().transform()->SetPosition(BikeAt() + glm::vec3(0.0f, 0.0f, 100.0f));
    Frame();
    return change;
  }
};

TEST_F(PickupTest, CollectingABoostAddsAUnitToTheStockAndTheLifetimeCount) {
  const struct {
    float stock;
    float fillBefore;
    float stockAfter;
    const char* text;
    float fillAfter;
  } cases[] = {
      {0.4f, 0.4f, 1.4f, "2", 0.4f},  // a part-used unit counts as one
      {2.0f, 1.0f, 3.0f, "3", 1.0f},
      {0.0f, 0.0f, 1.0f, "1", 1.0f},  // an empty stock starts a fresh unit
      {0.3f, 0.3f, 1.3f, "2", 0.3f},
      {-0.2f, 0.0f, 0.8f, "1", 1.0f},
  };
  int collected = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stock);
    Ride();
    BoostHandler& boost = PlaceBoost(100.0f);
    gm().totalBoost = c.stock;
    ride.boostFill->SetFillAmount(c.fillBefore);
    RideThrough(boost);
    ++collected;
    EXPECT_FALSE(boost.BoostTakeFlag);
    EXPECT_NEAR(gm().totalBoost, c.stockAfter, 1e-5f);
    EXPECT_EQ(ride.boostText->text, c.text);
    EXPECT_FLOAT_EQ(ride.boostFill->fillAmount(), c.fillAfter);
    EXPECT_NEAR(Profile::GetFloat(ProfileKeys::Nose, -1.0f), c.stockAfter, 1e-5f);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::TotalNose, -1), collected) << "kept across rides";
    EXPECT_EQ(CountLines("sound: BoostTakeSooundPlay"), collected);
  }
}

TEST_F(PickupTest, ABoostLyingInPlaceIsCollectedOnlyOnce) {
  Ride();
  BoostHandler& boost = PlaceBoost(100.0f);
  gm().totalBoost = 1.0f;
  RideThrough(boost);
  RideThrough(boost);
  EXPECT_FLOAT_EQ(gm().totalBoost, 2.0f);
  EXPECT_EQ(Profile::GetInt(ProfileKeys::TotalNose, 0), 1);
}

TEST_F(PickupTest, TheBoostMovesAheadOnlyOnceItsTimeIsUpAndTheBikeIsPast) {
  Ride();
  BoostHandler& boost = PlaceBoost(100.0f);
  EXPECT_GE(boost.boostRepeatTime, 15.0f - kFrame);  // drawn when it started, one frame ago
  EXPECT_LE(boost.boostRepeatTime, 29.0f);
  RideThrough(boost);
  ASSERT_FALSE(boost.BoostTakeFlag);

  // Still ahead of the bike: the timer runs on below zero and the pickup stays.
  boost.boostRepeatTime = 0.05f;
  const glm::vec3 at = BikeAt();
  boost.transform()->SetPosition(glm::vec3(at.x, 1.0f, at.z + 300.0f));
  Frames(3);
  EXPECT_LT(boost.boostRepeatTime, 0.0f);
  EXPECT_FLOAT_EQ(boost.transform()->position().z, at.z + 300.0f);
  EXPECT_FALSE(boost.BoostTakeFlag);

  // Behind the bike by less than 10: still in place.
  boost.transform()->SetPosition(glm::vec3(at.x, 1.0f, BikeAt().z - 9.0f));
  Frame();
  EXPECT_FALSE(boost.BoostTakeFlag);

  // Ten behind: moved to a lane 150 to 199 ahead, collectable, with a new wait.
  boost.transform()->SetPosition(glm::vec3(at.x, 1.0f, BikeAt().z - 12.0f));
  Frame();
  const glm::vec3 moved = boost.transform()->position();
  const float ahead = moved.z - BikeAt().z;
  EXPECT_GE(ahead, 149.0f);  // the bike has ridden on a little within the frame
  EXPECT_LT(ahead, 200.0f);
  const std::vector<float>& lanes = gm().Trafiic_X_Pos;
  EXPECT_NE(std::find(lanes.begin(), lanes.end(), moved.x), lanes.end());
  EXPECT_FLOAT_EQ(moved.y, 1.0f);
  EXPECT_TRUE(boost.BoostTakeFlag);
  EXPECT_GE(boost.boostRepeatTime, 15.0f);
  EXPECT_LE(boost.boostRepeatTime, 29.0f);
  EXPECT_EQ(boost.boostRepeatTime, std::floor(boost.boostRepeatTime)) << "whole seconds";
}

// ---------------------------------------------------------------------------------------------
// The time gate

TEST_F(PickupTest, RidingThroughTheGateRefillsTheClockOnlyAbove60) {
  const struct {
    float speed;
    float gainPerFrame;
  } cases[] = {{60.0f, 0.0f}, {61.0f, 0.6f}, {200.0f, 0.6f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    RideTimeAttack();
    SetSpeed(c.speed);
    Frame();
    const float change = InsideGate(10);
    EXPECT_NEAR(change, 10.0f * (c.gainPerFrame - kFrame), 1e-4f);
    EXPECT_FALSE(Gate().Collide_Flag) << "cleared once the zone has left the gate";
    // Away from the gate the clock only runs down.
    const float before = Gate().TimeFOrTimeAttack;
    Frames(3);
    EXPECT_NEAR(Gate().TimeFOrTimeAttack, before - 3.0f * kFrame, 1e-4f);
  }
}

TEST_F(PickupTest, TheClockShowsWholeSecondsTurningRedUnder10) {
  RideTimeAttack(10.01f);
  // A 0.02 s frame takes it to 9.99.
  engine::Input::NewFrame();
  engine_->Frame(0.02f);
  EXPECT_NEAR(Gate().TimeFOrTimeAttack, 9.99f, 1e-4f);
  EXPECT_EQ(hud.timeAttack->color, kRed);
  EXPECT_EQ(hud.timeAttack->text, "10");

  Gate().TimeFOrTimeAttack = 10.05f;
  Frame();
  EXPECT_EQ(hud.timeAttack->color, kGreen);
  Gate().TimeFOrTimeAttack = 5.4f;
  Frame();
  EXPECT_EQ(hud.timeAttack->text, "05");
  EXPECT_GT(Gate().totalTime, 0.05f);
}

TEST_F(PickupTest, TheClockStandsStillWhileTheRideIsNotMoving) {
  RideTimeAttack(30.0f);
  Frame();
  const std::string shown = hud.timeAttack->text;
  const float total = Gate().totalTime;
  gm().presentstate = State::pause;
  Gate().TimeFOrTimeAttack = 12.5f;
  Frames(20);
  EXPECT_FLOAT_EQ(Gate().TimeFOrTimeAttack, 12.5f);
  EXPECT_EQ(hud.timeAttack->text, shown);
  EXPECT_FLOAT_EQ(Gate().totalTime, total);
}

TEST_F(PickupTest, TheClockRunningOutEndsTheRun) {
  RideTimeAttack(0.05f);
  Frames(2);
  EXPECT_EQ(gm().presentstate, State::move);
  Frame();  // at or below zero
  EXPECT_EQ(gm().presentstate, State::gameOver);
  EXPECT_EQ(CountLines("sound: BikeCrashSound_Play"), 0) << "a time-out, not a crash";
  const float left = Gate().TimeFOrTimeAttack;
  Frames(5);
  EXPECT_FLOAT_EQ(Gate().TimeFOrTimeAttack, left);
}

TEST_F(PickupTest, TheGateLeapsAheadOnceBehindTheCamera) {
  RideTimeAttack();
  const float cameraZ = ride.camera->transform()->position().z;
  Gate().transform()->SetPosition(glm::vec3(0.0f, 0.0f, cameraZ - 9.0f));
  Frame();
  EXPECT_LT(Gate().transform()->position().z, BikeAt().z) << "not yet 10 behind the camera";
  for (int i = 0; i < 20; ++i) {
    Gate().transform()->SetPosition(
        glm::vec3(0.0f, 0.0f, ride.camera->transform()->position().z - 11.0f));
    Frame();
    const glm::vec3 moved = Gate().transform()->position();
    const float ahead = moved.z - BikeAt().z;
    EXPECT_GE(ahead, 249.0f);
    EXPECT_LT(ahead, 750.0f);
    const std::vector<float>& lanes = gm().Trafiic_X_Pos;
    EXPECT_NE(std::find(lanes.begin(), lanes.end(), moved.x), lanes.end());
  }
}

}  // namespace
