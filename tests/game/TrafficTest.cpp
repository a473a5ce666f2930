// Traffic on the small ride scene: cars that face the bike only in two-way traffic, their
// velocities by ride state, the speed model (bump escape, braking, pushed away), the following
// sensor, recycling ahead of the bike and the separation of overlapping cars out of sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/world/BikeBackSideHandler.h"
#include "game/world/TrafficCarHandle.h"
#include "tests/game/RidingFixture.h"

using namespace game;
using engine::GameObject;
using ridetest::kStep;
using State = GameManager::PlayerStates;

namespace {

// Runs traffic cars in a real ride and checks what their handlers do to speed, flags and position.
// A test builds a ride with BuildAndRide, writes a car's public fields or moves it with Put,
// advances time with Steps, and reads the result back from the car, its rigidbody or the sound
// log. Where exact distances matter, Freeze comes before Put, because a riding bike and moving
// cars would shift the distances during the step. Steps are kStep long, 0.02 s by the braking
// numbers below (1 - 3 * kStep = 0.94), and the per-step expectations scale with it.
class TrafficTest : public ridetest::RidingTest {
 protected:
  // Frames holding one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Input::NewFrame();
      engine_->Frame(kStep);
    }
  }
  static glm::vec3 At(const TrafficCarHandle* car) { return car->transform()->position(); }
  static void Put(TrafficCarHandle* car, float x, float z) {
    car->transform()->SetPosition(glm::vec3(x, At(car).y, z));
  }
  static engine::Rigidbody& Body(TrafficCarHandle* car) {
    return *car->gameObject()->GetComponent<engine::Rigidbody>();
  }
  float BikeZ() { return bike().transform()->position().z; }
  // Compares floats exactly, so it fits cars set to a lane's own x. For any other x it returns the
  // number of lanes, which is how a bound on the result also catches a car placed between lanes.
  static int LaneOf(float x) {
    const auto& lanes = ridetest::kLanes;
    return static_cast<int>(std::find(lanes.begin(), lanes.end(), x) - lanes.begin());
  }
  // Holds everything still (the traffic's separation and recycling still run).
  void Freeze() {
    gm().presentstate = State::pause;
    // The step lets the cars take on the paused state, so the velocity left from riding is gone
    // before a test places them.
    Steps(1);
  }
};

TEST_F(TrafficTest, OnlyTwoWayTrafficHasCarsComingTowardsTheBike) {
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    Constant::GameMode = mode;
    BuildAndRide();
    Steps(1);
    int oncoming = 0;
    for (TrafficCarHandle* car : Cars()) {
      const bool leftSide = At(car).x < 0.0f;
      const bool faces = mode == 1 && leftSide;
      EXPECT_EQ(car->FacesBike(), faces) << car->gameObject()->name;
      EXPECT_FLOAT_EQ(car->carSpeesCons, car->carSpeed);
      // Oncoming cars close in at twice their speed factor.
      const float expected = (faces ? -80.0f : 40.0f) * car->carSpeed * kStep;
      EXPECT_NEAR(Body(car).velocity.z, expected, 1e-4f);
      oncoming += faces;
    }
    // Without a car on the left side the checks above would pass in mode 1 without ever seeing an
    // oncoming one.
    if (mode == 1) {
      EXPECT_GT(oncoming, 0);
    }
  }
}

TEST_F(TrafficTest, PausedTrafficStandsStillAndAfterACrashItCoastsOn) {
  BuildAndRide();
  Steps(2);
  gm().ClickOnPauseBtn();
  Steps(1);
  for (TrafficCarHandle* car : Cars()) EXPECT_EQ(Body(car).velocity, glm::vec3(0.0f));

  gm().ClickOnResumeBtn();
  // Riding does not resume at once after the button; the state must be back to move before
  // velocities are worth recording.
  Seconds(3.5f);
  ASSERT_EQ(gm().presentstate, State::move);
  std::vector<glm::vec3> moving;
  for (TrafficCarHandle* car : Cars()) moving.push_back(Body(car).velocity);
  gm().GameOver(1);
  // If the handler still wrote velocities after the crash, a zero speed would stop the cars.
  // Unchanged velocities therefore show that it has let go of them.
  for (TrafficCarHandle* car : Cars()) car->carSpeed = 0.0f;  // no longer applied
  Steps(5);
  for (size_t i = 0; i < moving.size(); ++i) EXPECT_EQ(Body(Cars()[i]).velocity, moving[i]);
}

