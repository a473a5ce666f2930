// The garage's settings panel: sound effects and music switched on and off (each button's picture
// shows its state), and the control scheme for the ride.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundMAnager.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"

namespace game {

namespace {

namespace keys = ProfileKeys;
namespace Log = engine::Log;
using engine::Profile;

// Positions in BtnSprite. ShowSwitch checks the size first, so a list with fewer than seven
// sprites leaves the off picture unchanged.
constexpr size_t kOnSprite = 5, kOffSprite = 6;

}  // namespace

// The button's own picture shows the state.
void ShowCaseHandler::ShowSwitch(engine::Button* button, bool on) {
  if (!button) return;
  const size_t sprite = on ? kOnSprite : kOffSprite;
  auto* image = button->gameObject()->GetComponent<engine::Image>();
  if (image && sprite < BtnSprite.size()) image->sprite = BtnSprite[sprite];
}

void ShowCaseHandler::SetSettingScreen() {
  if (Controle_DropDown) {
    // Set before the listener is attached, so showing the stored scheme does not store it again.
    Controle_DropDown->SetValue(Constant::Controle);
    // The listener gets only the new option number, so the dropdown itself is captured for
    // DropdownValueChanged to read.
    engine::Dropdown* dropdown = Controle_DropDown;
    Controle_DropDown->onValueChanged.AddListener(
        [this, dropdown](int) { DropdownValueChanged(dropdown); });
  }
  // The stored switches are inverted: 0 means on and 1 means off. With the default of 0, a profile
  // that has never stored the key starts with music and sound on.
  const bool musicOn = Profile::GetInt(keys::Music, 0) == 0;
  ShowSwitch(MusicOnOff_btn, musicOn);
  if (musicOn) PlayGarageMusic();
  ShowSwitch(SoundOnOff_btn, Profile::GetInt(keys::Sound, 0) == 0);
}

void ShowCaseHandler::ClickOnSettingsBtn() {
  if (!backBtn_flag) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  // The back key now closes this panel; CloseSettingPanel hands it back to ExitScreenEnable.
  BackButtonEvent = &ShowCaseHandler::CloseSettingPanel;
  // False means the Play Games panel is out. Setting the flag along with the animation keeps the
  // panel from being sent away twice.
  if (!playGames_flag) {
    playGames_flag = true;
    PlayAnim(PlayGames_Panel, "PlayGamesPanelDisable");
  }
  PlayAnim(settingPanelBack, "BackImageFadeEnable");
  PlayAnim(SettingPanel, "PopUpEnableAnim");
}

void ShowCaseHandler::ClickOnSoundBtn() {
  if (Profile::GetInt(keys::Sound, 0) != 0) {
    Profile::SetInt(keys::Sound, 0);
    ShowSwitch(SoundOnOff_btn, true);
    Sound(&SoundMAnager::BtnSoundPlay);  // heard: effects are on again
  } else {
    // No click is played on this branch, as effects have just been switched off.
    Profile::SetInt(keys::Sound, 1);
    ShowSwitch(SoundOnOff_btn, false);
  }
}

void ShowCaseHandler::ClickOnMusicBtn() {
  Sound(&SoundMAnager::BtnSoundPlay);
  SoundMAnager* sound = SoundMAnager::instance;
  // With no sound manager or no garage track there is nothing to play or stop, but the setting and
  // the picture below still change.
  engine::AudioSource* music = sound ? sound->ShowRoomBackGround : nullptr;
  if (!music) Log::Warn("garage: no garage music to switch");
  if (Profile::GetInt(keys::Music, 0) != 0) {
    if (music) music->Play();
    Profile::SetInt(keys::Music, 0);
    ShowSwitch(MusicOnOff_btn, true);
  } else {
    if (music) music->Stop();
    Profile::SetInt(keys::Music, 1);
    ShowSwitch(MusicOnOff_btn, false);
  }
}

void ShowCaseHandler::DropdownValueChanged(engine::Dropdown* change) {
  Sound(&SoundMAnager::BtnSoundPlay);
  // Any option other than the first is stored as 1, so option 2 also gives 1; a null dropdown
  // gives 0.
  const int scheme = change && change->value() != 0 ? 1 : 0;
  // Constant::Controle is what SetSettingScreen shows, and the profile entry keeps the choice, so
  // both are written together.
  Constant::Controle = scheme;
  Profile::SetInt(keys::Controle, scheme);
}

void ShowCaseHandler::CloseSettingPanel() {
  Sound(&SoundMAnager::BtnSoundPlay);
  BackButtonEvent = &ShowCaseHandler::ExitScreenEnable;
  PlayAnim(settingPanelBack, "BackImageFadeDisable");
  PlayAnim(SettingPanel, "PopUpDisableAnim");
}

}  // namespace game
