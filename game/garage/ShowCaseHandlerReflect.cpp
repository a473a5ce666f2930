// The garage controller's names: the methods its buttons, animation events and the scenario
// runner call, and the fields that dumps and tests read.
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/PaintSelector.h"
#include "game/garage/ShowCaseHandler.h"

namespace game {

namespace {

using H = ShowCaseHandler;
using engine::Value;

// One digit per bike, in AllBike order, joined by single spaces: "1" for an owned bike and "0" for
// one still to be bought. Lock reads the other way round from its name: ShowPagedBike offers a
// bike for sale only while Lock is 0, so a non-zero value counts as owned here too. Locks of 1, 0
// and 1 give "1 0 1", and an empty AllBike gives an empty string.
std::string BikeList(const H& h) {
  std::string out;
  // The separator depends on whether out is still empty, so no space appears at either end. That
  // test is enough because each bike adds a digit, so out is empty on the first pass only. Writing
  // 1 or 0 instead of Lock itself keeps the entries one character wide: bike i stands at position
  // 2 * i, so bike 3 is character 6.
  for (const H::BikeDetails& b : h.AllBike)
    out += (out.empty() ? "" : " ") + std::to_string(b.Lock != 0 ? 1 : 0);
  return out;
}

}  // namespace

void ShowCaseHandler::Reflect(engine::Reflector<ShowCaseHandler>& r) {
  r.Computed("instance", [](const H&) -> Value { return engine::ObjectOf(instance); })
      .Computed("BackButtonEvent", [](const H& g) -> Value { return g.BackButtonEventName(); })
      .Computed("BikeCount", [](const H& g) -> Value { return static_cast<int>(g.AllBike.size()); })
      .Computed("owned", [](const H& g) -> Value { return BikeList(g); })
      .Field("bikeIndex", &H::bikeIndex)
      .Field("SelectedBikeIndex", &H::SelectedBikeIndex)
      .Field("SelectedGlovesIndex", &H::SelectedGlovesIndex)
      .Field("WaySlectionIndex", &H::WaySlectionIndex)
      .Field("CitySlectionIndex", &H::CitySlectionIndex)
      .Field("backBtn_flag", &H::backBtn_flag)
      .Field("flag_upgradePanel", &H::flag_upgradePanel)
      .Field("flag_BodyColor", &H::flag_BodyColor)
      .Field("flag_Gloves", &H::flag_Gloves)
      .Field("playGames_flag", &H::playGames_flag)
      .Field("ShowRoomCamera_flag", &H::ShowRoomCamera_flag)
      .Field("BackBtnEvent", &H::BackBtnEvent)
      .Field("LastBikeMaxSpeed", &H::LastBikeMaxSpeed);

  // The start screen and the showroom.
  r.Field("LevelText", &H::LevelText)
      .Field("CoinText", &H::CoinText)
      .Field("LevelFillImage", &H::LevelFillImage)
      .Field("BottomPanel_StartScreen", &H::BottomPanel_StartScreen)
      .Field("BottomPanel_ShowRoom", &H::BottomPanel_ShowRoom)
      .Field("StartBike", &H::StartBike)
      .Field("SecondCamera", &H::SecondCamera)
      .Field("ShowRoomCamera", &H::ShowRoomCamera)
      .Field("NextPreviousBtnPanel", &H::NextPreviousBtnPanel)
      .Field("NextBtnOn_ShowRoom", &H::NextBtnOn_ShowRoom)
      .Field("BtnPanel_ShowRoom", &H::BtnPanel_ShowRoom)
      .Field("RequireCoinPanel_ShowRoom", &H::RequireCoinPanel_ShowRoom)
      .Field("Bike_require_Level_text", &H::Bike_require_Level_text)
      .Field("BikeNameText", &H::BikeNameText)
      .Field("PurchaseFlash", &H::PurchaseFlash)
      .Field("Bike_require_Coin_text", &H::Bike_require_Coin_text)
      .Field("BikeUpgradedPanel", &H::BikeUpgradedPanel)
      .Field("GlovesPanel", &H::GlovesPanel)
      .Field("ColorPickeForBody", &H::ColorPickeForBody)
      .Field("SelectedBtnImg", &H::SelectedBtnImg);

  // The statistics display.
  r.Field("MaxSpeedText", &H::MaxSpeedText)
      .Field("MaxSpeedText_upgrade", &H::MaxSpeedText_upgrade)
      .Field("AccelarationText", &H::AccelarationText)
      .Field("AccelarationText_upgrade", &H::AccelarationText_upgrade)
      .Field("HandlingText", &H::HandlingText)
      .Field("HandlingText_upgrade", &H::HandlingText_upgrade)
      .Field("BrakingText", &H::BrakingText)
      .Field("BrakingText_upgrade", &H::BrakingText_upgrade)
      .Field("MaxSpeed_DefaultProgress_upgrade", &H::MaxSpeed_DefaultProgress_upgrade)
      .Field("Accelaration_DefaultProgress_upgrade", &H::Accelaration_DefaultProgress_upgrade)
      .Field("Handling_DefaultProgress_upgrade", &H::Handling_DefaultProgress_upgrade)
      .Field("Braking_DefaultProgress_upgrade", &H::Braking_DefaultProgress_upgrade)
      .Field("MaxSpeed_UpdatedProgress_upgrade", &H::MaxSpeed_UpdatedProgress_upgrade)
      .Field("Accelaration_UpdatedProgress_upgrade", &H::Accelaration_UpdatedProgress_upgrade)
      .Field("Handling_UpdatedProgress_upgrade", &H::Handling_UpdatedProgress_upgrade)
      .Field("Braking_UpdatedProgress_upgrade", &H::Braking_UpdatedProgress_upgrade)
      .Field("Maxspeed_Coin_text", &H::Maxspeed_Coin_text)
      .Field("Accelaration_Coin_text", &H::Accelaration_Coin_text)
      .Field("Handling_Coin_text", &H::Handling_Coin_text)
      .Field("Braking_Coin_text", &H::Braking_Coin_text)
      .Field("Maxspeed_upgradedCount_text", &H::Maxspeed_upgradedCount_text)
      .Field("Accelaration_upgradedCount_text", &H::Accelaration_upgradedCount_text)
      .Field("Handling_upgradedCount_text", &H::Handling_upgradedCount_text)
      .Field("Braking_upgradedCount_text", &H::Braking_upgradedCount_text)
      .Field("Maxspeed_Require_text", &H::Maxspeed_Require_text)
      .Field("Accelaration_Require_text", &H::Accelaration_Require_text)
      .Field("Handling_Require_text", &H::Handling_Require_text)
      .Field("Braking_Require_text", &H::Braking_Require_text)
      .Field("MaxSpeed_Require_Level_panel", &H::MaxSpeed_Require_Level_panel)
      .Field("Accelaration_Require_Level_panel", &H::Accelaration_Require_Level_panel)
      .Field("Handling_Require_Level_panel", &H::Handling_Require_Level_panel)
      .Field("Braking_Require_Level_panel", &H::Braking_Require_Level_panel)
      .Field("MaxSpeed_Updraded_panel", &H::MaxSpeed_Updraded_panel)
      .Field("Accelaration_Updraded_panel", &H::Accelaration_Updraded_panel)
      .Field("Handling_Updraded_panel", &H::Handling_Updraded_panel)
      .Field("Braking_Updraded_panel", &H::Braking_Updraded_panel);

  // The shortfall dialog, the paint purchase and the way and environment panels.
  r.Field("NotEnoughCoinPanel", &H::NotEnoughCoinPanel)
      .Field("NotEnoughCoinPanel_Text", &H::NotEnoughCoinPanel_Text)
      .Field("NotEnoughCoinPAnel_Yes_Btn", &H::NotEnoughCoinPAnel_Yes_Btn)
      .Field("NotEnoughCoinPAnel_No_Btn", &H::NotEnoughCoinPAnel_No_Btn)
      .Field("NotEnoughCoinPanel_CoinIcon", &H::NotEnoughCoinPanel_CoinIcon)
      .Field("NotEnoughCoinPanel_LevelIcon", &H::NotEnoughCoinPanel_LevelIcon)
      .Field("NotEnoughCoinPanel_LevelText", &H::NotEnoughCoinPanel_LevelText)
      .Field("PopUpBackImage", &H::PopUpBackImage)
      .Field("PurchaseColor_btn", &H::PurchaseColor_btn)
      .Field("PurchaseColor_Panel", &H::PurchaseColor_Panel)
      .Field("PurchaseColor_Panel_Back", &H::PurchaseColor_Panel_Back)
      .Field("SelectionBG", &H::SelectionBG)
      .Field("WaySelectionPanel", &H::WaySelectionPanel)
      .Field("CitySelectionPanel", &H::CitySelectionPanel)
      .Field("PlayBtnOnCitySelection", &H::PlayBtnOnCitySelection)
      .Field("OneWay_highScoreText", &H::OneWay_highScoreText)
      .Field("TwoWay_highScoreText", &H::TwoWay_highScoreText)
      .Field("TimeAttack_highScoreText", &H::TimeAttack_highScoreText)
      .Field("LoadingScreen", &H::LoadingScreen)
      .Field("LoadingText", &H::LoadingText);

  r.Method("SetAllBike", &H::SetAllBike)
      .Method("SetBikeBodyColor", &H::SetBikeBodyColor)
      .Method("SetAllText", &H::SetAllText)
      .Method("SetMaxSpeedProgress", &H::SetMaxSpeedProgress)
      .Method("SetAccelarationProgress", &H::SetAccelarationProgress)
      .Method("SetHandlingProgress", &H::SetHandlingProgress)
      .Method("SetBreakingProgress", &H::SetBreakingProgress)
      .Method("ClickOnShowRoom", &H::ClickOnShowRoom)
      .Method("NextBike", &H::NextBike)
      .Method("PreviousBike", &H::PreviousBike)
      .Method("ClickOnBikeUpgrade", &H::ClickOnBikeUpgrade)
      .Method("ClickOnBodyColor", &H::ClickOnBodyColor)
      .Method("ClickOnClose_ColorPicker", &H::ClickOnClose_ColorPicker)
      .Method("ClickOnGloves", &H::ClickOnGloves)
      .Method("MaxSpeedUpgrade", &H::MaxSpeedUpgrade)
      .Method("AccelarationUpgrade", &H::AccelarationUpgrade)
      .Method("HandlingSpeedUpgrade", &H::HandlingSpeedUpgrade)
      .Method("BrakingUpgrade", &H::BrakingUpgrade)
      .Method("ClickOnBikeBuy", &H::ClickOnBikeBuy)
      .Method("ClickOnCityBuy", &H::ClickOnCityBuy)
      .Method("SetGloves", &H::SetGloves)
      .Method("GlovesSelection", &H::GlovesSelection)
      .Method("CLickOn_Buy_Gloves", &H::CLickOn_Buy_Gloves)
      .Method("ClickOnPurcase_Color", &H::ClickOnPurcase_Color)
      .Method("CLickOnColorPurchase_Yes", &H::CLickOnColorPurchase_Yes)
      .Method("CLickOnColorPurchase_No", &H::CLickOnColorPurchase_No)
      .Method("OpenNotEnoughCoinPanel", &H::OpenNotEnoughCoinPanel)
      .Method("OpenNotEnoughLevelPanel", &H::OpenNotEnoughLevelPanel)
      .Method("ClickOnNo_EnoughCoin", &H::ClickOnNo_EnoughCoin)
      .Method("ClickOnYes_EnoughCoin", &H::ClickOnYes_EnoughCoin)
      .Method("ClickOnStart", &H::ClickOnStart)
      .Method("WaySelection", &H::WaySelection)
      .Method("ClickOnWaySelectionNExtBtn", &H::ClickOnWaySelectionNExtBtn)
      .Method("setHighScoreTextOnModeSelection", &H::setHighScoreTextOnModeSelection)
      .Method("SetCityPanel", &H::SetCityPanel)
      .Method("CitySlection", &H::CitySlection)
      .Method("ClickOnPlay", &H::ClickOnPlay)
      .Method("CliconBack", &H::CliconBack)
      .Method("ExitScreenEnable", &H::ExitScreenEnable)
      .Method("RunBackButtonEvent", &H::RunBackButtonEvent);
  ReflectExitAndSettings(r);
  ReflectServices(r);
}

}  // namespace game
