// The showroom: entering it from the start screen, paging through the bikes, and the three
// sub-panels under the bike (upgrades, paint, gloves), of which at most one is open.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/garage/PaintSelector.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/ProfileKeys.h"

namespace game {

namespace keys = ProfileKeys;
using engine::Profile;

namespace {

// Positions in SelectedBtnImg, one for each sub-panel button. Callers pass -1 to SetHighlights
// when no sub-panel is open.
constexpr int kUpgradeHighlight = 0, kPaintHighlight = 1, kGlovesHighlight = 2;

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace

// Moves from the start screen to the showroom by sliding one bottom panel out and the other in.
// bikeIndex is not touched, so the bike already on show stays.
void ShowCaseHandler::ClickOnShowRoom() {
  if (!backBtn_flag) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  BackButtonEvent = &ShowCaseHandler::CliconBack;
  if (!playGames_flag) {
    playGames_flag = true;
    PlayAnim(PlayGames_Panel, "PlayGamesPanelDisable");
  }
  SetHighlights(-1);
  SetBikeBodyColor();
  ShowRoomCamera_flag = true;
  if (SecondCamera) SecondCamera->SetActive(false);
  PlayAnim(NextPreviousBtnPanel, "NextPreviousBtnEnableAnim");
  BackBtnEvent = "ShowRoomOpen";
  PlayAnim(BottomPanel_StartScreen, "BottomPanelDisAbleAnim");
  PlayAnim(BottomPanel_ShowRoom, "BottomPanelEnAbleAnim");
}

// ---------------------------------------------------------------------------------------------
// Paging

void ShowCaseHandler::NextBike() {
  // The empty check protects the rest of the paging: ShowPagedBike takes a reference into AllBike
  // without testing the index, and PreviousBike would otherwise wrap to -1.
  if (!backBtn_flag || AllBike.empty()) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  // The bike being left has to be hidden before bikeIndex moves, or it would stay visible beside
  // the next one.
  if (BikeDetails* b = ShownBike(); b && b->BikeObj) b->BikeObj->SetActive(false);
  // Wraps at the end: with three bikes, index 2 tries 3, which is not valid, and goes to 0.
  bikeIndex = ValidBike(bikeIndex + 1) ? bikeIndex + 1 : 0;
  ShowPagedBike();
}

void ShowCaseHandler::PreviousBike() {
  if (!backBtn_flag || AllBike.empty()) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  if (BikeDetails* b = ShownBike(); b && b->BikeObj) b->BikeObj->SetActive(false);
  // Wraps at the start: with three bikes, index 0 goes to 2. An index too far past the end also
  // lands on the last bike.
  bikeIndex = bikeIndex > 0 && ValidBike(bikeIndex - 1) ? bikeIndex - 1
                                                        : static_cast<int>(AllBike.size()) - 1;
  ShowPagedBike();
}

// Expects a valid bikeIndex, which both paging methods ensure. It refreshes the bike, its paint
// and its statistics first, then sets the buttons for riding or for buying.
void ShowCaseHandler::ShowPagedBike() {
  BikeDetails& b = AllBike[static_cast<size_t>(bikeIndex)];
  if (b.BikeObj) b.BikeObj->SetActive(true);
  SetBikeBodyColor();
  // The numbers beside the bike are the bike's own: a player comparing bikes must not read the
  // previous one's.
  SetAllText(bikeIndex);
  SetMaxSpeedProgress(bikeIndex);
  SetAccelarationProgress(bikeIndex);
  SetHandlingProgress(bikeIndex);
  SetBreakingProgress(bikeIndex);
  // Non-zero means owned. Only an owned bike is written to the profile, so paging over bikes that
  // are for sale keeps the last owned one as the stored selection.
  if (b.Lock != 0) {
    Profile::SetInt(keys::SelectedBike, bikeIndex);
    ShowOwnedBikeButtons();
    return;
  }
  SetText(Bike_require_Level_text, std::to_string(b.Require_Level));
  SetText(Bike_require_Coin_text, std::to_string(b.Require_Coin));
  if (BtnPanel_ShowRoom) BtnPanel_ShowRoom->SetActive(false);
  if (RequireCoinPanel_ShowRoom) RequireCoinPanel_ShowRoom->SetActive(true);
  if (!NextBtnOn_ShowRoom) return;
  SetRideOrBuyLook(1);
  // The same button serves riding and buying, so the earlier action has to go first. Without this,
  // paging over three bikes for sale would leave three purchase calls on a single press.
  NextBtnOn_ShowRoom->onClick.RemoveAllListeners();
  NextBtnOn_ShowRoom->onClick.AddListener([this] { ClickOnBikeBuy(); });
}

// ---------------------------------------------------------------------------------------------
// Sub-panels

// A sub-panel opens over the showroom with its button still in view: keys go on in the panel.
void ShowCaseHandler::FocusInto(GameObject* panel) {
  if (auto* events = engine::Engine::Current()->FindSystem<engine::EventSystem>())
    events->focus().OpenedBeside(panel);
}

void ShowCaseHandler::ClickOnBikeUpgrade() {
  if (!backBtn_flag) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  if (!flag_upgradePanel) {
    BackButtonEvent = &ShowCaseHandler::CliconBack;
    SetHighlights(-1);
    PlayAnim(NextPreviousBtnPanel, "NextPreviousBtnEnableAnim");
    PlayAnim(BikeUpgradedPanel, "BikeUpgradePanelDisableAnim");
    flag_upgradePanel = true;
    return;
  }
  BackButtonEvent = &ShowCaseHandler::ClickOnBikeUpgrade;
  SetAllText(bikeIndex);
  SetMaxSpeedProgress(bikeIndex);
  SetAccelarationProgress(bikeIndex);
  SetHandlingProgress(bikeIndex);
  SetBreakingProgress(bikeIndex);
  if (flag_BodyColor) {
    PlayAnim(NextPreviousBtnPanel, "NextPreviousBtnDisableAnim");
  } else {
    flag_BodyColor = true;
    SetBikeBodyColor();
    if (ColorPickeForBody) PlayAnim(ColorPickeForBody->gameObject(), "ColorPickerDisableAnim");
  }
  if (!flag_Gloves) {
    flag_Gloves = true;
    PlayAnim(GlovesPanel, "BikeUpgradePanelDisableAnim");
  }
  SetHighlights(kUpgradeHighlight);
  PlayAnim(BikeUpgradedPanel, "BikeUpgradePanelEnableAnim");
  FocusInto(BikeUpgradedPanel);
  if (BikeUpgradedPanel) BikeUpgradedPanel->SetActive(true);
  flag_upgradePanel = false;
}

void ShowCaseHandler::ClickOnBodyColor() {
  if (!backBtn_flag) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  if (!flag_BodyColor) {
    ClosePicker();
    return;
  }
  BackButtonEvent = &ShowCaseHandler::ClickOnBodyColor;
  if (flag_upgradePanel) {
    PlayAnim(NextPreviousBtnPanel, "NextPreviousBtnDisableAnim");
  } else {
    flag_upgradePanel = true;
    PlayAnim(BikeUpgradedPanel, "BikeUpgradePanelDisableAnim");
  }
  if (!flag_Gloves) {
    flag_Gloves = true;
    PlayAnim(GlovesPanel, "BikeUpgradePanelDisableAnim");
  }
  if (PurchaseColor_btn) PurchaseColor_btn->interactable = false;
  SetHighlights(kPaintHighlight);
  flag_BodyColor = false;
  if (ColorPickeForBody) {
    ColorPickeForBody->gameObject()->SetActive(true);
    PlayAnim(ColorPickeForBody->gameObject(), "ColorPickerEnableAnim");
    FocusInto(ColorPickeForBody->gameObject());
    if (const BikeDetails* b = ShownBike()) ColorPickeForBody->Setup(b->Default_BodyColor);
  }
}

void ShowCaseHandler::ClickOnClose_ColorPicker() {
  Sound(&SoundMAnager::BtnSoundPlay);
  ClosePicker();
}

// Closing the picker puts the owned paint back on the bike: a preview is not a purchase.
void ShowCaseHandler::ClosePicker() {
  BackButtonEvent = &ShowCaseHandler::CliconBack;
  SetBikeBodyColor();
  // Only the alpha is cleared, so the highlight keeps its colour and merely becomes invisible.
  if (SelectedBtnImg.size() > kPaintHighlight && SelectedBtnImg[kPaintHighlight])
    SelectedBtnImg[kPaintHighlight]->color.a = 0.0f;
  PlayAnim(NextPreviousBtnPanel, "NextPreviousBtnEnableAnim");
  flag_BodyColor = true;
  if (ColorPickeForBody) PlayAnim(ColorPickeForBody->gameObject(), "ColorPickerDisableAnim");
}

void ShowCaseHandler::ClickOnGloves() {
  if (!backBtn_flag) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  if (!flag_Gloves) {
    BackButtonEvent = &ShowCaseHandler::CliconBack;
    SetHighlights(-1);
    PlayAnim(GlovesPanel, "BikeUpgradePanelDisableAnim");
    flag_Gloves = true;
    return;
  }
  BackButtonEvent = &ShowCaseHandler::ClickOnGloves;
  // The list scrolls back to its top each time the panel opens.
  engine::Transform* list = GlovesPanel ? GlovesPanel->transform() : nullptr;
  for (int depth = 0; depth < 3 && list; ++depth)
    list = list->childCount() > 0 ? list->GetChild(0) : nullptr;
  if (auto* rect = list ? list->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
    rect->anchoredPosition = glm::vec2(0.0f, -25.0f);
  if (SelectedGlovesIndex >= 0 && SelectedGlovesIndex < static_cast<int>(AllGloves.size())) {
    Gloves& offered = AllGloves[static_cast<size_t>(SelectedGlovesIndex)];
    if (offered.buyFlag) {
      offered.buyFlag = false;
      PlayAnim(offered.BuyBtn, "GlovesBuyBtnDisable");
    }
  }
  SelectedGlovesIndex = StoredGloves();
  SetGloves(SelectedGlovesIndex);
  if (!flag_upgradePanel) {
    flag_upgradePanel = true;
    PlayAnim(NextPreviousBtnPanel, "NextPreviousBtnEnableAnim");
    PlayAnim(BikeUpgradedPanel, "BikeUpgradePanelDisableAnim");
  }
  if (!flag_BodyColor) {
    flag_BodyColor = true;
    PlayAnim(NextPreviousBtnPanel, "NextPreviousBtnEnableAnim");
    if (ColorPickeForBody) PlayAnim(ColorPickeForBody->gameObject(), "ColorPickerDisableAnim");
  }
  SetHighlights(kGlovesHighlight);
  PlayAnim(GlovesPanel, "BikeUpgradePanelEnableAnim");
  FocusInto(GlovesPanel);
  flag_Gloves = false;
}

}  // namespace game