TEST_F(TrafficTest, ACarLeftBehindTheCameraComesBack400To699AheadAtCruisingSpeed) {
  BuildAndRide();
  TrafficCarHandle* car = Cars()[0];
  const float cameraZ = [&] { return ride.camera->transform()->position().z; }();
  // Just short of the line: nothing happens.
  Freeze();
  Put(car, 1.5f, ride.camera->transform()->position().z - 39.9f);
  Steps(1);
  // A recycled car would be at least 400 ahead of the bike, so still being behind it means it was
  // left alone.
  EXPECT_LT(At(car).z, BikeZ());
  (void)cameraZ;

  std::set<int> offsets;
  for (int i = 0; i < 40; ++i) {
    // The flags and the speed start opposite to what is expected afterwards, so each round proves
    // that recycling itself resets them.
    car->ComboFlag = false;
    car->carSpeed = 3.0f;
    car->backFlag = true;
    Put(car, 1.5f, ride.camera->transform()->position().z - 40.0f);
    Steps(1);
    const float offset = At(car).z - BikeZ();
    EXPECT_GE(offset, 400.0f);
    EXPECT_LT(offset, 700.0f);
    // Offsets are whole units, 400 to 699, which leaves 300 possible values.
    EXPECT_NEAR(offset, std::round(offset), 1e-3f);
    offsets.insert(static_cast<int>(std::lround(offset)));
    EXPECT_LT(LaneOf(At(car).x), 4);
    EXPECT_TRUE(car->ComboFlag);
    EXPECT_FALSE(car->backFlag || car->frontFlag);
    EXPECT_FLOAT_EQ(car->carSpeed, car->carSpeesCons);
  }
  // Forty even draws from 300 values give about 37 different ones, so 20 leaves ample room for
  // repeats.
  EXPECT_GT(offsets.size(), 20u);  // spread over the range, not one spot
}

TEST_F(TrafficTest, ABumpedCarEscapesAtItsRateAndKeepsThatSpeed) {
  struct Case {
    float cruising;
    float rate;  // per second
  };
  for (const Case c : {Case{12.0f, 15.0f}, Case{20.0f, 10.0f}}) {
    SCOPED_TRACE(c.cruising);
    BuildAndRide();
    TrafficCarHandle* car = Cars()[0];
    car->carSpeed = car->carSpeesCons = c.cruising;
    // False marks a bump in progress; the car sets it back to true when its escape is over, which
    // ends the loop below.
    car->BikeOverlapFlag = false;
    const int hornsBefore = CountLines("sound: TraffficSound");
    int steps = 0;
    while (!car->BikeOverlapFlag && steps < 500) Steps(1), ++steps;
    // One second at the escape rate, give or take the step that crosses the line.
    EXPECT_GE(steps, 50);
    // At 12 cruising and 15 per second a step adds 0.3, so 50 steps reach 27, the line itself.
    // Rounding decides whether the 50th or the 51st step passes it, and the speed ends no higher
    // than about 27.3.
    EXPECT_LE(steps, 51);
    const float escaped = car->carSpeed;
    EXPECT_GT(escaped, c.cruising + c.rate);
    EXPECT_LE(escaped, c.cruising + c.rate + c.rate * kStep + 1e-3f);
    Steps(100);
    // Two seconds later the speed has not fallen back to the cruising value.
    EXPECT_FLOAT_EQ(car->carSpeed, escaped);
    EXPECT_EQ(CountLines("sound: TraffficSound") - hornsBefore, 1);  // one horn per bump
  }
}

