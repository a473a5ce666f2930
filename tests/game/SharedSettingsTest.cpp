// The garage-to-ride hand-over settings, the profile key names and the HUD number format.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/profile/Profile.h"
#include "game/shared/Constant.h"
#include "game/shared/LaunchSettings.h"
#include "game/shared/NumberFormat.h"
#include "game/shared/ProfileKeys.h"

using namespace game;

namespace {

// The hand-over settings are static and shared by the whole process, so they are reset on both
// sides of each test: before, to start from known values, and after, to leave nothing behind for
// other tests.
class SharedSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Profile::Close();  // a fresh, empty in-memory profile
    Constant::ResetToInitialValues();
  }
  void TearDown() override { Constant::ResetToInitialValues(); }
};

TEST_F(SharedSettingsTest, FreshProcessStartsFromTheInitialValues) {
  // Scribble over everything first, so the check proves the reset and not just the initialisers.
  Constant::GameMode = 2;
  Constant::maxBikeSpeed = 1;
  Constant::CitySelection = 3;
  Constant::BikeBodyColor = glm::vec4(1);
  Constant::BreakLimit = Constant::AccelarationLimit = Constant::HandlingLimit = 9;
  Constant::Camera_Height = Constant::Camera_Distance = Constant::Camera_x_angle = 9;
  Constant::Camera_Offset = glm::vec3(9);
  Constant::bikeIndex = 4;
  Constant::BoostSpeed = 9;
  // The texture is the one setting here that refers to an object, and the reset has to drop it
  // back to null as well.
  Constant::GlovesSprite = engine::Texture::Create("gloves", 1, 1);
  Constant::MaxComboVal = 750;
  Constant::ResetToInitialValues();

  EXPECT_EQ(Constant::GameMode, 0);
  EXPECT_FLOAT_EQ(Constant::maxBikeSpeed, 250.0f);
  EXPECT_EQ(Constant::CitySelection, 0);
  EXPECT_EQ(Constant::BikeBodyColor, glm::vec4(0.0f));
  EXPECT_FLOAT_EQ(Constant::BreakLimit, 7.0f);
  EXPECT_FLOAT_EQ(Constant::AccelarationLimit, 1.0f);
  EXPECT_FLOAT_EQ(Constant::HandlingLimit, 1.2f);
  EXPECT_FLOAT_EQ(Constant::Camera_Height, 0.74f);
  EXPECT_EQ(Constant::Camera_Offset, glm::vec3(0.0f, 1.08f, 1.23f));
  EXPECT_FLOAT_EQ(Constant::Camera_Distance, 1.68f);
  EXPECT_FLOAT_EQ(Constant::Camera_x_angle, 15.0f);
  EXPECT_EQ(Constant::bikeIndex, 0);
  EXPECT_FLOAT_EQ(Constant::BoostSpeed, 1.5f);
  EXPECT_EQ(Constant::GlovesSprite, nullptr);
  EXPECT_EQ(Constant::MaxComboVal, 0);
}

TEST_F(SharedSettingsTest, ControleComesFromTheProfileAtFirstUse) {
  // This read is itself the first use. It finds no key and fixes the value at 0, so the write to
  // the profile below goes unnoticed until the reset.
  EXPECT_EQ(Constant::Controle, 0) << "no key: tilt";

  engine::Profile::SetInt(ProfileKeys::Controle, 1);
  EXPECT_EQ(Constant::Controle, 0) << "only the first use reads the profile";

  Constant::ResetToInitialValues();  // as a new process
  EXPECT_EQ(Constant::Controle, 1) << "key 1: buttons";

  // A write before any read is the first use: the profile does not override it afterwards.
  Constant::ResetToInitialValues();
  // The profile still holds 1 from above. Reading 0 afterwards shows that the assignment counted
  // as the first use and stopped the later read from the profile.
  Constant::Controle = 0;
  EXPECT_EQ(Constant::Controle, 0);
}

