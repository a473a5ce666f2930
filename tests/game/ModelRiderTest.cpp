// The model riders see late and only so far, swerve from a car in their path once they notice
// it, brake with nowhere to go, and never draw from the ride's random source.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "game/ride/ModelRider.h"

namespace {

using game::ModelRider;
using game::RiderSkill;
using game::SeenCar;

constexpr float kFrame = 1.0f / 30.0f;

SeenCar CarAt(float lane, float z, float vz) {
  SeenCar c;
  c.x = lane;
  c.xMin = lane - 1.0f;
  c.xMax = lane + 1.0f;
  c.zMin = z;
  c.zMax = z + 4.5f;
  c.vz = vz;
  return c;
}

// The bike at (x, z) riding at 70 a second, the cars at 20: closing at 50.
ModelRider::Bike BikeAt(float x, float z) {
  ModelRider::Bike b;
  b.x = x;
  b.z = z;
  b.vz = 70.0f;
  b.speed = b.topSpeed = 250.0f;
  return b;
}

// Rides straight on (the bike is not steered) for `seconds` with the cars moving, shown to the
// rider from `appear` on; the riding time of its first swerve, or a negative number.
float FirstSwerve(ModelRider& rider, std::vector<SeenCar> cars, float seconds,
                  float appear = 0.0f) {
  float t = 0.0f, z = 0.0f;
  for (; t < seconds; t += kFrame, z += 70.0f * kFrame) {
    rider.Ride(t, kFrame, BikeAt(1.75f, z), t >= appear ? cars : std::vector<SeenCar>{});
    if (rider.aimX() != 1.75f) return t;
    for (SeenCar& c : cars) c.zMin += c.vz * kFrame, c.zMax += c.vz * kFrame;
  }
  return -1.0f;
}

TEST(ModelRider, SwervesFromACarInItsPathWhenItNoticesItOrReactsToItAppearing) {
  for (RiderSkill skill : {RiderSkill::beginner, RiderSkill::casual, RiderSkill::skilled}) {
    SCOPED_TRACE(game::RiderSkillName(skill));
    const game::RiderTraits traits = game::TraitsOf(skill);
    // Seen from afar and reached in twice the noticing time: it swerves on noticing it.
    const float contact = 2.0f * traits.notice;
    ModelRider early(traits, 7);
    const float noticed =
        FirstSwerve(early, {CarAt(1.75f, 1.0f + 50.0f * contact, 20.0f)}, contact);
    EXPECT_NEAR(noticed, contact - traits.notice, 1.5f * kFrame);
    // A car that shows up a second away (a lane change ahead, say) is known only after the
    // reaction time.
    ModelRider late(traits, 7);
    const float reacted = FirstSwerve(late, {CarAt(1.75f, 1.0f + 50.0f * 1.5f, 20.0f)}, 1.5f, 0.5f);
    EXPECT_NEAR(reacted, 0.5f + traits.reaction, 1.5f * kFrame);
  }
}

TEST(ModelRider, IgnoresWhatIsBeyondSightOrNotInItsPath) {
  const game::RiderTraits traits = game::TraitsOf(RiderSkill::skilled);
  ModelRider beyond(traits, 7);
  // Reached in 5 s, but 250 ahead: past its sight until too late to notice in the half second.
  EXPECT_LT(FirstSwerve(beyond, {CarAt(1.75f, 251.0f, 20.0f)}, 0.5f), 0.0f);
  ModelRider beside(traits, 7);
  EXPECT_LT(FirstSwerve(beside, {CarAt(-1.75f, 60.0f, 20.0f), CarAt(5.25f, 60.0f, 20.0f)}, 2.0f),
            0.0f);
}

TEST(ModelRider, BrakesWithNowhereToGoAndDrawsOnlyFromItsOwnSource) {
  engine::Random::Seed(3);
  const uint64_t ride = engine::Random::StateHash();
  ModelRider rider(game::TraitsOf(RiderSkill::casual), 7);
  // A wall of cars just ahead across the whole road.
  std::vector<SeenCar> wall;
  for (float lane = -6.0f; lane <= 6.0f; lane += 1.5f) wall.push_back(CarAt(lane, 20.0f, 20.0f));
  bool braked = false;
  for (float t = 0.0f; t < 0.45f; t += kFrame) {
    rider.Ride(t, kFrame, BikeAt(1.75f, 0.0f), wall);
    braked = braked || rider.braking();
  }
  EXPECT_TRUE(braked);
  EXPECT_EQ(engine::Random::StateHash(), ride) << "the ride's draws are the ride's";
}

}  // namespace
