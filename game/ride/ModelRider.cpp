#include "game/ride/ModelRider.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The bike's contact box is 0.7 wide and 2 long; a rider keeps its own margin beyond that.
constexpr float kBikeHalfWidth = 0.35f;
constexpr float kBikeHalfLength = 1.0f;
// Free time is not told apart beyond this: a path clear this long is simply clear.
constexpr float kFreeCap = 6.0f;
// A rider weighs a swerve's length against the time it buys: this much time a unit across.
constexpr float kMoveCost = 0.15f;
// Places it considers across the road, this far apart.
constexpr float kPlaceStep = 0.1f;
// How long it needs to be straight again after a swerve.
constexpr float kSettle = 0.2f;
// With no place free for this long it brakes.
constexpr float kBrakeBelow = 0.7f;
// Clear road for boosting: this much free time ahead.
constexpr float kBoostFree = 3.0f;
constexpr float kNone = 99.0f;
// When it must swerve anyway, a place through the time gate ahead is worth this many seconds of
// free road more; it aims this far inside the gate's sides.
constexpr float kGateWorth = 0.5f;
constexpr float kGateInside = 0.5f;
// It swerves for a gate no farther than a lane's width.
constexpr float kGateReach = 3.5f;

struct Named {
  RiderSkill skill;
  const char* name;
};
constexpr Named kNames[] = {{RiderSkill::perfect, "perfect"},
                            {RiderSkill::beginner, "beginner"},
                            {RiderSkill::casual, "casual"},
                            {RiderSkill::skilled, "skilled"}};

}  // namespace

bool ParseRiderSkill(const std::string& name, RiderSkill& skill) {
  for (const Named& n : kNames)
    if (name == n.name) {
      skill = n.skill;
      return true;
    }
  return false;
}

const char* RiderSkillName(RiderSkill skill) {
  for (const Named& n : kNames)
    if (n.skill == skill) return n.name;
  return "?";
}

RiderTraits TraitsOf(RiderSkill skill) {
  RiderTraits t;
  switch (skill) {
    case RiderSkill::beginner:
      t.reaction = 0.5f, t.notice = 1.5f, t.landingSigma = 0.25f;
      t.keepClear = 0.1f, t.boostChance = 1.0f;
      break;
    case RiderSkill::casual:
      t.reaction = 0.4f, t.notice = 1.9f, t.landingSigma = 0.12f;
      t.keepClear = 0.1f, t.boostChance = 0.1f;
      break;
    case RiderSkill::skilled:
    case RiderSkill::perfect:
      t.reaction = 0.3f, t.notice = 2.4f, t.landingSigma = 0.05f;
      t.keepClear = 0.15f, t.boostChance = 0.15f;
      break;
  }
  return t;
}

ModelRider::ModelRider(const RiderTraits& traits, uint64_t seed)
    : traits_(traits), state_(seed ^ 0x6d6f64656c726964ull) {}

// splitmix64: small, fast and the same everywhere.
float ModelRider::Uniform() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// The sum of twelve uniforms less six: close enough to normal for an error of aim, and plain
// arithmetic, so it draws alike on every machine.
float ModelRider::Normal() {
  float sum = 0.0f;
  for (int i = 0; i < 12; ++i) sum += Uniform();
  return sum - 6.0f;
}

void ModelRider::Remember(float now, const Bike& bike, const std::vector<SeenCar>& cars) {
  Snapshot s;
  s.time = now;
  for (const SeenCar& car : cars)
    if (car.zMin - bike.z <= traits_.sight) s.cars.push_back(car);
  seen_.push_back(std::move(s));
  // Keep the newest snapshot that is at least `reaction` old, and everything after it.
  while (seen_.size() > 1 && seen_[1].time <= now - traits_.reaction) seen_.pop_front();
}

void ModelRider::Recall(float now) {
  known_.clear();
  if (seen_.empty() || seen_.front().time > now - traits_.reaction) return;
  const Snapshot& s = seen_.front();
  const float ahead = now - s.time;
  for (SeenCar car : s.cars) {
    car.zMin += car.vz * ahead;
    car.zMax += car.vz * ahead;
    known_.push_back(car);
  }
}

float ModelRider::FreeTime(float x, const Bike& bike) const {
  const float w = kBikeHalfWidth + traits_.keepClear;
  float free = kNone;
  for (const SeenCar& car : known_) {
    if (car.xMax < x - w || car.xMin > x + w) continue;
    if (car.zMax < bike.z - kBikeHalfLength) continue;  // behind
    const float gap = car.zMin - (bike.z + kBikeHalfLength);
    if (gap <= 0.0f) return 0.0f;  // level with it
    const float closing = bike.vz - car.vz;
    if (closing > 0.1f) free = std::min(free, gap / closing);
  }
  return free;
}