// Some fields are copied as they are (city, bike, top speed, camera, gloves, colour) while others
// are converted. Here acceleration 80 becomes 1.0, braking 35 becomes 7 and handling 50 becomes
// 0.87, so a changed conversion shows up against these numbers.
TEST_F(SharedSettingsTest, HandOverDerivesTheRideLimitsFromTheBikeRecord) {
  BikeHandOver bike;
  bike.city = 3;
  bike.bikeIndex = 2;
  bike.Bike_MaxSpeed_Upgraded = 275;
  bike.Bike_Accelaration_Upgraded = 80;
  bike.Bike_Handling_Upgraded = 50;
  bike.Bike_Braking_Upgraded = 35;
  bike.Camera_Height = 0.8f;
  bike.Camera_Offset = glm::vec3(0, 1, 2);
  bike.Camera_Distance = 1.9f;
  bike.Camera_x_angle = 12;
  bike.gloves = engine::Texture::Create("gloves", 2, 2);
  bike.Default_BodyColor = glm::vec4(1, 0, 0, 1);
  bike.ComboMultiplier = 2;
  // Set before the call to a value other than the initial 0, so the check further down can tell
  // "left alone" from "reset".
  Constant::GameMode = 1;
  ApplyHandOver(bike);

  EXPECT_EQ(Constant::CitySelection, 3);
  EXPECT_EQ(Constant::bikeIndex, 2);
  EXPECT_FLOAT_EQ(Constant::maxBikeSpeed, 275);
  EXPECT_FLOAT_EQ(Constant::AccelarationLimit, 1.0f) << "80 gives one unit per frame";
  EXPECT_FLOAT_EQ(Constant::BoostSpeed, 1.5f);
  EXPECT_FLOAT_EQ(Constant::BreakLimit, 7.0f) << "35 gives 7 per frame";
  EXPECT_FLOAT_EQ(Constant::HandlingLimit, 0.87f);
  EXPECT_FLOAT_EQ(Constant::Camera_Height, 0.8f);
  EXPECT_EQ(Constant::Camera_Offset, glm::vec3(0, 1, 2));
  EXPECT_FLOAT_EQ(Constant::Camera_Distance, 1.9f);
  EXPECT_FLOAT_EQ(Constant::Camera_x_angle, 12);
  EXPECT_EQ(Constant::GlovesSprite, bike.gloves);
  EXPECT_EQ(Constant::BikeBodyColor, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(Constant::MaxComboVal, 750);
  EXPECT_EQ(Constant::GameMode, 1) << "the mode is chosen on its own panel, not at Play";

  // A second hand-over replaces the first one's values. A multiplier of 2 gave a combo maximum of
  // 750; a multiplier of 0 still gives 450, not zero.
  bike.ComboMultiplier = 0;
  ApplyHandOver(bike);
  EXPECT_EQ(Constant::MaxComboVal, 450);
}

TEST_F(SharedSettingsTest, LaunchOverridesWriteOnlyWhatWasGivenAndRefuseUnknownValues) {
  // Differs from the initial 250, so the check below would notice both a reset and a new value.
  Constant::maxBikeSpeed = 180;
  ApplyLaunchOverrides(2, 3, 4);
  EXPECT_EQ(Constant::GameMode, 2);
  EXPECT_EQ(Constant::CitySelection, 3);
  EXPECT_EQ(Constant::bikeIndex, 4);
  EXPECT_FLOAT_EQ(Constant::maxBikeSpeed, 180) << "the bike's limits stay as they were";

  // Passing the marker for all three must change nothing. Zero cannot serve as that marker,
  // because 0 is a real mode, city and bike, as the calls below show.
  ApplyLaunchOverrides(kNoOverride, kNoOverride, kNoOverride);
  EXPECT_EQ(Constant::GameMode, 2);
  EXPECT_EQ(Constant::CitySelection, 3);
  EXPECT_EQ(Constant::bikeIndex, 4);

  // Each argument is judged on its own: mode 4 and environment 9 are refused and keep their old
  // values, while bike 0 in the same call is accepted.
  ApplyLaunchOverrides(4, 9, 0);
  EXPECT_EQ(Constant::GameMode, 2) << "there is no mode 4";
  EXPECT_EQ(Constant::CitySelection, 3) << "there is no environment 9";
  EXPECT_EQ(Constant::bikeIndex, 0);

  ApplyLaunchOverrides(3, 0, kNoOverride);
  EXPECT_EQ(Constant::GameMode, 3) << "the mode without stakes can be launched";
  EXPECT_EQ(Constant::CitySelection, 0);
}

// These strings are the names under which saved data is found, so changing one would cut players
// off from what they have stored. Negative ids keep their sign, and the smallest int is included
// because it has no positive counterpart: code that negates it before writing the digits would
// overflow.
TEST(ProfileKeysTest, ComposedKeysFollowOneRule) {
  const struct {
    std::string key;
    const char* expected;
  } cases[] = {
      {ProfileKeys::BikeMaxSpeed(7), "Bike_7_MaxSpeed"},
      {ProfileKeys::BikeLock(2), "Bike_Lock_2"},
      {ProfileKeys::BikeAcce(-3), "Bike_-3_Acce"},
      {ProfileKeys::BikeHandling(0), "Bike_0_Handling"},
      {ProfileKeys::BikeBraking(10), "Bike_10_Braking"},
      {ProfileKeys::BikeMaxSpeedUpgrade(7), "Bike_7_MaxSpeed_upgrade"},
      {ProfileKeys::BikeAcceUpgrade(7), "Bike_7_Acce_upgrade"},
      {ProfileKeys::BikeHandlingUpgrade(7), "Bike_7_Handling_upgrade"},
      {ProfileKeys::BikeBrakingUpgrade(-1), "Bike_-1_Braking_upgrade"},
      {ProfileKeys::BikeBodyColor(12), "Bike_12_Body_Color"},
      {ProfileKeys::City(3), "City_3"},
      {ProfileKeys::GlovesUnlock(1), "Gloves_Unlock_1"},
      {ProfileKeys::ApplinkIcon(0), "Applink_icon0"},
      {ProfileKeys::AppNameIconAds(1), "AppName_Icon_Ads1"},
      {ProfileKeys::PackageName(1), "PackageName1"},
      {ProfileKeys::Applink(5), "Applink5"},
      {ProfileKeys::Compose("Bike_", INT_MIN, "_x"), "Bike_-2147483648_x"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

// Two numberings meet here: speed is stored under the bike's id, 7, and the lock under its place
// in the catalogue, 2. The last two checks swap the numbers and expect the default of -1, so
// mixing them up cannot pass unnoticed.
TEST(ProfileKeysTest, StatsFollowTheBikeIdAndOwnershipTheCataloguePosition) {
  // A bike whose record says Bike_id 7 sits at catalogue position 2.
  engine::Profile::Close();
  engine::Profile::SetInt(ProfileKeys::BikeMaxSpeed(7), 260);
  engine::Profile::SetInt(ProfileKeys::BikeLock(2), 1);
  EXPECT_EQ(engine::Profile::GetInt("Bike_7_MaxSpeed", 0), 260);
  EXPECT_EQ(engine::Profile::GetInt("Bike_Lock_2", 0), 1);
  EXPECT_EQ(engine::Profile::GetInt("Bike_2_MaxSpeed", -1), -1);
  EXPECT_EQ(engine::Profile::GetInt("Bike_Lock_7", -1), -1);
}

// The exact ties are 22.5 and -22.5, which rounding to even would turn into 22 and -22. The value
// 0.45f is slightly below 0.45, so its percentage must be rounded, not cut, to give 45. Rounding
// 99.96 carries into a new digit. The last rows test size: 1e20 does not fit a 64-bit integer, and
// forty decimals need a long result.
TEST(NumberFormatTest, FixedFormatsRoundHalvesAwayFromZero) {
  const struct {
    double value;
    int decimals;
    const char* expected;
  } cases[] = {
      {0.45f * 100.0, 0, "45"},  // a loading progress of 0.45
      {22.5, 0, "23"},
      {-22.5, 0, "-23"},
      {-0.4, 0, "0"},  // never "-0"
      {0.25, 2, "0.25"},
      {12.5, 1, "12.5"},
      {99.96, 1, "100.0"},
      {3, 2, "3.00"},
      {696252.4, 0, "696252"},
      {-1234.5678, 2, "-1234.57"},  // a long ride's score, signs
      {1e20, 0, "100000000000000000000"},
      {2.5, 40, "2.5000000000000000000000000000000000000000"},  // a long format
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
}

}  // namespace
