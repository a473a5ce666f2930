#pragma once
// The motor's revs from the bike's speed, through a gearbox: within a gear the revs are the
// speed times the gear's ratio; past the shift point the next gear takes over and the revs drop;
// a boost lifts them a little more; a closed throttle lets them fall. Revs are given as firings
// a second, the pitch the engine voice is played at.
#include <array>

namespace game {

class EngineRevs {
 public:
  // Where each gear would reach the redline, as a share of the bike's top speed; boosts take the
  // bike far past its top, so the last gear has room above it.
  static constexpr std::array<float, 6> kGearTop = {0.25f, 0.40f, 0.58f, 0.80f, 1.08f, 1.6f};
  static constexpr float kRedlineHz = 230.0f;
  static constexpr float kShiftUp = 0.9f, kShiftDown = 0.45f;  // of the redline
  static constexpr float kLowestHz = 0.25f * kRedlineHz;       // the clutch slips below
  static constexpr float kCutSeconds = 0.12f;                  // throttle cut at a shift

  // One frame: the bike's speed and top speed, the throttle open, the boost in use.
  void Step(float speed, float topSpeed, bool throttle, bool boosting, float dt);

  int gear() const { return gear_; }  // 1 .. 6
  float hz() const { return hz_; }
  float load() const { return load_; }
  // The revs this gear gives at that speed.
  static float InGearHz(int gear, float speed, float topSpeed);

 private:
  int gear_ = 1;
  float hz_ = kLowestHz;
  float load_ = 0.6f;
  float cut_ = 0.0f;  // seconds of shift left
};

}  // namespace game