bool ModelRider::CrossingBlocked(float fromX, float toX, const Bike& bike) const {
  const float lo = std::min(fromX, toX) - kBikeHalfWidth,
              hi = std::max(fromX, toX) + kBikeHalfWidth;
  const float seconds = (hi - lo) / bike.swerveSpeed + kSettle;
  for (const SeenCar& car : known_) {
    if (car.xMax < lo || car.xMin > hi) continue;
    const float nearEnd = car.zMin - bike.z - kBikeHalfLength - traits_.keepClear;
    const float farEnd = car.zMax - bike.z + kBikeHalfLength + traits_.keepClear;
    const float closing = bike.vz - car.vz;
    if (std::abs(closing) < 1e-3f) {
      if (nearEnd <= 0.0f && farEnd >= 0.0f) return true;
      continue;
    }
    const float t1 = nearEnd / closing, t2 = farEnd / closing;
    if (std::max(0.0f, std::min(t1, t2)) <= std::min(seconds, std::max(t1, t2))) return true;
  }
  return false;
}

float ModelRider::Choose(const Bike& bike, float& bestFree) const {
  float best = aim_, bestValue = -kNone;
  bestFree = FreeTime(aim_, bike);
  const float lo = bike.minX + kBikeHalfWidth, hi = bike.maxX - kBikeHalfWidth;
  const int places = static_cast<int>(std::floor((hi - lo) / kPlaceStep)) + 1;
  for (int i = 0; i < places; ++i) {
    const float x = lo + static_cast<float>(i) * kPlaceStep;
    if (CrossingBlocked(bike.x, x, bike)) continue;
    const float free = std::min(FreeTime(x, bike), kFreeCap);
    float value = free - kMoveCost * std::abs(x - bike.x);
    if (GateAhead(bike) && InGate(x)) value += kGateWorth;
    if (value > bestValue) {
      bestValue = value;
      best = x;
      bestFree = free;
    }
  }
  return best;
}

bool ModelRider::GateAhead(const Bike& bike) const {
  return gate_ && gate_->zMax > bike.z && gate_->zMin - bike.z <= traits_.sight;
}

bool ModelRider::InGate(float x) const {
  return gate_ && x >= gate_->xMin + kGateInside && x <= gate_->xMax - kGateInside;
}

void ModelRider::Ride(float now, float dt, const Bike& bike, const std::vector<SeenCar>& cars) {
  Remember(now, bike, cars);
  Recall(now);
  startBoost_ = false;
  if (!aiming_) {
    aim_ = steer_ = bike.x;
    aiming_ = true;
  }
  sinceChoice_ += dt;

  const float freeHere = FreeTime(aim_, bike);
  // A gate ahead is thought about once, when it comes within noticing: the nearest place through
  // it, if the way there is free all through the gate; else the rider lets it go.
  if (freeHere >= traits_.notice && sinceChoice_ >= traits_.reaction && GateAhead(bike) &&
      !InGate(aim_) && gate_->zMin != gateThought_ &&
      gate_->zMin - bike.z <= bike.vz * traits_.notice) {
    gateThought_ = gate_->zMin;
    const float x = std::clamp(aim_, gate_->xMin + kGateInside, gate_->xMax - kGateInside);
    // Free through the gate and for a noticing time beyond it.
    const float through = std::min(
        kFreeCap, (gate_->zMax - bike.z) / std::max(bike.vz, 1.0f) + kSettle + traits_.notice);
    if (std::abs(x - aim_) <= kGateReach && FreeTime(x, bike) >= through &&
        !CrossingBlocked(bike.x, x, bike)) {
      aim_ = std::clamp(x + traits_.landingSigma * Normal(), bike.minX, bike.maxX);
      sinceChoice_ = 0.0f;
    }
  }
  if (freeHere < traits_.notice && sinceChoice_ >= traits_.reaction) {
    float bestFree = freeHere;
    const float best = Choose(bike, bestFree);
    if (std::abs(best - aim_) > kPlaceStep * 0.5f) {
      aim_ = std::clamp(best + traits_.landingSigma * Normal(), bike.minX, bike.maxX);
      sinceChoice_ = 0.0f;
    }
    braking_ = bestFree < kBrakeBelow;
  } else if (freeHere >= kBrakeBelow) {
    braking_ = false;
  }
  // A swerve is a steady move across, not a jump.
  const float step = bike.swerveSpeed * dt;
  steer_ = std::clamp(aim_, steer_ - step, steer_ + step);

  if (freeHere < kBoostFree || bike.speed < bike.topSpeed - 1.0f) {
    clearFor_ = 0.0f;
    return;
  }
  const float before = clearFor_;
  clearFor_ += dt;
  if (std::floor(clearFor_) > std::floor(before)) startBoost_ = Uniform() < traits_.boostChance;
}

}  // namespace game
