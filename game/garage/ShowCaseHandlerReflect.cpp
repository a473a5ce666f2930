// The garage controller's names: the methods its buttons, animation events and the scenario
// runner call, and the fields that dumps and tests read.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/PaintSelector.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/ReflectHelpers.h"

namespace game {

namespace {

using H = ShowCaseHandler;
using engine::Value;

std::string BikeList(const H& h) {
  std::string out;
  for (const H::BikeDetails& b : h.AllBike)
    out += (out.empty() ? "" : " ") + std::to_string(b.Lock != 0 ? 1 : 0);
  return out;
}

}  // namespace

void ShowCaseHandler::Reflect(engine::Reflector<ShowCaseHandler>& r) {
  auto ref = [&r](const char* name, auto H::*member) {
    r.Computed(name, [member](const H& g) -> Value { return ObjectOf(g.*member); });
  };

  r.Computed("instance", [](const H&) -> Value { return ObjectOf(instance); })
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

  ref("LevelText", &H::LevelText);
  ref("CoinText", &H::CoinText);
  ref("LevelFillImage", &H::LevelFillImage);
  ref("BottomPanel_StartScreen", &H::BottomPanel_StartScreen);
  ref("BottomPanel_ShowRoom", &H::BottomPanel_ShowRoom);
  ref("StartBike", &H::StartBike);
  ref("SecondCamera", &H::SecondCamera);
  ref("ShowRoomCamera", &H::ShowRoomCamera);
  ref("NextPreviousBtnPanel", &H::NextPreviousBtnPanel);
  ref("NextBtnOn_ShowRoom", &H::NextBtnOn_ShowRoom);
  ref("BtnPanel_ShowRoom", &H::BtnPanel_ShowRoom);
  ref("RequireCoinPanel_ShowRoom", &H::RequireCoinPanel_ShowRoom);
  ref("BikeUpgradedPanel", &H::BikeUpgradedPanel);
  ref("GlovesPanel", &H::GlovesPanel);
  ref("ColorPickeForBody", &H::ColorPickeForBody);
  ref("NotEnoughCoinPanel", &H::NotEnoughCoinPanel);
  ref("NotEnoughCoinPanel_Text", &H::NotEnoughCoinPanel_Text);
  ref("PurchaseColor_btn", &H::PurchaseColor_btn);
  ref("PurchaseColor_Panel", &H::PurchaseColor_Panel);
  ref("SelectionBG", &H::SelectionBG);
  ref("WaySelectionPanel", &H::WaySelectionPanel);
  ref("CitySelectionPanel", &H::CitySelectionPanel);
  ref("PlayBtnOnCitySelection", &H::PlayBtnOnCitySelection);
  ref("LoadingScreen", &H::LoadingScreen);
  ref("LoadingText", &H::LoadingText);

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
