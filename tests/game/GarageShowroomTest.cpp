// The garage controller on a small hand-built garage: the profile laid over the catalogue at
// start, the statistics display, paging, the three sub-panels and the paint string.
#include <gtest/gtest.h>

#include <string>

#include "engine/profile/Profile.h"
#include "engine/ui/Image.h"
#include "game/garage/PaintString.h"
#include "game/shared/ProfileKeys.h"
#include "tests/game/GarageFixture.h"

namespace garagetest {
namespace {

namespace keys = game::ProfileKeys;
using engine::Profile;
using H = ShowCaseHandler;

TEST_F(GarageFixture, FreshProfileShowsLevelOneEmptyBarNoCoinsAndTheDesignerCatalogue) {
  Build();
  EXPECT_EQ(TextOf(H().LevelText), "1");
  EXPECT_FLOAT_EQ(H().LevelFillImage->fillAmount(), 0.0f);
  EXPECT_EQ(TextOf(H().CoinText), "0");
  EXPECT_EQ(H().AllBike[0].Lock, 1);
  EXPECT_EQ(H().AllBike[1].Lock, 0);
  EXPECT_EQ(H().AllBike[2].Lock, 0);
  // A base of 120.7 with nothing saved starts at 120, and shows so.
  EXPECT_FLOAT_EQ(H().AllBike[0].Bike_MaxSpeed_Upgraded, 120.0f);
  EXPECT_EQ(TextOf(H().MaxSpeedText), "120");
  EXPECT_EQ(TextOf(H().AccelarationText), "80%");
  // Designer paint on both models; only the selected bike's showroom model is active.
  EXPECT_EQ(PaintOf(0), H().AllBike[0].Default_BodyColor);
  EXPECT_TRUE(Active(H().AllBike[0].BikeObj));
  EXPECT_FALSE(Active(H().AllBike[1].BikeObj));
  EXPECT_TRUE(Active(H().startBike[0].Bike));
  EXPECT_EQ(H().BackButtonEventName(), "ExitScreenEnable");
}

TEST_F(GarageFixture, StepLabelsReadPlusForAmountsPercentForHandlingAndDoneWithNothingOnOffer) {
  Build();
  EXPECT_EQ(TextOf(H().Accelaration_upgradedCount_text), "+5");
  EXPECT_EQ(TextOf(H().Handling_upgradedCount_text), "5%");
  EXPECT_EQ(TextOf(H().Maxspeed_upgradedCount_text), "+10");
  EXPECT_EQ(TextOf(H().Maxspeed_Coin_text), "100");
  EXPECT_EQ(TextOf(H().Maxspeed_Require_text), "2");
  EXPECT_EQ(TextOf(H().Braking_Coin_text), "DONE");
  EXPECT_EQ(TextOf(H().Braking_upgradedCount_text), "");
  EXPECT_FALSE(Active(H().Braking_Require_Level_panel));
  EXPECT_TRUE(Active(H().Handling_Require_Level_panel));
  // Bars: base over the scale, current the base plus what was bought.
  EXPECT_NEAR(H().MaxSpeed_DefaultProgress_upgrade->fillAmount(), 120.7f / 300.0f, 1e-5f);
  EXPECT_NEAR(H().MaxSpeed_UpdatedProgress_upgrade->fillAmount(), 120.0f / 300.0f, 1e-5f);
}

TEST_F(GarageFixture, LevelWholePartShowsAndItsFractionFillsTheBar) {
  Profile::SetFloat(keys::Level, 3.25f);
  Profile::SetInt(keys::Coin, 1234);
  Build();
  EXPECT_EQ(TextOf(H().LevelText), "3");
  EXPECT_FLOAT_EQ(H().LevelFillImage->fillAmount(), 0.25f);
  EXPECT_EQ(TextOf(H().CoinText), "1234");
}

TEST_F(GarageFixture, StatisticsLiveUnderTheBikesIdAndOwnershipUnderItsPosition) {
  Profile::SetInt(keys::BikeMaxSpeed(7), 250);
  Profile::SetInt(keys::BikeMaxSpeedUpgrade(7), 2);
  Profile::SetInt(keys::BikeLock(2), 1);
  Profile::SetInt(keys::BikeLock(7), 0);        // not a position: ignored
  Profile::SetInt(keys::BikeMaxSpeed(2), 999);  // not an id here: ignored
  Build();
  EXPECT_FLOAT_EQ(H().AllBike[2].Bike_MaxSpeed_Upgraded, 250.0f);
  EXPECT_EQ(H().AllBike[2].Bike_MaxSpeed_upgrade_count, 2);
  EXPECT_EQ(H().AllBike[2].Lock, 1);
}

// Counts from an older, longer catalogue (or a damaged profile) must not read past the step
// tables: at or above the steps on offer, or below none, the statistic is done.
TEST_F(GarageFixture, StoredStepCountsOutsideTheOfferShowDone) {
  Profile::SetInt(keys::BikeMaxSpeedUpgrade(0), 9);
  Profile::SetInt(keys::BikeAcceUpgrade(0), -1);
  Profile::SetInt(keys::BikeHandlingUpgrade(0), 2);  // exactly the maximum
  Build();
  EXPECT_EQ(TextOf(H().Maxspeed_Coin_text), "DONE");
  EXPECT_EQ(TextOf(H().Accelaration_Coin_text), "DONE");
  EXPECT_EQ(TextOf(H().Handling_Coin_text), "DONE");
  Profile::SetInt(keys::Coin, 100000);
  Profile::SetFloat(keys::Level, 50.0f);
  H().MaxSpeedUpgrade();
  H().AccelarationUpgrade();
  EXPECT_EQ(Profile::GetInt(keys::Coin, 0), 100000) << "a finished statistic sells nothing";
}

TEST_F(GarageFixture, StoredPositionsPastTheCatalogueFallBackToTheFirst) {
  Profile::SetInt(keys::SelectedBike, 5);
  Profile::SetInt(keys::GlovesIndex, 9);
  Build();
  EXPECT_EQ(H().bikeIndex, 0);
  EXPECT_EQ(H().SelectedGlovesIndex, 0);
  EXPECT_TRUE(Active(H().AllBike[0].BikeObj));
  EXPECT_GE(warnings.size(), 2u);
}

TEST_F(GarageFixture, PagingWrapsBothWaysStoresOwnedBikesAndOffersTheOthers) {
  Build();
  H().ClickOnShowRoom();
  EXPECT_EQ(H().BackBtnEvent, "ShowRoomOpen");
  EXPECT_TRUE(H().ShowRoomCamera_flag);
  H().PreviousBike();  // 0 -> 2
  EXPECT_EQ(H().bikeIndex, 2);
  EXPECT_TRUE(Active(H().AllBike[2].BikeObj));
  EXPECT_FALSE(Active(H().AllBike[0].BikeObj));
  EXPECT_EQ(TextOf(H().Bike_require_Level_text), "3");
  EXPECT_EQ(TextOf(H().Bike_require_Coin_text), "2000");
  EXPECT_EQ(TextOf(H().MaxSpeedText), "230") << "the details are the shown bike's";
  EXPECT_TRUE(Active(H().RequireCoinPanel_ShowRoom));
  EXPECT_FALSE(Active(H().BtnPanel_ShowRoom));
  EXPECT_EQ(Profile::GetInt(keys::SelectedBike, -1), -1) << "an unowned bike is never stored";
  // Its ride-or-buy button buys: without the level the level dialog opens.
  H().NextBtnOn_ShowRoom->onClick.Invoke();
  EXPECT_EQ(TextOf(H().NotEnoughCoinPanel_Text), "Minimum require level 3 for this upgrade.");

  H().NextBike();  // 2 -> 0, owned
  EXPECT_EQ(H().bikeIndex, 0);
  EXPECT_EQ(Profile::GetInt(keys::SelectedBike, -1), 0);
  EXPECT_TRUE(Active(H().BtnPanel_ShowRoom));
  EXPECT_FALSE(Active(H().RequireCoinPanel_ShowRoom));
  H().NextBtnOn_ShowRoom->onClick.Invoke();  // rides: the way panel opens
  EXPECT_EQ(H().BackBtnEvent, "WaySelection");
}

TEST_F(GarageFixture, OneSubPanelAtATimeAndTheBackKeyClosesTheOpenOne) {
  Build();
  H().ClickOnShowRoom();
  H().ClickOnBikeUpgrade();
  EXPECT_FALSE(H().flag_upgradePanel);
  EXPECT_EQ(H().BackButtonEventName(), "ClickOnBikeUpgrade");
  EXPECT_FLOAT_EQ(H().SelectedBtnImg[0]->color.a, 1.0f);

  H().ClickOnGloves();
  EXPECT_TRUE(H().flag_upgradePanel);
  EXPECT_FALSE(H().flag_Gloves);
  EXPECT_FLOAT_EQ(H().SelectedBtnImg[0]->color.a, 0.0f);
  EXPECT_FLOAT_EQ(H().SelectedBtnImg[2]->color.a, 1.0f);

  H().ClickOnBodyColor();
  EXPECT_TRUE(H().flag_Gloves);
  EXPECT_FALSE(H().flag_BodyColor);
  EXPECT_FALSE(H().PurchaseColor_btn->interactable);
  EXPECT_EQ(H().BackButtonEventName(), "ClickOnBodyColor");

  driver_->PressBack();
  Frames(1);
  EXPECT_TRUE(H().flag_BodyColor) << "the back key closed the picker";
  EXPECT_EQ(H().BackButtonEventName(), "CliconBack");
  driver_->PressBack();
  Frames(1);
  EXPECT_EQ(H().BackBtnEvent, "") << "and then left the showroom";
  EXPECT_FALSE(H().ShowRoomCamera_flag);
}

TEST_F(GarageFixture, LeavingTheShowroomOnABikeNotOwnedPutsTheRiddenBikeBack) {
  Build();
  H().ClickOnShowRoom();
  H().NextBike();
  ASSERT_EQ(H().bikeIndex, 1);
  H().CliconBack();
  EXPECT_EQ(H().bikeIndex, 0);
  EXPECT_TRUE(Active(H().AllBike[0].BikeObj));
  EXPECT_FALSE(Active(H().AllBike[1].BikeObj));
  EXPECT_FALSE(H().backBtn_flag);
  H().NextBike();
  EXPECT_EQ(H().bikeIndex, 0) << "a tap during the back step does nothing";
  Frames(8);
  EXPECT_TRUE(H().backBtn_flag);
}

// A paint string reads only when its first four pieces are finite numbers separated by single
// spaces; anything else leaves the designer colour (with a warning), whatever the locale.
TEST_F(GarageFixture, OddPaintStringsLeaveTheDesignerColour) {
  const char* odd[] = {"",
                       "1 2 3",
                       "red green blue alpha",
                       "0,5 0,5 0,5 1",
                       "nan 0 0 1",
                       "1  0 0 1",
                       " 1 0 0 1",
                       "inf 0 0 1",
                       "1 0 0 1x"};
  Build();
  const engine::Color designer(0.8f, 0.1f, 0.1f, 1.0f);
  for (const char* text : odd) {
    warnings.clear();
    EXPECT_EQ(H().LoadBodyColor(text, 0), designer) << '"' << text << '"';
    EXPECT_EQ(warnings.size(), 1u) << '"' << text << '"';
  }
  EXPECT_EQ(H().LoadBodyColor("0", 0), designer);
  EXPECT_EQ(H().LoadBodyColor("0.25 0.5 1 1 extra pieces", 0),
            engine::Color(0.25f, 0.5f, 1.0f, 1.0f));
}

TEST(PaintString, WritesTheShortestFormAndReadsItBackUnchanged) {
  EXPECT_EQ(game::PaintString(engine::Color(1.0f, 0.5f, 0.0f, 1.0f)), "1 0.5 0 1");
  const engine::Color odd(0.1f, 0.33333334f, 0.70710677f, 1.0f);
  engine::Color back;
  ASSERT_TRUE(game::ParsePaintString(game::PaintString(odd), back));
  EXPECT_EQ(back, odd);
}

TEST_F(GarageFixture, AStoredPaintIsWornByBothModels) {
  Profile::SetString(keys::BikeBodyColor(7), "0.25 0.5 1 1");
  Build();
  EXPECT_EQ(H().AllBike[2].Default_BodyColor, engine::Color(0.25f, 0.5f, 1.0f, 1.0f));
  EXPECT_EQ(PaintOf(2), engine::Color(0.25f, 0.5f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace garagetest
