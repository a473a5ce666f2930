// The back step between the garage's screens. Each panel that opens arms the action that closes
// it; `CliconBack` serves the showroom and the selection panels, telling them apart by
// `BackBtnEvent`, and closes the garage's input for a moment so a tap that lands during the step
// does nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/profile/Profile.h"
#include "game/audio/SoundMAnager.h"
#include "game/garage/PaintSelector.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/ProfileKeys.h"

namespace game {

namespace {

constexpr float kBackGateSeconds = 0.2f;

}  // namespace

void ShowCaseHandler::CliconBack() {
  Sound(&SoundMAnager::BtnSoundPlay);
  backBtn_flag = false;
  StartCoroutine(WaitForBackFlagtrue());

  if (BackBtnEvent == "ShowRoomOpen") {
    BackButtonEvent = &ShowCaseHandler::ExitScreenEnable;
    BikeDetails* shown = ShownBike();
    if (shown && shown->Lock == 0) {
      // A bike only looked at is not the one ridden: the stored bike comes back on the stage.
      const int stored = engine::Profile::GetInt(ProfileKeys::SelectedBike, 0);
      bikeIndex = ValidBike(stored) ? stored : 0;
      for (size_t i = 0; i < AllBike.size(); ++i)
        if (AllBike[i].BikeObj) AllBike[i].BikeObj->SetActive(static_cast<int>(i) == bikeIndex);
      ShowOwnedBikeButtons();
    }
    if (!flag_upgradePanel) PlayAnim(BikeUpgradedPanel, "BikeUpgradePanelDisableAnim");
    if (!flag_BodyColor && ColorPickeForBody)
      PlayAnim(ColorPickeForBody->gameObject(), "ColorPickerDisableAnim");
    if (!flag_Gloves) PlayAnim(GlovesPanel, "BikeUpgradePanelDisableAnim");
    flag_upgradePanel = flag_BodyColor = flag_Gloves = true;
    ShowRoomCamera_flag = false;
    if (ShowRoomCamera) ShowRoomCamera->transform()->SetLocalEulerAngles(glm::vec3(0.0f));
    BackBtnEvent = "";
    if (SecondCamera) SecondCamera->SetActive(true);
    PlayAnim(NextPreviousBtnPanel, "NextPreviousBtnDisableAnim");
    PlayAnim(StartBike, "startBikeAnim");
    PlayAnim(BottomPanel_ShowRoom, "BottomPanelDisAbleAnim");
    PlayAnim(BottomPanel_StartScreen, "BottomPanelEnAbleAnim");
    for (size_t i = 0; i < startBike.size(); ++i) {
      if (startBike[i].Bike) startBike[i].Bike->SetActive(static_cast<int>(i) == bikeIndex);
      if (static_cast<int>(i) != bikeIndex || i >= AllBike.size()) continue;
      for (GameObject* part : startBike[i].BodyParts)
        if (part) part->SendMessage("OnSetColor", AllBike[i].Default_BodyColor);
    }
  } else if (BackBtnEvent == "CitySelection") {
    BackBtnEvent = "WaySelection";
    PlayAnim(CitySelectionPanel, "CitySelectionPanelDisable");
    PlayAnim(WaySelectionPanel, "CitySelectionPanelEnable");
  } else if (BackBtnEvent == "WaySelection") {
    ShowRoomCamera_flag = true;
    BackBtnEvent = "ShowRoomOpen";
    PlayAnim(WaySelectionPanel, "CitySelectionPanelDisable");
    PlayAnim(SelectionBG, "CitySelectionFadeDisable");
  } else if (BackBtnEvent == "WaySelectionFromStart") {
    BackBtnEvent = "";
    BackButtonEvent = &ShowCaseHandler::ExitScreenEnable;
    PlayAnim(WaySelectionPanel, "CitySelectionPanelDisable");
    PlayAnim(SelectionBG, "CitySelectionFadeDisable");
  } else if (BackBtnEvent == "ExitScreenOpen") {
    BackBtnEvent = "";
    BackButtonEvent = &ShowCaseHandler::ExitScreenEnable;
    ClickOnNo_Exit();
  } else {
    // The start screen: the exit dialog, whose opening arms its own closing.
    BackBtnEvent = "ExitScreenOpen";
    BackButtonEvent = &ShowCaseHandler::ClickOnNo_Exit;
    ExitScreenEnable();
  }
}

engine::Routine ShowCaseHandler::WaitForBackFlagtrue() {
  co_await engine::WaitForSeconds{kBackGateSeconds};
  backBtn_flag = true;
}

// Over the showroom the back key closes the sub-panel that is open, or leaves the showroom.
void ShowCaseHandler::ArmShowroomBack() {
  if (!flag_upgradePanel)
    BackButtonEvent = &ShowCaseHandler::ClickOnBikeUpgrade;
  else if (!flag_BodyColor)
    BackButtonEvent = &ShowCaseHandler::ClickOnBodyColor;
  else if (!flag_Gloves)
    BackButtonEvent = &ShowCaseHandler::ClickOnGloves;
  else
    BackButtonEvent = &ShowCaseHandler::CliconBack;
}

}  // namespace game
