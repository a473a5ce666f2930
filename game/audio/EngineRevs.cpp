#include "game/audio/EngineRevs.h"

#include <algorithm>

namespace game {

float EngineRevs::InGearHz(int gear, float speed, float topSpeed) {
  const int g = std::clamp(gear, 1, static_cast<int>(kGearTop.size()));
  const float top = std::max(topSpeed, 1.0f) * kGearTop[static_cast<size_t>(g - 1)];
  return std::max(kRedlineHz * std::max(speed, 0.0f) / top, kLowestHz);
}

void EngineRevs::Step(float speed, float topSpeed, bool throttle, bool boosting, float dt) {
  const int last = static_cast<int>(kGearTop.size());
  // Up while the revs pass the shift point, down while they sink under the lower one; the gaps
  // between the gears keep the two from chasing each other.
  while (gear_ < last && InGearHz(gear_, speed, topSpeed) > kShiftUp * kRedlineHz) {
    ++gear_;
    cut_ = kCutSeconds;
  }
  while (gear_ > 1 && InGearHz(gear_, speed, topSpeed) < kShiftDown * kRedlineHz) --gear_;
  cut_ = std::max(cut_ - dt, 0.0f);

  float hz = InGearHz(gear_, speed, topSpeed);
  float load = 1.0f;
  if (boosting) hz *= 1.06f;
  if (!throttle) {
    // Off the throttle the motor is pulled along, well under its working revs.
    hz *= 0.7f;
    load = 0.25f;
  } else if (cut_ > 0.0f) {
    load = 0.35f;
  }
  hz_ = std::min(hz, 1.05f * kRedlineHz);
  load_ = load;
}

}  // namespace game