TEST_F(TrafficTest, BrakingIsExponentialUntilBelow5ThenTheCarPicksUpAgain) {
  BuildAndRide();
  TrafficCarHandle* car = Cars()[0];
  car->carSpeed = car->carSpeesCons = 20.0f;
  car->backFlag = true;
  car->frontFlag = true;  // braking wins
  Steps(1);
  EXPECT_FALSE(car->frontFlag);
  EXPECT_NEAR(car->carSpeed, 20.0f * (1.0f - 3.0f * kStep), 1e-4f);
  // Starts at 1 for the braking step already taken above.
  int steps = 1;
  while (car->backFlag && steps < 1000) Steps(1), ++steps;
  EXPECT_LT(car->carSpeed, 5.0f);
  EXPECT_EQ(steps, 23);  // 20 * 0.94^n first drops below 5 at n = 23
  const float low = car->carSpeed;
  Steps(10);
  // Ten steps at 5 per second add 1.0, so about 4.82 becomes 5.82.
  EXPECT_NEAR(car->carSpeed, low + 10 * 5.0f * kStep, 1e-3f);
}

TEST_F(TrafficTest, APushedCarSpeedsUpAndIsRecycledOnceFarAhead) {
  BuildAndRide();
  TrafficCarHandle* car = Cars()[0];
  car->frontFlag = true;
  const float start = car->carSpeed;
  Steps(10);
  EXPECT_NEAR(car->carSpeed, start + 10 * 5.0f * kStep, 1e-3f);
  EXPECT_TRUE(car->frontFlag);

  Freeze();
  Put(car, -1.5f, BikeZ() + 260.0f);
  // Set again so that the check below does not depend on what the frozen step did to it.
  car->frontFlag = true;
  Steps(2);  // the distance is measured in a frame, the recycle follows in a physics step
  EXPECT_FALSE(car->frontFlag);
  const float offset = At(car).z - BikeZ();
  EXPECT_GE(offset, 300.0f);
  EXPECT_LT(offset, 500.0f);
  EXPECT_FLOAT_EQ(car->carSpeed, car->carSpeesCons);
}

TEST_F(TrafficTest, TheSensorBrakesTheCarBehindAndPushesTheOneAhead) {
  BuildAndRide();
  Freeze();
  std::vector<TrafficCarHandle*> cars = Cars();
  TrafficCarHandle* behind = cars[0];
  TrafficCarHandle* ahead = cars[1];
  TrafficCarHandle* beside = cars[2];
  const float z = BikeZ() + 60.0f;
  Put(behind, 1.5f, z);
  // Centres one car length apart would touch, so the extra 2.5 is the gap between the bumpers.
  Put(ahead, 1.5f, z + 2.0f * ridetest::kCarHalf.z + 2.5f);  // 2.5 clear of its nose
  // Closer than the car ahead, with a gap of 1, but one lane over: the sensor must look along its
  // own lane.
  Put(beside, 4.5f, z + 2.0f * ridetest::kCarHalf.z + 1.0f);
  Steps(1);
  EXPECT_TRUE(behind->backFlag);
  EXPECT_TRUE(ahead->frontFlag);
  EXPECT_FALSE(beside->frontFlag);
  EXPECT_FALSE(ahead->backFlag);

  // Out of reach: nothing.
  behind->backFlag = ahead->frontFlag = false;
  // The flags were cleared by hand first, so a sensor reaching across a gap of 4 would show by
  // setting them again.
  Put(ahead, 1.5f, z + 2.0f * ridetest::kCarHalf.z + 4.0f);
  Steps(1);
  EXPECT_FALSE(behind->backFlag);
  EXPECT_FALSE(ahead->frontFlag);
}

