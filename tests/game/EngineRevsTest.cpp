// The motor's revs through the gearbox, as the engine voice is told them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/audio/EngineRevs.h"

using game::EngineRevs;

namespace {

constexpr float kTop = 250.0f, kFrame = 1.0f / 30;

// Rides the speed up from 20 to 360, one frame at a time, noting each shift.
struct RunUp {
  EngineRevs revs;
  struct Shift {
    int to;
    float before, after;
  };
  std::vector<Shift> shifts;
  std::vector<std::vector<std::pair<float, float>>> perGear{7};
  RunUp() {
    for (float speed = 20.0f; speed <= 360.0f; speed += 0.5f) {
      const int gear = revs.gear();
      const float before = revs.hz();
      revs.Step(speed, kTop, true, false, kFrame);
      if (revs.gear() != gear) shifts.push_back({revs.gear(), before, revs.hz()});
      perGear[static_cast<size_t>(revs.gear())].emplace_back(speed, revs.hz());
    }
  }
};

TEST(EngineRevsTest, RevsRiseWithSpeedInEachGearAndDropAtEveryShift) {
  const RunUp run;
  ASSERT_EQ(run.shifts.size(), 5u) << "first to sixth on the way to boost speed";
  for (const auto& s : run.shifts) {
    SCOPED_TRACE(s.to);
    EXPECT_LE(s.after, 0.85f * s.before) << "a shift drops the revs by 15 % or more";
  }
  for (int gear = 1; gear <= 6; ++gear) {
    const auto& points = run.perGear[static_cast<size_t>(gear)];
    ASSERT_GE(points.size(), 2u) << gear;
    for (size_t i = 1; i < points.size(); ++i)
      ASSERT_GE(points[i].second, points[i - 1].second) << "gear " << gear;
  }
}

TEST(EngineRevsTest, BoostLiftsAndAClosedThrottleLetsTheRevsFall) {
  struct Case {
    const char* what;
    bool throttle, boosting;
    bool higher;
  };
  for (const Case& c :
       {Case{"boost", true, true, true}, Case{"throttle shut", false, false, false}}) {
    SCOPED_TRACE(c.what);
    EngineRevs plain, other;
    for (int i = 0; i < 30; ++i) {
      plain.Step(200.0f, kTop, true, false, kFrame);
      other.Step(200.0f, kTop, c.throttle, c.boosting, kFrame);
    }
    EXPECT_EQ(plain.gear(), other.gear());
    if (c.higher)
      EXPECT_GT(other.hz(), plain.hz());
    else
      EXPECT_LT(other.hz(), 0.8f * plain.hz());
  }
}

TEST(EngineRevsTest, StandingStillOrAnOddTopSpeedGivesAQuietFirstGear) {
  for (float top : {250.0f, 0.0f, -5.0f}) {
    EngineRevs revs;
    revs.Step(0.0f, top, true, false, kFrame);
    EXPECT_EQ(revs.gear(), 1);
    EXPECT_FLOAT_EQ(revs.hz(), EngineRevs::kLowestHz);
  }
}

}  // namespace
