// Close passes, combos, overtake counting, bumps and crashes on the small ride scene, with the
// bike really riding past and into cars through the physics' trigger volumes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/results/GPGSIds.h"
#include "game/results/PlayGamesHandler.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/LaunchSettings.h"
#include "game/world/ComboHandler.h"
#include "game/world/SparkOnBike.h"
#include "game/world/TrafficCarHandle.h"
#include "tests/game/ScoringFixture.h"

using namespace game;
using engine::GameObject;
using ridetest::kFrame;
using State = GameManager::PlayerStates;

namespace {

class CloseCallTest : public ridetest::ScoringTest {
 protected:
  // At high speed: the frame that crosses 100 raises the flag close passes need.
  void RideFast(float speed = 120.0f) {
    Ride();
    SetSpeed(speed);
    Frame();
  }
  TrafficCarHandle& Car(size_t i) { return *Cars().at(i); }
  // The i-th pass of a run of passes, each with the next car of the pool, re-armed as recycling
  // would; returns the score it added beyond the score from speed.
  float PassAward(size_t i) {
    TrafficCarHandle& car = Car(i % Cars().size());
    Clear(car);
    const float before = gm().Score;
    const int frames = PassBeside(car);
    return gm().Score - before - static_cast<float>(frames) * bike().BikeSpeed * 0.003f;
  }
  ComboHandler& SensorOf(TrafficCarHandle& car) {
    return *car.transform()->Find("ComboSensor")->gameObject()->GetComponent<ComboHandler>();
  }
  // The services say the hardest overtake achievement is still open (before anything starts).
  void OpenOvertakeCounting() {
    for (const auto& obj : engine_->Objects())
      if (auto* services = obj->GetComponent<PlayGamesHandler>())
        services->Overtaka_over_240 = true;
  }
};

TEST_F(CloseCallTest, APassAt99CountsNothingAndTheSameCarCountsAt100) {
  Ride();
  TrafficCarHandle& car = Car(0);
  SetSpeed(99.0f);
  Frame();
  PassBeside(car);
  EXPECT_EQ(gm().Combo, 0);
  EXPECT_EQ(gm().totalCombo, 0);
  EXPECT_TRUE(car.ComboFlag) << "still countable";
  EXPECT_TRUE(PopUps().empty());
  EXPECT_EQ(CountLines("sound: BikePassSoundPlay"), 0);

  Constant::MaxComboVal = 450;
  SetSpeed(100.0f);
  Frame();
  const float before = gm().Score;
  const int frames = PassBeside(car);
  GameManager& g = gm();
  EXPECT_NEAR(g.Score - before, 100.0f + frames * 0.3f, 1e-2f);
  EXPECT_FALSE(car.ComboFlag);
  EXPECT_TRUE(g.Combo_flag);
  EXPECT_EQ(g.Combo, 1);
  EXPECT_EQ(g.totalCombo, 1);
  EXPECT_GT(g.ComboTime, 5.0f - frames * kFrame - 1e-4f);
  EXPECT_EQ(hud.comboX->text, "1X");
  EXPECT_TRUE(hud.comboLine->enabled());
  EXPECT_EQ(hud.comboLine->currentState(), "ComboGreenLineAni");
  EXPECT_FALSE(hud.comboLabel->enabled()) << "one pass is no combo yet";
  EXPECT_EQ(CountLines("sound: BikePassSoundPlay"), 1);
  ASSERT_EQ(PopUps().size(), 1u);
  engine::GameObject* popup = PopUps()[0];
  EXPECT_EQ(popup->GetComponent<engine::Text>()->text, "+100");
  EXPECT_TRUE(popup->GetComponent<engine::Animator>()->enabled());

  // Passing it again before it is recycled counts nothing; its popup goes after its second.
  const float again = g.Score;
  PassBeside(car);
  EXPECT_EQ(g.Combo, 1);
  EXPECT_EQ(g.totalCombo, 1);
  EXPECT_LT(g.Score - again, 5.0f);
  Seconds(1.0f);
  EXPECT_TRUE(PopUps().empty());
}

TEST_F(CloseCallTest, EachPassOfACombo) {
  // The chosen bike's combo multiplier m caps an award at 150 m + 450.
  const struct {
    int multiplier;
    std::vector<float> awards;
  } cases[] = {
      {0, {100, 200, 300, 400, 450, 450, 450}},
      {2, {100, 200, 300, 400, 500, 600, 700, 750, 750}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.multiplier);
    BikeHandOver handOver;
    handOver.ComboMultiplier = c.multiplier;
    ApplyHandOver(handOver);
    RideFast();
    float stateTime = 0.0f;
    for (size_t i = 0; i < c.awards.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_NEAR(PassAward(i), c.awards[i], 1e-2f);
      EXPECT_EQ(gm().Combo, static_cast<int>(i + 1));
      EXPECT_EQ(hud.comboX->text, std::to_string(i + 1) + "X");
      EXPECT_EQ(PopUps().back()->GetComponent<engine::Text>()->text,
                "+" + std::to_string(static_cast<int>(c.awards[i])));
      // The combo label comes in at the second pass and is not restarted by later ones.
      EXPECT_EQ(hud.comboLabel->enabled(), i >= 1);
      if (i >= 2) {
        EXPECT_GT(hud.comboLabel->stateTime(), stateTime);
      }
      stateTime = hud.comboLabel->stateTime();
    }
    EXPECT_EQ(gm().totalCombo, static_cast<int>(c.awards.size()));
  }
}

TEST_F(CloseCallTest, ACapOfZeroScoresPassesAtNothing) {
  RideFast();
  Constant::MaxComboVal = 0;
  EXPECT_NEAR(PassAward(0), 0.0f, 1e-2f);
  EXPECT_EQ(gm().Combo, 1);
  EXPECT_EQ(PopUps().back()->GetComponent<engine::Text>()->text, "+0");
}

TEST_F(CloseCallTest, ComboTimeRunsOutFiveSecondsAfterTheLastPassOrWhenTheSpeedDrops) {
  RideFast(100.0f);
  PassAward(0);
  PassAward(1);
  ASSERT_EQ(gm().Combo, 2);
  const float left = gm().ComboTime;
  EXPECT_NEAR(left, 5.0f, 0.5f);
  Seconds(left - 0.1f);
  EXPECT_EQ(gm().Combo, 2);
  Seconds(0.2f);
  EXPECT_EQ(gm().Combo, 0);
  EXPECT_FALSE(gm().Combo_flag);
  EXPECT_EQ(hud.comboLabel->currentState(), "LeftSideElementDisable");
  EXPECT_EQ(gm().totalCombo, 2) << "the run's count stays";

  // A new combo starts from one; slowing under 100 ends it in that frame.
  PassAward(2);
  EXPECT_EQ(gm().Combo, 1);
  SetSpeed(99.0f);
  Frame();
  EXPECT_EQ(gm().Combo, 0);
  EXPECT_FALSE(gm().Combo_flag);
}

TEST_F(CloseCallTest, OvertakesCountInEverySpeedBandTheyReach) {
  const struct {
    float speed;
    int over240, over200, over160, over130, over100;
  } cases[] = {
      {250.0f, 1, 1, 1, 1, 1}, {240.0f, 1, 1, 1, 1, 1}, {239.0f, 0, 1, 1, 1, 1},
      {200.0f, 0, 1, 1, 1, 1}, {160.0f, 0, 0, 1, 1, 1}, {130.0f, 0, 0, 0, 1, 1},
      {100.0f, 0, 0, 0, 0, 1}, {99.9f, 0, 0, 0, 0, 0},
  };
  Ride();
  ComboHandler& sensor = SensorOf(Car(0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    GameManager& g = gm();
    g.Overatake_Over_240 = g.Overatake_Over_200 = g.Overatake_Over_160 = g.Overatake_Over_130 =
        g.Overatake_Over_100 = 0;
    sensor.unlockOvertakeAchievements(c.speed);
    EXPECT_EQ(g.Overatake_Over_240, c.over240);
    EXPECT_EQ(g.Overatake_Over_200, c.over200);
    EXPECT_EQ(g.Overatake_Over_160, c.over160);
    EXPECT_EQ(g.Overatake_Over_130, c.over130);
    EXPECT_EQ(g.Overatake_Over_100, c.over100);
  }
}

TEST_F(CloseCallTest, EachBandsAchievementIsAskedForOnceWhenItsCountReachesTheTarget) {
  // At 250 every band counts each pass, so each target is met at its own pass of the ride.
  Ride();
  ComboHandler& sensor = SensorOf(Car(0));
  std::vector<std::pair<int, std::string>> asked;
  for (int pass = 1; pass <= 220; ++pass) {
    const size_t before = Reported().size();
    sensor.unlockOvertakeAchievements(250.0f);
    for (size_t i = before; i < Reported().size(); ++i) asked.emplace_back(pass, Reported()[i]);
  }
  const std::vector<std::pair<int, std::string>> expected = {
      {30, GPGSIds::achievement_deadly_speed},          {50, GPGSIds::achievement_almost_there},
      {80, GPGSIds::achievement_approximately_speed},   {150, GPGSIds::achievement_die_speed},
      {200, GPGSIds::achievement_the_impossible_speed},
  };
  EXPECT_EQ(asked, expected);
}

TEST_F(CloseCallTest, PassesFeedTheBandsOnlyWhileTheHardestOvertakeAchievementIsOpen) {
  for (bool open : {false, true}) {
    SCOPED_TRACE(open);
    Ride({}, [&](ridetest::RideObjects&) {
      if (open) OpenOvertakeCounting();  // before the sensors start and copy it
    });
    SetSpeed(250.0f);
    Frame();
    PassAward(0);
    PassAward(1);
    ASSERT_EQ(gm().totalCombo, 2);
    const int expected = open ? 2 : 0;
    EXPECT_EQ(gm().Overatake_Over_240, expected);
    EXPECT_EQ(gm().Overatake_Over_200, expected);
    EXPECT_EQ(gm().Overatake_Over_100, expected);
  }
}

// ---------------------------------------------------------------------------------------------
// Touching a car

TEST_F(CloseCallTest, ATouchIsABumpOrACrash) {
  const struct {
    const char* name;
    int mode;
    float speed;
    bool oncoming;
    bool crash;
  } cases[] = {
      {"slow in one-way", 0, 59.9f, false, false},
      {"60 in one-way", 0, 60.0f, false, true},
      {"60 in time attack", 2, 60.0f, false, true},
      {"oncoming at 30 in two-way", 1, 30.0f, true, true},
      {"same direction at 30 in two-way", 1, 30.0f, false, false},
      {"facing the bike at 30 in one-way", 0, 30.0f, true, false},
      {"200 without stakes", 3, 200.0f, false, false},
      {"facing the bike at 200 without stakes", 3, 200.0f, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Constant::GameMode = c.mode;
    lines.clear();
    Ride();
    SetSpeed(c.speed);
    TrafficCarHandle& car = Car(0);
    Touch(car, c.oncoming);
    if (c.crash) {
      EXPECT_EQ(gm().presentstate, State::gameOver);
      EXPECT_EQ(CountLines("sound: BikeCrashSound_Play"), 1);
      EXPECT_FALSE(contact().bikeOverLap_flag);
    } else {
      EXPECT_EQ(gm().presentstate, State::move);
      EXPECT_EQ(CountLines("sound: BikeCrashSound_Play"), 0);
      EXPECT_TRUE(contact().bikeOverLap_flag);
      EXPECT_FLOAT_EQ(bike().BikeSpeed, 20.0f);
      EXPECT_FALSE(car.BikeOverlapFlag) << "the bumped car pulls away";
    }
  }
}

TEST_F(CloseCallTest, ABumpedBikeCrawlsUntilItIsClearOfTheCar) {
  Ride();
  SetSpeed(40.0f);
  TrafficCarHandle& car = Car(0);
  Touch(car);
  ASSERT_TRUE(contact().bikeOverLap_flag);
  for (int i = 0; i < 3; ++i) {
    SetSpeed(45.0f);  // whatever else moves it, the contact holds it down
    Frame();
    EXPECT_FLOAT_EQ(bike().BikeSpeed, 20.0f);
  }
  Clear(car);
  Frame();
  EXPECT_FALSE(contact().bikeOverLap_flag);
  SetSpeed(45.0f);
  Frame();
  EXPECT_FLOAT_EQ(bike().BikeSpeed, 45.0f);
}

TEST_F(CloseCallTest, TwoCarsHitInOneStepEndTheRunOnce) {
  Ride();
  SetSpeed(150.0f);
  const glm::vec3 at = BikeAt();
  for (size_t i : {0u, 1u}) {
    engine::Transform* t = Car(i).transform();
    t->SetPosition(glm::vec3(at.x + 0.3f * static_cast<float>(i), t->position().y, at.z - 2.0f));
  }
  Frame();
  EXPECT_EQ(gm().presentstate, State::gameOver);
  EXPECT_EQ(CountLines("sound: BikeCrashSound_Play"), 1);
}

TEST_F(CloseCallTest, ACarReachingTheZoneInTheCrashStepIsNoPass) {
  // The run is over once the bike hits a car: a neighbour whose nose meets the pass zone in
  // that same step (2.5 beside the bike, as a pass goes by) must not add a pass, nor its score,
  // to a run that is being banked.
  RideFast(150.0f);
  const glm::vec3 at = BikeAt();
  engine::Transform* hit = Car(0).transform();
  hit->SetPosition(glm::vec3(at.x, hit->position().y, at.z - 2.0f));
  engine::Transform* beside = Car(1).transform();
  beside->SetPosition(
      glm::vec3(at.x + 2.5f, beside->position().y, at.z - 2.0f * ridetest::kCarHalf.z));
  Frame();
  ASSERT_EQ(gm().presentstate, State::gameOver);
  EXPECT_EQ(gm().totalCombo, 0);
  EXPECT_EQ(gm().Combo, 0);
  EXPECT_TRUE(Car(1).ComboFlag) << "the car is still countable in a continued run";
  EXPECT_TRUE(PopUps().empty());
}

}  // namespace
