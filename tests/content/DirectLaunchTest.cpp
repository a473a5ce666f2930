// A ride started from the command line gets the bike the garage would have handed over.
#include <gtest/gtest.h>

#include "content/scenes/DirectLaunch.h"
#include "engine/profile/Profile.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"

namespace {

TEST(DirectLaunch, HandsOverTheChosenBikeWithItsUpgradesAndKeepsModeAndCity) {
  game::Constant::ResetToInitialValues();
  game::Constant::GameMode = 1;
  game::Constant::CitySelection = 3;
  engine::Profile::SetInt(game::ProfileKeys::BikeMaxSpeed(2), 262);  // an upgrade bought earlier

  content::HandOverBikeForDirectRide(2);
  EXPECT_EQ(game::Constant::bikeIndex, 2);
  EXPECT_FLOAT_EQ(game::Constant::maxBikeSpeed, 262.0f);
  EXPECT_EQ(game::Constant::MaxComboVal, 750) << "combo multiplier 2";
  EXPECT_GT(game::Constant::BikeBodyColor.a, 0.0f) << "the bike is painted, not left black";
  EXPECT_EQ(game::Constant::GameMode, 1);
  EXPECT_EQ(game::Constant::CitySelection, 3);
  const float cruiserChase = game::Constant::Camera_Distance;

  content::HandOverBikeForDirectRide(42);  // no such bike: the first one, with a warning
  EXPECT_EQ(game::Constant::bikeIndex, 0);
  EXPECT_FLOAT_EQ(game::Constant::AccelarationLimit, 1.0f) << "acceleration 80 is 1 per frame";
  EXPECT_FLOAT_EQ(game::Constant::BreakLimit, 7.0f) << "braking 35 is 7 per frame";
  EXPECT_LT(game::Constant::Camera_Distance, cruiserChase)
      << "each bike brings its own chase camera: the long cruiser's sits further back";
  game::Constant::ResetToInitialValues();
}

}  // namespace
