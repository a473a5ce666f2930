// The ride's per-frame measures and HUD read-outs on the small ride scene: score from speed, the
// high-speed and oncoming-lane stretches, the combo's time-out, the distance, the sustained-
// acceleration achievements, the speedometer needle and the spinning image.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/results/GPGSIds.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/ride/HUD_Rotate.h"
#include "game/ride/SpeedoMeterNeddle.h"
#include "game/shared/Constant.h"
#include "game/shared/NumberFormat.h"
#include "tests/game/ScoringFixture.h"

using namespace game;
using engine::GameObject;
using ridetest::kFrame;

namespace {

// Frames are stepped by hand and one frame is kFrame, a thirtieth of a second, so 45 frames make
// 1.5 s. The tests write the manager's fields directly to start close to a threshold, step a few
// frames across it and compare both the fields and the HUD objects.
class RideScoringTest : public ridetest::ScoringTest {
 protected:
  // The bike stays where it is, so the measured distance holds still.
  void HoldBikeStill() { bike().body()->isKinematic = true; }
};

// The rate is 0.003 of the speed per frame, with a sharp start at 50: 49.9 earns nothing, while 50
// earns 0.15 a frame and 1.5 over the ten frames. Only the gain since `before` is compared, so a
// starting score would not matter.
TEST_F(RideScoringTest, ScoreGrowsEveryFrameWithTheSpeedFrom50On) {
  const struct {
    float speed;
    float perFrame;
  } cases[] = {{20.0f, 0.0f}, {49.9f, 0.0f}, {50.0f, 0.15f}, {100.0f, 0.3f}, {250.0f, 0.75f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    Ride();
    SetSpeed(c.speed);
    const float before = gm().Score;
    Frames(10);
    EXPECT_NEAR(gm().Score - before, 10.0f * c.perFrame, 1e-3f);
    EXPECT_EQ(hud.score->text, FormatFixed(gm().Score, 0));
  }
}

// Walks one stretch across the limit of 100 from both sides: 99 does not start it, exactly 100
// does, and 99.9 ends it. HighSpeed holds the running stretch, FinalHighSpeed the sum of the
// finished ones.
TEST_F(RideScoringTest, HighSpeedStretchShowsItsLabelAndIsBankedWhenTheSpeedDrops) {
  Ride();
  GameManager& g = gm();
  SetSpeed(99.0f);
  Frames(3);
  EXPECT_FALSE(g.HighSpeedFlag);
  EXPECT_FALSE(hud.highSpeedLabel->enabled());

  // A combo already running is not counted down in the frame that crosses into high speed.
  g.Combo_flag = true;
  g.Combo = 3;
  g.ComboTime = 5.0f;
  SetSpeed(100.0f);
  // The crossing frame already counts towards the stretch but not against the combo, which is why
  // the two clocks are one frame apart from here on.
  Frame();
  EXPECT_TRUE(g.HighSpeedFlag);
  EXPECT_TRUE(hud.highSpeedLabel->enabled());
  EXPECT_EQ(hud.highSpeedLabel->currentState(), "LeftSideElementEnable");
  EXPECT_FLOAT_EQ(g.ComboTime, 5.0f);
  EXPECT_FLOAT_EQ(g.HighSpeed, kFrame);
  // With the crossing frame the stretch has lasted 45 frames, or 1.5 s; the combo has lost only
  // 44, which leaves about 3.53 of its 5 seconds.
  Frames(44);
  EXPECT_NEAR(g.ComboTime, 5.0f - 44 * kFrame, 1e-4f);
  EXPECT_NEAR(g.HighSpeed, 1.5f, 1e-4f);
  EXPECT_EQ(hud.highSpeed->text, "1.5");

  // Dropping below 100 banks the stretch, restarts it and ends the combo at once.
  SetSpeed(99.9f);
  Frame();
  EXPECT_FALSE(g.HighSpeedFlag);
  EXPECT_EQ(hud.highSpeedLabel->currentState(), "LeftSideElementDisable");
  EXPECT_NEAR(g.FinalHighSpeed, 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(g.HighSpeed, 0.0f);
  EXPECT_EQ(hud.highSpeed->text, "0.0");
  EXPECT_FALSE(g.Combo_flag);
  EXPECT_EQ(g.Combo, 0);
  EXPECT_EQ(hud.comboLabel->currentState(), "LeftSideElementDisable");

  // A second stretch adds to the first.
  SetSpeed(180.0f);
  // All 30 frames count, the crossing one included, so this stretch is 1.0 s and the bank goes
  // from 1.5 to 2.5.
  Frames(30);
  SetSpeed(20.0f);
  Frame();
  EXPECT_NEAR(g.FinalHighSpeed, 2.5f, 1e-4f);
}

TEST_F(RideScoringTest, ComboRunsOutFiveSecondsAfterItWasLastFedAtHighSpeed) {
  Ride();
  GameManager& g = gm();
  SetSpeed(120.0f);
  // Gets the crossing into high speed over with before the combo is set; otherwise the first of
  // the counted frames would not reduce ComboTime.
  Frame();
  g.Combo_flag = true;
  g.Combo = 2;
  g.ComboTime = 5.0f;
  // The checks sit a tenth of a second either side of the limit, because summed frame times need
  // not hit 5.0 exactly.
  Frames(147);  // 4.9 s
  EXPECT_TRUE(g.Combo_flag);
  EXPECT_EQ(g.Combo, 2);
  Frames(6);  // 5.1 s
  EXPECT_FALSE(g.Combo_flag);
  EXPECT_EQ(g.Combo, 0);
  EXPECT_EQ(hud.comboLabel->currentState(), "LeftSideElementDisable");
}

// The bike rides at x = -1.5 at 120 in each mode, and only mode 1 may count it. There the stretch
// is ended in two ways, first by speed and then by position, and both must bank it.
TEST_F(RideScoringTest, OncomingLaneStretchCountsOnlyInTwoWayTraffic) {
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    Constant::GameMode = mode;
    Ride();
    GameManager& g = gm();
    const glm::vec3 at = BikeAt();
    bike().transform()->SetPosition(glm::vec3(-1.5f, at.y, at.z));
    SetSpeed(120.0f);
    Frames(30);
    if (mode != 1) {
      EXPECT_FLOAT_EQ(g.OppositeHighSpeed, 0.0f);
      EXPECT_FALSE(g.OppositeHighSpeedFlag);
      EXPECT_FALSE(hud.oppositeLabel->enabled());
      continue;
    }
    EXPECT_TRUE(g.OppositeHighSpeedFlag);
    EXPECT_EQ(hud.oppositeLabel->currentState(), "RightSideElementEnable");
    EXPECT_NEAR(g.OppositeHighSpeed, 1.0f, 1e-4f);
    EXPECT_EQ(hud.opposite->text, "1.0");

    // Slowing down in the oncoming lanes ends the stretch as surely as leaving them.
    SetSpeed(99.0f);
    Frame();
    EXPECT_FALSE(g.OppositeHighSpeedFlag);
    EXPECT_EQ(hud.oppositeLabel->currentState(), "RightSideElementDisable");
    EXPECT_NEAR(g.OppositeFinalHighSpeed, 1.0f, 1e-4f);
    SetSpeed(120.0f);
    Frames(15);
    // The speed is still 120 here, so only the change of side can end this stretch. Its 15 frames
    // add 0.5 to the 1.0 already banked. The z is read afresh because the bike has moved on since
    // `at` was taken.
    bike().transform()->SetPosition(glm::vec3(1.5f, at.y, BikeAt().z));
    Frame();
    EXPECT_NEAR(g.OppositeFinalHighSpeed, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(g.OppositeHighSpeed, 0.0f);
  }
}

TEST_F(RideScoringTest, DistanceAndScoreReadOuts) {
  Ride();
  // Without this the ride would add to the 500 units set below and the read-out would no longer be
  // exact.
  HoldBikeStill();
  GameManager& g = gm();
  g.cumulatedDistance = 500.0f;
  g.Score = 1234.4f;
  Frame();
  EXPECT_FLOAT_EQ(g.totalDistance, 0.25f);
  EXPECT_EQ(hud.distance->text, "KM 0.25");
  EXPECT_EQ(hud.score->text, "1234");

  g.unitConversion = 0.0f;  // a broken scene value measures plain units, with one warning
  // The same 500 units now read 0.5 instead of 0.25, so only the division by a thousand is left.
  // Two frames are run to show that the warning is not repeated each frame.
  Frames(2);
  EXPECT_FLOAT_EQ(g.totalDistance, 0.5f);
  EXPECT_EQ(CountLinesContaining("unitConversion is 0"), 1);
}

TEST_F(RideScoringTest, NothingIsMeasuredOutsideMove) {
  Ride();
  GameManager& g = gm();
  // At 150 a ride in progress would gain 0.45 a frame, 9 points over the 20 frames below, so a
  // measure that kept running in pause would show clearly.
  SetSpeed(150.0f);
  Frame();
  g.presentstate = GameManager::PlayerStates::pause;
  const float score = g.Score, stretch = g.HighSpeed;
  Frames(20);
  EXPECT_FLOAT_EQ(g.Score, score);
  EXPECT_FLOAT_EQ(g.HighSpeed, stretch);
}

// ---------------------------------------------------------------------------------------------
// Holding the accelerator

TEST_F(RideScoringTest, EachSustainedAccelerationAchievementIsAskedForOnceWhileStillOpen) {
  const std::string hold100 = GPGSIds::achievement_riders_speed;
  const std::string hold150 = GPGSIds::achievement_ducati_speed;
  const std::string hold200 = GPGSIds::achievement_airbus_speed;
  const struct {
    const char* name;
    bool open100, open150, open200;
    std::vector<std::string> expected;  // after holding from 99.9 s to 200.1 s
  } cases[] = {
      {"all open", true, true, true, {hold100, hold150, hold200}},
      {"only 100 and 200 open", true, false, true, {hold100, hold200}},
      {"only 150 open", false, true, false, {hold150}},
      {"all done", false, false, false, {}},
  };
  // The clock is set just short of each mark and run for six frames, 0.2 s, across it, which
  // spares simulating the full 200 seconds of holding.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ride();
    GameManager& g = gm();
    g.COntinueAccelration_100_flag = c.open100;
    g.COntinueAccelration_150_flag = c.open150;
    g.COntinueAccelration_200_flag = c.open200;
    g.flag_For_AccelaratorDown = true;
    const bool anyOpen = c.open100 || c.open150 || c.open200;
    g.ContinueAccelration_time = 99.9f;
    Frames(6);
    // With no achievement open the clock stands still, so 100.1 is expected only when at least one
    // is open.
    if (anyOpen) {
      EXPECT_NEAR(g.ContinueAccelration_time, 100.1f, 1e-3f);
    }
    for (float from : {149.9f, 199.9f}) {
      g.ContinueAccelration_time = from;
      Frames(6);
    }
    Frames(30);  // holding on asks for nothing more
    // Comparing the whole list checks the order and catches a repeated request as well as a
    // missing one.
    EXPECT_EQ(Reported(), c.expected);
    if (!anyOpen) {
      EXPECT_FLOAT_EQ(g.ContinueAccelration_time, 199.9f) << "no clock without an open achievement";
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The speedometer and the spinner

TEST_F(RideScoringTest, SpeedometerNeedleSweepsFromItsMinimumAt20ToItsMaximumAtTheDialsEnd) {
  SpeedoMeterNeddle* needle = nullptr;
  Ride({}, [&](ridetest::RideObjects&) {
    needle = GameObject::Create("Needle")->AddComponent<SpeedoMeterNeddle>();
    needle->SpeedoMeterMaxSpeed = 260.0f;
    needle->X_angle = 10.0f;
    needle->Y_angle = -5.0f;
  });
  // The sweep is 162 degrees over the 240 units from 20 to 260, or 0.675 a unit: 200 gives 81 -
  // 180 * 0.675 = -40.5. Speeds beyond either end stay at that end's angle.
  const struct {
    float speed;
    float roll;
  } cases[] = {{0.0f, 81.0f},    {20.0f, 81.0f},   {140.0f, 0.0f},
               {200.0f, -40.5f}, {260.0f, -81.0f}, {400.0f, -81.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    SetSpeed(c.speed);
    Frame();
    const glm::quat expected = engine::Transform::Euler(glm::vec3(10.0f, -5.0f, c.roll));
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(needle->transform()->localRotation, expected)), 1.0f, 1e-6f);
  }
  // A dial without a span leaves the needle at its start.
  needle->showSpeed(180.0f, 20.0f, 20.0f);
  // The last case left the needle at -81, so 81 proves that the call put it back at the start.
  EXPECT_NEAR(needle->transform()->localEulerAngles().z, 81.0f, 1e-3f);
}

TEST_F(RideScoringTest, SpinningImageTurnsAboutItsOwnZAxis) {
  HUD_Rotate* spinner = nullptr;
  Ride({}, [&](ridetest::RideObjects&) {
    GameObject* obj = GameObject::Create("Spinner");
    // The tilt about X separates the image's own Z axis from its parent's; without it both would
    // give the same result.
    obj->transform()->localRotation = engine::Transform::Euler(glm::vec3(30.0f, 0.0f, 0.0f));
    spinner = obj->AddComponent<HUD_Rotate>();
    spinner->x = -90;
  });
  const glm::quat start = spinner->transform()->localRotation;
  Frames(30);
  // Thirty frames are one second, so x = -90 means 90 degrees a second backwards. Multiplying the
  // turn on the right applies it in the image's own axes.
  const glm::quat expected = start * engine::Transform::Euler(glm::vec3(0.0f, 0.0f, -90.0f));
  EXPECT_NEAR(std::abs(glm::dot(spinner->transform()->localRotation, expected)), 1.0f, 1e-5f);
}

}  // namespace
