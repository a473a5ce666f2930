#pragma once
// A rider who rides as people do, for measuring how the game plays at a given skill: unlike the
// autopilot's own perfect riding it sees only so far, sees late, notices a car in its path only
// when it is close, and lands a swerve beside where it aimed.
//
// It rides where its path is free: when a car it has seen comes within its noticing time along
// its path, it picks the place across the road that stays free longest (preferring a short move
// and not crossing a car that is level with it), aims there and lands with a normal error. With
// nowhere free it brakes. On a clear road at top speed it now and then boosts.
//
// What it knows of the road it saw `reaction` seconds ago, carried forward at the speeds it saw
// then: a car that brakes is seen braking only that much later. Its randomness is its own (a
// generator seeded from the ride's seed), so riding it never changes what the ride draws.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One traffic car as a rider reads it, in world units.
struct SeenCar {
  float x = 0.0f;                  // its lane
  float xMin = 0.0f, xMax = 0.0f;  // its hull across the road, mirrors and all
  float zMin = 0.0f, zMax = 0.0f;  // its hull along the road
  float vz = 0.0f;                 // along the road, per second
  bool countable = false;          // a close pass would still count
};

enum class RiderSkill { perfect, beginner, casual, skilled };

// The skill's name as the command line and scripts write it ("perfect", "beginner", "casual",
// "skilled"); false for any other word.
bool ParseRiderSkill(const std::string& name, RiderSkill& skill);
const char* RiderSkillName(RiderSkill skill);

// What a skill sees and how well it steers. Measured on players; kept fixed so that
// measurements of the game under different designer values compare.
struct RiderTraits {
  float sight = 230.0f;        // cars farther ahead are not seen
  float reaction = 0.4f;       // seconds between seeing and knowing
  float notice = 1.9f;         // seconds ahead along its path that a car is noticed
  float landingSigma = 0.12f;  // error of where a swerve ends, across the road
  // Its choices: the room it leaves beside a car's hull, and how often a second of clear road
  // at top speed starts a boost (a beginner boosts whenever it can).
  float keepClear = 0.1f;
  float boostChance = 0.1f;
};
RiderTraits TraitsOf(RiderSkill skill);

class ModelRider {
 public:
  ModelRider(const RiderTraits& traits, uint64_t seed);

  struct Bike {
    float x = 0.0f, z = 0.0f;
    float vz = 0.0f;                  // along the road, per second
    float speed = 0.0f;               // the speed the ride shows
    float topSpeed = 0.0f;            // the bike's top speed without boost
    float minX = -6.0f, maxX = 6.0f;  // where it may ride
    float swerveSpeed = 12.0f;        // how fast it moves across: the bike's handling
  };

  // The time gate it rides for, if any: where the bike's pick-up zone meets it (a box as a car's,
  // widened by the zone); kept until told again.
  void SeeGate(const std::optional<SeenCar>& gate) { gate_ = gate; }

  // One frame of riding: what it sees now (it knows it `reaction` later) and where it is.
  void Ride(float now, float dt, const Bike& bike, const std::vector<SeenCar>& cars);

  float aimX() const { return aim_; }      // where it means to be
  float steerX() const { return steer_; }  // where it steers to now, on the way there
  bool braking() const { return braking_; }
  // True in the frame it decides to boost, for `burst` seconds.
  bool startsBoost() const { return startBoost_; }
  static constexpr float kBurst = 2.0f;

  // The seconds until the bike at `x` meets a car it knows of, riding straight on; a large number
  // when none is in the way within sight. Public for the measurements that explain a ride.
  float FreeTime(float x, const Bike& bike) const;

 private:
  struct Snapshot {
    float time = 0.0f;
    std::vector<SeenCar> cars;
  };

  void Remember(float now, const Bike& bike, const std::vector<SeenCar>& cars);
  void Recall(float now);
  float Choose(const Bike& bike, float& bestFree) const;
  // The time gate ahead within sight, and whether `x` rides through it.
  bool GateAhead(const Bike& bike) const;
  bool InGate(float x) const;
  bool CrossingBlocked(float fromX, float toX, const Bike& bike) const;
  float Uniform();  // [0, 1)
  float Normal();   // mean 0, deviation 1

  RiderTraits traits_;
  uint64_t state_;
  std::deque<Snapshot> seen_;   // what it saw, oldest first
  std::vector<SeenCar> known_;  // what it knows now
  float aim_ = 0.0f;
  float steer_ = 0.0f;
  bool aiming_ = false;
  float sinceChoice_ = 0.0f;
  float clearFor_ = 0.0f;  // seconds of clear road in a row
  bool braking_ = false;
  bool startBoost_ = false;
  std::optional<SeenCar> gate_;
  float gateThought_ = 0.0f;  // where the gate was when it last thought about riding through it
};

}  // namespace game
