// Spending in the garage, on the small hand-built garage: the level and coin checks with their
// dialog, statistic steps, bikes and their achievements, gloves, paint with its confirmation,
// environments, and the hand-over of the chosen bike when the ride is launched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/profile/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/garage/PaintString.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "tests/game/GarageFixture.h"

namespace garagetest {
namespace {

namespace keys = game::ProfileKeys;
using engine::Profile;
using game::Constant;

// Compared word for word. Tests also use it to tell a coin shortfall from a level shortfall, since
// the two share one dialog.
const std::string kCoinText =
    "Sorry, you don't have enough coin for this item. Would you like to visit coin store?";

// Reads the stored balance rather than the label, so a test can check that both agree.
int Coins() { return Profile::GetInt(keys::Coin, 0); }

class GaragePurchases : public GarageFixture {
 protected:
  // Replaces both values instead of adding to them. The level is fractional: 1.9 still falls short
  // of a requirement of 2.
  void Money(int coins, float level) {
    Profile::SetInt(keys::Coin, coins);
    Profile::SetFloat(keys::Level, level);
  }
  std::string Dialog() { return TextOf(H().NotEnoughCoinPanel_Text); }
  // Matches any part of a line among those logged at Info since `infos` was last cleared.
  bool Logged(const std::string& part) const {
    return std::any_of(infos.begin(), infos.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
};

// The first top-speed step of bike 0 needs level 2 and costs 100.
TEST_F(GaragePurchases, LevelIsCheckedFirstThenCoinsAndAShortfallSpendsNothing) {
  struct Case {
    float level;
    int coins;
    const char* dialog;  // "" when the step is bought
    int coinsAfter;
  } cases[] = {{1.9f, 5000, "Minimum require level 2 for this upgrade.", 5000},
               {2.0f, 99, "coins", 99},
               {2.0f, 100, "", 0},
               {2.4f, 250, "", 150}};
  for (const Case& c : cases) {
    Profile::Close();
    Money(c.coins, c.level);
    Build();
    H().NotEnoughCoinPanel_Text->text = "";
    H().MaxSpeedUpgrade();
    const std::string expected = std::string(c.dialog) == "coins" ? kCoinText : c.dialog;
    EXPECT_EQ(Dialog(), expected) << c.level << " " << c.coins;
    EXPECT_EQ(Coins(), c.coinsAfter) << c.level << " " << c.coins;
    Frames(20);  // a purchase's counter runs down to the new balance
    EXPECT_EQ(TextOf(H().CoinText), std::to_string(c.coinsAfter));
    if (!expected.empty()) {
      EXPECT_EQ(H().BackButtonEventName(), "ClickOnNo_EnoughCoin");
      EXPECT_EQ(H().NotEnoughCoinPAnel_Yes_Btn->gameObject()->activeSelf(), expected == kCoinText);
      // The dialog's picture says what is short: a coin, or the level badge with the level.
      EXPECT_EQ(H().NotEnoughCoinPanel_CoinIcon->activeSelf(), expected == kCoinText);
      EXPECT_EQ(H().NotEnoughCoinPanel_LevelIcon->activeSelf(), expected != kCoinText);
      if (expected != kCoinText) {
        EXPECT_EQ(TextOf(H().NotEnoughCoinPanel_LevelText), "2");
      }
    }
  }
}

TEST_F(GaragePurchases, ATopSpeedStepFrom120By10Stores130AndOneStep) {
  Money(1000, 5.0f);
  Build();
  H().MaxSpeedUpgrade();
  EXPECT_EQ(Profile::GetInt(keys::BikeMaxSpeed(0), 0), 130);
  EXPECT_EQ(Profile::GetInt(keys::BikeMaxSpeedUpgrade(0), 0), 1);
  EXPECT_EQ(Coins(), 900);
  // The counter runs down from the old balance to the new one.
  EXPECT_EQ(TextOf(H().CoinText), "1000");
  Frames(10);
  const int midway = std::stoi(TextOf(H().CoinText));
  EXPECT_LT(midway, 1000);
  EXPECT_GT(midway, 900);
  Frames(20);
  EXPECT_EQ(TextOf(H().CoinText), "900");
  EXPECT_EQ(TextOf(H().MaxSpeedText_upgrade), "130");
  EXPECT_EQ(TextOf(H().Maxspeed_Coin_text), "200") << "the next step's price";
  // Bought out: the step button does nothing more.
  H().MaxSpeedUpgrade();
  H().MaxSpeedUpgrade();
  H().MaxSpeedUpgrade();
  EXPECT_EQ(Profile::GetInt(keys::BikeMaxSpeedUpgrade(0), 0), 3);
  EXPECT_EQ(TextOf(H().Maxspeed_Coin_text), "DONE");
  EXPECT_EQ(Coins(), 400);
}

// A stored statistic near the int limit stops there: the sum is made in whole numbers, never
// through the float the showroom shows, and the coins are still taken once.
TEST_F(GaragePurchases, AStatisticNearTheIntLimitStopsThereInsteadOfWrappingNegative) {
  Money(1000, 5.0f);
  Profile::SetInt(keys::BikeMaxSpeed(0), 2147483645);
  Build();
  H().MaxSpeedUpgrade();
  EXPECT_EQ(Profile::GetInt(keys::BikeMaxSpeed(0), 0), 2147483647);
  EXPECT_EQ(Profile::GetInt(keys::BikeMaxSpeedUpgrade(0), 0), 1);
  EXPECT_EQ(Coins(), 900);
  EXPECT_EQ(TextOf(H().MaxSpeedText_upgrade).find('-'), std::string::npos)
      << TextOf(H().MaxSpeedText_upgrade);
}

// The counter includes the free bike, so a stored 2 means one bike was bought earlier and this
// purchase is the second. The first and the fifth purchase unlock nothing.
TEST_F(GaragePurchases, TheSecondThirdAndFourthBikesBoughtUnlockTheirAchievements) {
  struct Case {
    int boughtBefore;  // "TotalBikeBuy" before the purchase (1: only the free bike)
    const char* achievement;
  } cases[] = {{1, nullptr},
               {2, "achievement_ape_hanger"},
               {3, "achievement_speed_bikes"},
               {4, "achievement_air_bikes"},
               {5, nullptr}};
  for (const Case& c : cases) {
    Profile::Close();
    // Without this, the unlock line of the fourth row would still be found in the fifth, which
    // expects none.
    infos.clear();
    Money(1000, 2.0f);
    // For the first row the key stays unset. The count must still end at 2, which shows that the
    // controller itself counts the free bike.
    if (c.boughtBefore != 1) Profile::SetInt(keys::TotalBikeBuy, c.boughtBefore);
    Build();
    H().NextBike();
    H().ClickOnBikeBuy();
    EXPECT_EQ(Coins(), 0) << c.boughtBefore;
    EXPECT_EQ(Profile::GetInt(keys::BikeLock(1), 0), 1);
    EXPECT_EQ(Profile::GetInt(keys::TotalBikeBuy, 0), c.boughtBefore + 1);
    EXPECT_EQ(Logged("unlocks"), c.achievement != nullptr) << c.boughtBefore;
    if (c.achievement) {
      EXPECT_TRUE(Logged(c.achievement)) << c.boughtBefore;
    }
    // The bought bike is ridden from here on, but not stored until it is.
    EXPECT_TRUE(H().BtnPanel_ShowRoom->activeSelf());
    EXPECT_EQ(Profile::GetInt(keys::SelectedBike, 0), 0);
  }
}

TEST_F(GaragePurchases, GloveSetsAreOfferedWornAndBoughtOnce) {
  Money(1000, 1.0f);
  Build();
  // Owned sets all read DONE; only the worn one carries the tag.
  const auto worn = [&] {
    std::string tags;
    for (const auto& g : H().AllGloves) tags += g.WornTag->activeSelf() ? "W" : "-";
    return tags;
  };
  EXPECT_EQ(worn().substr(0, 3), "W--");
  H().GlovesSelection(1);  // not owned: offered, the worn set stays
  EXPECT_TRUE(H().AllGloves[1].buyFlag);
  EXPECT_TRUE(H().AllGloves[1].OutLine->activeSelf());
  EXPECT_FALSE(H().AllGloves[0].OutLine->activeSelf());
  EXPECT_EQ(Profile::GetInt(keys::GlovesIndex, -1), -1);
  H().GlovesSelection(1);  // again: nothing
  EXPECT_TRUE(H().AllGloves[1].buyFlag);

  H().CLickOn_Buy_Gloves(1);
  H().CLickOn_Buy_Gloves(1);  // a second tap while the button slides out
  EXPECT_EQ(Coins(), 700) << "paid once";
  EXPECT_EQ(Profile::GetInt(keys::GlovesUnlock(1), 0), 1);
  EXPECT_EQ(Profile::GetInt(keys::GlovesIndex, 0), 1) << "worn at once";
  EXPECT_EQ(TextOf(H().AllGloves[1].CoinText), "DONE");
  EXPECT_FALSE(H().AllGloves[1].Lock->activeSelf());
  EXPECT_EQ(worn().substr(0, 3), "-W-");

  H().GlovesSelection(0);  // owned: worn
  EXPECT_EQ(Profile::GetInt(keys::GlovesIndex, -1), 0);
  EXPECT_EQ(worn().substr(0, 3), "W--");
  H().CLickOn_Buy_Gloves(2);  // 600 against 700
  H().GlovesSelection(2);
  H().CLickOn_Buy_Gloves(0);  // owned from the start: free, nothing changes
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Profile::GetInt(keys::GlovesIndex, -1), 2);
}

TEST_F(GaragePurchases, OfferingASetThenReopeningThePanelFramesTheWornSetAgain) {
  Build();
  H().ClickOnShowRoom();
  H().ClickOnGloves();
  H().GlovesSelection(2);
  // The same call opens and closes the panel, so the number of calls matters.
  H().ClickOnGloves();  // closed
  H().ClickOnGloves();  // open again
  EXPECT_EQ(H().SelectedGlovesIndex, 0);
  EXPECT_TRUE(H().AllGloves[0].OutLine->activeSelf());
  EXPECT_FALSE(H().AllGloves[2].OutLine->activeSelf());
  EXPECT_FALSE(H().AllGloves[2].buyFlag);
  // This test stores no coins, so the price of 600 cannot be met and the dialog opens over the
  // gloves panel.
  H().CLickOn_Buy_Gloves(2);
  EXPECT_EQ(Dialog(), kCoinText);
  EXPECT_EQ(H().BackButtonEventName(), "ClickOnNo_EnoughCoin");
  H().ClickOnNo_EnoughCoin();
  EXPECT_EQ(H().BackButtonEventName(), "ClickOnGloves") << "back returns to the open panel";
}

// Paint costs 250: 600 becomes 350, and 249 is one coin short.
TEST_F(GaragePurchases, PaintIsConfirmedOnceAndThePreviewIsWhatIsBought) {
  Money(600, 1.0f);
  Build();
  H().ClickOnShowRoom();
  H().ClickOnBodyColor();
  const engine::Color preview(0.2f, 0.6f, 1.0f, 1.0f);
  // The colour reaches the part alone, not the bike's record. The purchase has to carry it from
  // there into the profile and Default_BodyColor.
  H().AllBike[0].BodyParts[0]->SendMessage("OnSetColor", preview);  // as a drag in the picker
  H().ClickOnPurcase_Color();
  EXPECT_EQ(H().BackButtonEventName(), "CLickOnColorPurchase_No");
  H().CLickOnColorPurchase_Yes();
  // A second charge would leave 100 instead of 350.
  H().CLickOnColorPurchase_Yes();  // a double tap while the dialog animates out
  EXPECT_EQ(Coins(), 350);
  EXPECT_EQ(Profile::GetString(keys::BikeBodyColor(0), ""), game::PaintString(preview));
  EXPECT_EQ(H().AllBike[0].Default_BodyColor, preview);
  EXPECT_EQ(H().BackButtonEventName(), "ClickOnBodyColor");
  EXPECT_FALSE(H().PurchaseColor_btn->interactable);
  // The flag reads inverted: false means the picker is open.
  EXPECT_FALSE(H().flag_BodyColor) << "the picker stays open";

  // Calls the handler directly, so the dialog opens even though the button was just found
  // disabled.
  H().ClickOnPurcase_Color();
  H().CLickOnColorPurchase_No();
  H().CLickOnColorPurchase_Yes();  // the dialog was answered: nothing
  EXPECT_EQ(Coins(), 350);

  // Changed after the garage was built, so the check has to use the balance stored at the moment
  // of purchase.
  Profile::SetInt(keys::Coin, 249);
  H().ClickOnPurcase_Color();
  H().CLickOnColorPurchase_Yes();
  EXPECT_EQ(Coins(), 249);
  EXPECT_EQ(Dialog(), kCoinText);
}

TEST_F(GaragePurchases, ALockedEnvironmentsPlayButtonBuysItAndThenPlaysAgain) {
  Money(2500, 3.0f);
  Build();
  H().CitySlection(2);  // 2000 coins, level 3
  // Look 1 marks a button that buys, look 0 one that plays.
  EXPECT_EQ(H().PlayBtnOnCitySelection->gameObject()->GetComponent<engine::Image>()->sprite,
            H().BtnSprite[1]);
  // Pressed through onClick rather than a named handler, because the same button buys or plays
  // depending on the selected city.
  H().PlayBtnOnCitySelection->onClick.Invoke();
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(Profile::GetInt(keys::City(2), 0), 1);
  EXPECT_FALSE(H().AllCity[2].LockObj->activeSelf());
  EXPECT_FALSE(H().LoadingScreen->activeSelf()) << "buying does not launch";
  EXPECT_EQ(H().PlayBtnOnCitySelection->gameObject()->GetComponent<engine::Image>()->sprite,
            H().BtnSprite[0]);
  // City 3 also costs 3000 against the 500 left. Both checks would fail, and the dialog must name
  // the level.
  H().CitySlection(3);  // level 4 needed
  H().PlayBtnOnCitySelection->onClick.Invoke();
  EXPECT_EQ(Dialog(), "Minimum require level 4 for this upgrade.");
  H().CitySlection(2);
  H().PlayBtnOnCitySelection->onClick.Invoke();
  EXPECT_TRUE(H().LoadingScreen->activeSelf()) << "played";
}

// The one-way score is left unset and shows dashes. Whole scores print without a fraction, so
// 950.0 gives 950, while 1234.5 keeps its decimal.
TEST_F(GaragePurchases, BestScoresShowDashesForNoneAndThePlainNumberOtherwise) {
  Profile::SetFloat(keys::ScoreTwoWay, 950.0f);
  Profile::SetFloat(keys::ScoreTimeAttack, 1234.5f);
  Build();
  EXPECT_EQ(TextOf(H().OneWay_highScoreText), "---");
  EXPECT_EQ(TextOf(H().TwoWay_highScoreText), "950");
  EXPECT_EQ(TextOf(H().TimeAttack_highScoreText), "1234.5");
}

TEST_F(GaragePurchases, LaunchingHandsTheChosenBikeOverInItsPaintWithTheWornGloves) {
  // Ownership is stored by position, here 2, while handling and paint are stored by bike id, here
  // 7. Mixing them up would go unnoticed with bikes 0 and 1, whose id equals their position.
  Profile::SetInt(keys::BikeLock(2), 1);
  Profile::SetInt(keys::BikeHandling(7), 60);
  Profile::SetString(keys::BikeBodyColor(7), "0.1 0.2 0.3 1");
  Profile::SetInt(keys::GlovesUnlock(1), 1);
  Profile::SetInt(keys::GlovesIndex, 1);
  Build();
  // Stepping back from position 0 wraps round to the last bike.
  H().PreviousBike();  // position 2, id 7: acceleration 80, braking 35, handling 60
  H().ClickOnStart(1);
  H().WaySelection(1);
  H().ClickOnWaySelectionNExtBtn();
  EXPECT_EQ(Constant::GameMode, 1) << "the mode is fixed by NEXT";
  EXPECT_EQ(H().BackBtnEvent, "CitySelection");
  H().ClickOnPlay();
  // No city was picked on the way, so the launch uses the first one, which is open.
  EXPECT_EQ(Constant::CitySelection, 0);
  EXPECT_FLOAT_EQ(Constant::AccelarationLimit, 1.0f);
  EXPECT_FLOAT_EQ(Constant::BoostSpeed, 1.5f);
  EXPECT_FLOAT_EQ(Constant::BreakLimit, 7.0f);
  EXPECT_FLOAT_EQ(Constant::HandlingLimit, 1.044f);
  // The ride receives the position, not the id 7.
  EXPECT_EQ(Constant::bikeIndex, 2);
  // No top speed was stored for this bike, so its base value is handed over.
  EXPECT_FLOAT_EQ(Constant::maxBikeSpeed, 230.0f);
  EXPECT_EQ(Constant::MaxComboVal, 750);
  EXPECT_FLOAT_EQ(Constant::Camera_Height, 0.7f);
  EXPECT_EQ(Constant::BikeBodyColor, engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(Constant::GlovesSprite, H().AllGloves[1].gloves);
  // Launching is what stores the choice of bike; buying one leaves this key alone.
  EXPECT_EQ(Profile::GetInt(keys::SelectedBike, -1), 2);
  EXPECT_TRUE(H().LoadingScreen->activeSelf());
  // Once loading has begun, back must not lead out of the launch.
  EXPECT_EQ(H().BackButtonEventName(), "DoNothing");
}

}  // namespace
}  // namespace garagetest
