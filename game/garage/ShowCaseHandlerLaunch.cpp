// Launching a ride: the way panel, the environment panel (whose play button buys a locked
// environment), the hand-over of the chosen bike to the shared settings and the loading screen.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/garage/PaintSelector.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/Constant.h"
#include "game/shared/LaunchSettings.h"
#include "game/shared/NumberFormat.h"
#include "game/shared/ProfileKeys.h"

namespace game {

namespace keys = ProfileKeys;
namespace Log = engine::Log;
using engine::Profile;

namespace {

// Scene number that waitforSceneLoad passes to LoadALevel once a ride is confirmed.
constexpr int kRideScene = 2;

// An entry may come without an outline object, so a null one is skipped.
void SetOutline(engine::GameObject* outline, bool on) {
  if (outline) outline->SetActive(on);
}

}  // namespace

// Opens the way panel from either the start screen or the showroom. It stores the shown bike as
// the selected one, then slides out whichever side panels are still open; for these flags true
// means closed, so each block runs only for an open panel and marks it closed afterwards.
void ShowCaseHandler::ClickOnStart(int obj) {
  // CliconBack clears this flag for 0.2 seconds, so presses that land during a back step are
  // dropped here and in the other handlers that test it.
  if (!backBtn_flag) return;
  Profile::SetInt(keys::SelectedBike, bikeIndex);
  Sound(&SoundMAnager::BtnSoundPlay);
  if (!playGames_flag) {
    playGames_flag = true;
    PlayAnim(PlayGames_Panel, "PlayGamesPanelDisable");
  }
  if (!flag_upgradePanel) {
    PlayAnim(NextPreviousBtnPanel, "NextPreviousBtnEnableAnim");
    PlayAnim(BikeUpgradedPanel, "BikeUpgradePanelDisableAnim");
    flag_upgradePanel = true;
  }
  if (!flag_BodyColor) {
    SetBikeBodyColor();
    PlayAnim(NextPreviousBtnPanel, "NextPreviousBtnEnableAnim");
    flag_BodyColor = true;
    if (ColorPickeForBody) PlayAnim(ColorPickeForBody->gameObject(), "ColorPickerDisableAnim");
  }
  if (!flag_Gloves) {
    PlayAnim(GlovesPanel, "BikeUpgradePanelDisableAnim");
    flag_Gloves = true;
  }
  SetHighlights(-1);
  ShowRoomCamera_flag = false;
  // The string decides where CliconBack returns to. A non-zero obj gives "WaySelection", which
  // steps back to the showroom; 0 gives "WaySelectionFromStart", which steps back to the start
  // screen.
  BackBtnEvent = obj != 0 ? "WaySelection" : "WaySelectionFromStart";
  BackButtonEvent = &ShowCaseHandler::CliconBack;
  PlayAnim(SelectionBG, "CitySelectionFadeEnable");
  PlayAnim(WaySelectionPanel, "CitySelectionPanelEnable");
}

// Only moves the outline and remembers the choice; the game mode is not set until
// ClickOnWaySelectionNExtBtn.
void ShowCaseHandler::WaySelection(int obj) {
  if (!backBtn_flag || obj < 0 || obj >= static_cast<int>(AllWay.size())) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  // The old index is range-checked too, as it may name no entry. The old outline goes off before
  // the new one goes on, so tapping the same way again leaves it outlined.
  if (WaySlectionIndex >= 0 && WaySlectionIndex < static_cast<int>(AllWay.size()))
    SetOutline(AllWay[static_cast<size_t>(WaySlectionIndex)].OutLine, false);
  WaySlectionIndex = obj;
  SetOutline(AllWay[static_cast<size_t>(obj)].OutLine, true);
}

void ShowCaseHandler::ClickOnWaySelectionNExtBtn() {
  if (!backBtn_flag) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  // With this value the next back step returns to the way panel rather than leaving the selection.
  BackBtnEvent = "CitySelection";
  BackButtonEvent = &ShowCaseHandler::CliconBack;
  Constant::GameMode = WaySlectionIndex;
  PlayAnim(WaySelectionPanel, "CitySelectionPanelDisable");
  PlayAnim(CitySelectionPanel, "CitySelectionPanelEnable");
}

void ShowCaseHandler::setHighScoreTextOnModeSelection() {
  const std::pair<engine::Text*, const char*> scores[] = {
      {OneWay_highScoreText, keys::ScoreOneWay},
      {TwoWay_highScoreText, keys::ScoreTwoWay},
      {TimeAttack_highScoreText, keys::ScoreTimeAttack}};
  for (const auto& [label, key] : scores) {
    if (!label) continue;
    const float best = Profile::GetFloat(key, 0.0f);
    // A score of zero, which is also the fallback for a missing key, shows as dashes.
    label->text = best == 0.0f ? "---" : FloatText(best);
  }
}

// A locked environment's play button buys it instead; once bought it plays again.
void ShowCaseHandler::ArmPlayButton(bool play) {
  if (!PlayBtnOnCitySelection) return;
  // Sprite 0 is the play look and sprite 1 the buy look; a shorter sprite list keeps the current
  // picture but the click action still changes.
  const size_t look = play ? 0 : 1;
  if (auto* img = PlayBtnOnCitySelection->gameObject()->GetComponent<engine::Image>();
      img && look < BtnSprite.size())
    img->sprite = BtnSprite[look];
  // Listeners add up, so the old one must go first or a single press could both buy and play.
  PlayBtnOnCitySelection->onClick.RemoveAllListeners();
  if (play)
    PlayBtnOnCitySelection->onClick.AddListener([this] { ClickOnPlay(); });
  else
    PlayBtnOnCitySelection->onClick.AddListener([this] { ClickOnCityBuy(); });
}

// Brings each environment's lock in line with the profile. CitySlection and ClickOnCityBuy later
// go by this in-memory value, not by the profile.
void ShowCaseHandler::SetCityPanel() {
  if (PlayBtnOnCitySelection) {
    PlayBtnOnCitySelection->onClick.RemoveAllListeners();
    PlayBtnOnCitySelection->onClick.AddListener([this] { ClickOnPlay(); });
  }
  for (size_t i = 0; i < AllCity.size(); ++i) {
    CitSelectionDetails& c = AllCity[i];
    // The current value is the fallback, so an environment with nothing stored keeps its designed
    // lock state.
    c.Lock = Profile::GetInt(keys::City(static_cast<int>(i)), c.Lock);
    if (i == 0) continue;  // the first environment's badges are left as designed
    const bool locked = c.Lock != 1;
    if (c.LockObj) c.LockObj->SetActive(locked);
    if (c.RequireLevelObj) c.RequireLevelObj->SetActive(locked);
  }
}

void ShowCaseHandler::CitySlection(int obj) {
  if (!backBtn_flag || obj < 0 || obj >= static_cast<int>(AllCity.size())) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  if (CitySlectionIndex >= 0 && CitySlectionIndex < static_cast<int>(AllCity.size()))
    SetOutline(AllCity[static_cast<size_t>(CitySlectionIndex)].OutLine, false);
  CitySlectionIndex = obj;
  SetOutline(AllCity[static_cast<size_t>(obj)].OutLine, true);
  // Lock 0 arms buying; other values arm playing.
  ArmPlayButton(AllCity[static_cast<size_t>(obj)].Lock != 0);
}

// Collects the ride's choices into one BikeHandOver, applies it and starts the load. Once loading_
// is set, further presses do nothing, so a second load cannot be started from here.
void ShowCaseHandler::ClickOnPlay() {
  if (!backBtn_flag || loading_) return;
  BikeDetails* b = ShownBike();
  if (!b) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  Sound(&SoundMAnager::Score_Calculation_sound_stop);

  BikeHandOver h;
  h.city = CitySlectionIndex;
  h.bikeIndex = bikeIndex;
  h.Bike_MaxSpeed_Upgraded = b->Bike_MaxSpeed_Upgraded;
  h.Bike_Accelaration_Upgraded = b->Bike_Accelaration_Upgraded;
  h.Bike_Handling_Upgraded = b->Bike_Handling_Upgraded;
  h.Bike_Braking_Upgraded = b->Bike_Braking_Upgraded;
  h.Camera_Height = b->Camera_Height;
  h.Camera_Offset = b->Camera_Offset;
  h.Camera_Distance = b->Camera_Distance;
  h.Camera_x_angle = b->Camera_x_angle;
  const int worn = StoredGloves();
  // An index past the end of the list leaves the hand-over's gloves at their default.
  if (worn < static_cast<int>(AllGloves.size()))
    h.gloves = AllGloves[static_cast<size_t>(worn)].gloves;
  h.Default_BodyColor = b->Default_BodyColor;
  h.ComboMultiplier = b->ComboMultiplier;
  // Applied before the coroutine starts, so the settings are in place when the ride scene loads.
  ApplyHandOver(h);
  Log::Info("garage: riding bike {} in environment {}, mode {}, gloves {}", bikeIndex,
            CitySlectionIndex, Constant::GameMode, worn);

  if (LoadingScreen) LoadingScreen->SetActive(true);
  // Replaces CliconBack, which would otherwise slide the selection panels about behind the loading
  // screen.
  BackButtonEvent = &ShowCaseHandler::DoNothing;
  loading_ = true;
  StartCoroutine(waitforSceneLoad());
}

engine::Routine ShowCaseHandler::waitforSceneLoad() {
  Sound(&SoundMAnager::Score_Calculation_sound_stop);
  // The short wait lets frames pass with the loading screen active before the load begins.
  co_await engine::WaitForSeconds{0.1f};
  co_await LoadALevel(kRideScene);
}

// Polls the load once a frame and yields in between, so the screen keeps drawing. Progress is a
// fraction: 0.42 is shown as "42%". Without a label it still waits for the end.
engine::Routine ShowCaseHandler::LoadALevel(int levelName) {
  const auto load = engine::SceneManager::LoadSceneAsync(levelName);
  while (!load->isDone) {
    if (LoadingText) LoadingText->text = FormatFixed(load->progress * 100.0, 0) + "%";
    co_await engine::NextFrame{};
  }
}

}  // namespace game
