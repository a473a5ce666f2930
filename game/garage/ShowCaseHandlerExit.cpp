// The start screen's exit dialog: the back key opens it (with its rate-us row reset), No or the
// back key closes it, Yes silences the game, shows the thanks screen and quits.
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/garage/ShowCaseHandler.h"

namespace game {

namespace {

// Counted in seconds from the moment the thanks screen is switched on, so it is how long the
// player gets to see it.
constexpr float kQuitAfterThanksSeconds = 0.5f;

// Back up at rest in grey, where a label waits for its face to be chosen.
void RestFaceLabel(engine::GameObject* label) {
  // An empty entry in the label list is skipped, and a label lacking a text or a rect still gets
  // the other half of the reset.
  if (!label) return;
  if (auto* text = label->GetComponent<engine::Text>())
    text->color = ShowCaseHandler::kEmojiTextRestColor;
  // Only the height changes; x stays as laid out. A chosen label at -10 goes straight back to -3,
  // without animation.
  if (auto* rect = label->GetComponent<engine::RectTransform>())
    rect->anchoredPosition.y = ShowCaseHandler::kEmojiTextRestY;
}

}  // namespace

// Opens the dialog and swaps the back key to its closing action, so repeated presses alternate
// between the two. The index check also covers an empty label list: index 0 fails 0 < 0 and no
// label is touched.
void ShowCaseHandler::ExitScreenEnable() {
  // The row starts again with no face chosen: the last chosen label back up in grey.
  if (SelectedEmoji_index >= 0 && SelectedEmoji_index < static_cast<int>(EmojiText.size()))
    RestFaceLabel(EmojiText[static_cast<size_t>(SelectedEmoji_index)]);
  if (SelectedEmoji) SelectedEmoji->enabled = false;
  // SelectedEmoji_index keeps its old value, so this flag, not the index, tells whether a face has
  // been chosen since opening.
  SelectEmoji_flag = true;

  BackButtonEvent = &ShowCaseHandler::ClickOnRateUsDisable;
  BackBtnEvent = "ExitScreenOpen";
  if (ExitPanelBack) {
    ExitPanelBack->interactable = true;
    PlayAnim(ExitPanelBack->gameObject(), "BackImageFadeEnable");
  }
  PlayAnim(ExitPanel, "ExitPanelEnable");
}

// The reverse of ExitScreenEnable: it stops the backdrop button taking presses, re-arms the
// opening action and plays the closing animations. It makes no click sound itself, so the back key
// closes silently while No adds the sound first.
void ShowCaseHandler::ClickOnRateUsDisable() {
  if (ExitPanelBack) ExitPanelBack->interactable = false;
  BackButtonEvent = &ShowCaseHandler::ExitScreenEnable;
  BackBtnEvent = "";
  if (ExitPanelBack) PlayAnim(ExitPanelBack->gameObject(), "BackImageFadeDisable");
  PlayAnim(ExitPanel, "ExitPanelDisable");
}

void ShowCaseHandler::ClickOnNo_Exit() {
  Sound(&SoundMAnager::BtnSoundPlay);
  ClickOnRateUsDisable();
}

// The argument is ignored, so null is fine. The dialog closes here, while the quit itself happens
// later in the coroutine.
void ShowCaseHandler::ClickOnYes_Exit(GameObject* /*go*/) {
  Sound(&SoundMAnager::BtnSoundPlay);
  BackButtonEvent = &ShowCaseHandler::ExitScreenEnable;
  BackBtnEvent = "";
  if (ExitPanelBack) PlayAnim(ExitPanelBack->gameObject(), "BackImageFadeDisable");
  PlayAnim(ExitPanel, "ExitPanelDisable");
  StartCoroutine(ShowThanksPanel());
}

engine::Routine ShowCaseHandler::ShowThanksPanel() {
  // The volume is a static of the listener, not a setting of one source, and nothing in this
  // coroutine raises it again before the quit.
  engine::AudioListener::volume = 0.0f;
  // Lets the current frame finish before the thanks screen appears; a missing panel only skips the
  // display, and the quit still follows.
  co_await engine::EndOfFrame{};
  if (ExitThnaksPanel) ExitThnaksPanel->SetActive(true);
  co_await engine::WaitForSeconds{kQuitAfterThanksSeconds};
  engine::Log::Info("garage: quitting after the thanks screen");
  engine::Application::Quit();
}

// The strings are the lookup names, so renaming a member must leave its string unchanged or
// callers by name lose it.
void ShowCaseHandler::ReflectExitAndSettings(engine::Reflector<ShowCaseHandler>& r) {
  using H = ShowCaseHandler;
  r.Method("ClickOnRateUsDisable", &H::ClickOnRateUsDisable)
      .Method("ClickOnNo_Exit", &H::ClickOnNo_Exit)
      .Method("ClickOnYes_Exit", &H::ClickOnYes_Exit)
      .Method("ClickOnRateUsEmoji", &H::ClickOnRateUsEmoji)
      .Method("OpenRateUsUrl", &H::OpenRateUsUrl)
      .Method("DisableThanksForReview", &H::DisableThanksForReview)
      .Method("SetSettingScreen", &H::SetSettingScreen)
      .Method("ClickOnSettingsBtn", &H::ClickOnSettingsBtn)
      .Method("CloseSettingPanel", &H::CloseSettingPanel)
      .Method("ClickOnSoundBtn", &H::ClickOnSoundBtn)
      .Method("ClickOnMusicBtn", &H::ClickOnMusicBtn)
      .Field("SelectEmoji_flag", &H::SelectEmoji_flag)
      .Field("SelectedEmoji_index", &H::SelectedEmoji_index)
      .Computed("SelectedEmojiShown",
                [](const H& g) -> engine::Value {
                  // Reads as false when the marker is missing, so a dump needs no null check.
                  return g.SelectedEmoji != nullptr && g.SelectedEmoji->enabled;
                })
      .Computed("ExitPanelBackInteractable",
                [](const H& g) -> engine::Value {
                  return g.ExitPanelBack != nullptr && g.ExitPanelBack->interactable;
                })
      .Field("ExitPanel", &H::ExitPanel)
      .Field("ExitPanelBack", &H::ExitPanelBack)
      .Field("ExitThnaksPanel", &H::ExitThnaksPanel)
      .Field("SelectedEmoji", &H::SelectedEmoji)
      .Field("EmojiText", &H::EmojiText)
      .Field("ThanksForReviewPanel", &H::ThanksForReviewPanel)
      .Field("SettingPanel", &H::SettingPanel)
      .Field("settingPanelBack", &H::settingPanelBack)
      .Field("SoundOnOff_btn", &H::SoundOnOff_btn)
      .Field("MusicOnOff_btn", &H::MusicOnOff_btn)
      .Field("Controle_DropDown", &H::Controle_DropDown);
}

}  // namespace game