TEST_F(TrafficTest, OverlappingCarsArePulledApartOnlyOutOfSight) {
  struct Case {
    int mode;
    float x;
  };
  for (const Case c : {Case{0, 1.5f}, Case{1, 1.5f}, Case{1, -1.5f}, Case{2, -4.5f}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " lane x " << c.x);
    Constant::GameMode = c.mode;
    BuildAndRide();
    Freeze();
    std::vector<TrafficCarHandle*> cars = Cars();
    TrafficCarHandle* a = cars[0];
    TrafficCarHandle* b = cars[1];
    // Cars on the oncoming side face the bike in two-way traffic.
    const float yaw = (c.mode == 1 && c.x < 0.0f) ? 180.0f : 0.0f;
    // Put changes the position alone, so the heading has to be matched to the chosen side here.
    for (TrafficCarHandle* car : {a, b})
      car->transform()->SetRotation(engine::Transform::Euler(glm::vec3(0.0f, yaw, 0.0f)));
    // Near the bike they stay where they are, overlapping.
    Put(a, c.x, BikeZ() + 100.0f);
    // Centres 1 apart are far less than a car length, which makes the pair overlap.
    Put(b, c.x, BikeZ() + 101.0f);
    Steps(5);
    EXPECT_EQ(At(a).z, BikeZ() + 100.0f);
    EXPECT_EQ(At(b).z, BikeZ() + 101.0f);
    EXPECT_TRUE(ridetest::Overlapping(*a, *b));

    Put(a, c.x, BikeZ() + 300.0f);
    Put(b, c.x, BikeZ() + 301.0f);
    Steps(1);
    EXPECT_FALSE(ridetest::Overlapping(*a, *b));
    // Exact comparison works because a frozen car that is not relocated keeps its z.
    const bool aMoved = At(a).z != BikeZ() + 300.0f;
    const bool bMoved = At(b).z != BikeZ() + 301.0f;
    EXPECT_NE(aMoved, bMoved);  // exactly one gives way
    TrafficCarHandle* moved = aMoved ? a : b;
    const float jump = At(moved).z - (aMoved ? BikeZ() + 300.0f : BikeZ() + 301.0f);
    EXPECT_GE(jump, 250.0f);
    EXPECT_LT(jump, 500.0f);
    const int lane = LaneOf(At(moved).x);
    if (c.mode == 0) {
      // Here b, which starts 1 ahead of a, is the one that moves.
      EXPECT_TRUE(bMoved);  // the one level with or ahead moves on
    } else if (c.mode == 1) {
      // Lanes 0 and 1 have negative x, so a car from -1.5 must land in one of them and a car from
      // 1.5 must not.
      EXPECT_EQ(lane < 2, c.x < 0.0f);  // each keeps its side of the road
    } else {
      // The car starts at -4.5, on the left, yet has to reappear in the right half.
      EXPECT_GE(lane, 2);
    }
  }
}

TEST_F(TrafficTest, ACarSlippingIntoTheBikesRearVolumeIsSentAhead) {
  auto rear = [](ridetest::RideObjects& r) {
    for (GameObject* b : r.bikes) {
      GameObject* back = GameObject::Create("BackSide", b->transform());
      auto* box = back->AddComponent<engine::BoxCollider>();
      // With a depth of 4 the box covers 7 to 11 behind the bike, and its width of 30 reaches
      // across the lanes. The car put 9 behind at x -4.5 is therefore inside it.
      box->center = glm::vec3(0.0f, 1.0f, -9.0f);
      box->size = glm::vec3(30.0f, 4.0f, 4.0f);
      box->isTrigger = true;
      back->AddComponent<BikeBackSideHandler>();
    }
  };
  BuildAndRide({}, rear);
  Freeze();
  TrafficCarHandle* car = Cars()[2];
  car->ComboFlag = false;
  Put(car, -4.5f, BikeZ() - 9.0f);
  Steps(1);
  const float offset = At(car).z - BikeZ();
  EXPECT_GE(offset, 350.0f);
  EXPECT_LT(offset, 500.0f);
  EXPECT_TRUE(car->ComboFlag);
}

// The whole name has to match, including "(Clone)": "Car2" and an empty name get the fallback horn
// 2, and "Car1(Clone)" is not mistaken for "Car10(Clone)". HornFor needs no scene, hence no
// fixture.
TEST(TrafficHorn, TrucksAndCarsSoundTheirOwnHorns) {
  struct Case {
    const char* name;
    int horn;
  };
  const Case cases[] = {
      {"Car2(Clone)", 0}, {"Car3(Clone)", 0}, {"Car5(Clone)", 0}, {"Car10(Clone)", 0},
      {"Car8(Clone)", 1}, {"Car1(Clone)", 2}, {"Car2", 2},        {"", 2}};
  for (const Case& c : cases) EXPECT_EQ(TrafficCarHandle::HornFor(c.name), c.horn) << c.name;
}

}  // namespace
