// The end of a run and its interruptions: the crash or time-out (GameOver), the continue offer
// paid for by a rewarded video, pause and resume, home, retry and restart, the ride's settings
// panel, the app coming back to the foreground, and banking the run into the profile.
//
// Banking: whenever the ride stops (game over, every pause) the run is paid into the profile -
// coins, the mode's best score, experience - so a player who leaves from a stopped ride keeps
// what was earned. Resuming or continuing takes coins and experience out again (the best score
// only ever grows), and the next stop pays the whole run once more. One flag pairs the two, so a
// second stop in the same frame pays nothing more and a stale resume takes nothing out twice.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/results/LevelProgress.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Amounts.h"
#include "game/shared/Constant.h"
#include "game/shared/NumberFormat.h"
#include "game/shared/ProfileKeys.h"
#include "game/shared/UiCalls.h"
#include "game/shell/AdController.h"
#include "game/world/CameraHandler.h"
#include "game/world/CrashPicture.h"
#include "game/world/RideView.h"
#include "platform/services/ConnectivityCheck.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/Settings.h"

namespace game {

namespace {

namespace Log = engine::Log;
using engine::Profile;
using LevelProgress::RoundHalfEven;

// Where a continued ride starts again from.
constexpr float kContinueSpeed = 20.0f;
// The tap on the video button lets the panel leave before the advert covers the screen.
constexpr float kVideoDelay = 0.3f;

void StopSource(engine::AudioSource* source) {
  if (source) source->Stop();
}

// The best-score key of a mode that keeps one (null for the others).
const char* BestScoreKey(int mode) {
  switch (mode) {
    case 0:
      return ProfileKeys::ScoreOneWay;
    case 1:
      return ProfileKeys::ScoreTwoWay;
    case 2:
      return ProfileKeys::ScoreTimeAttack;
    default:
      return nullptr;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Game over

void GameManager::GameOver(int obj) {
  if (presentstate != PlayerStates::move) {
    Log::Debug("ride: game over ({}) ignored in state {}", obj, static_cast<int>(presentstate));
    return;
  }
  Cue(&SoundMAnager::Bike_Accelaration_sound_stop);
  Cue(&SoundMAnager::Bike_Idle_Sound_Stop);
  presentstate = PlayerStates::gameOver;
  HideHud();
  CloseBonusStretches();
  if (obj == 1 && BH)
    if (CrashPicture* picture = CrashPicture::instance) {
      const RideView* view = RideView::instance;
      picture->Crash(*BH->gameObject(), !view || view->view() == RideView::Chase);
    }
  if (BH) BH->gameObject()->SetActive(false);

  if (obj == 1) {
    SetActive(BrokenGlass, true);
    // The crash camera spins by three independent draws from the designer's values.
    auto draw = [this] {
      return RandomNum.empty()
                 ? 0
                 : RandomNum[engine::Random::Range(0, static_cast<int>(RandomNum.size()))];
    };
    if (RandomNum.empty())
      Log::Warn("ride: the scene gives no crash spin values; the camera does not spin");
    Camera_Rotate_x = draw();
    Camera_Rotate_y = draw();
    Camera_Rotate_z = draw();
  } else {
    Camera_Rotate_x = Camera_Rotate_y = Camera_Rotate_z = 0;
  }

  SetProfile_PausedMode();
  resultsShown_ = false;
  StartCoroutine(EnableGameOverPanel(obj));
}

void GameManager::HideHud() {
  Play(RightSideElement, "RightSideElementDisable");
  Play(LeftSideElement, "LeftSideElementDisable");
  Play(BottomElement, "PlaySceneBottomPanelDisable");
  Play(BoostPanel, "RightSideElementDisable");
}

void GameManager::CloseBonusStretches() {
  // The running stretches count towards the run; their flags and times stay as they are (a
  // continue starts the stretches afresh).
  if (HighSpeedFlag) {
    FinalHighSpeed += HighSpeed;
    Play(HighSpeedLable, "LeftSideElementDisable");
  }
  if (Combo_flag) Play(ComboLabel, "LeftSideElementDisable");
  if (OppositeHighSpeedFlag) {
    OppositeFinalHighSpeed += OppositeHighSpeed;
    Play(OppositeHighSpeedLable, "RightSideElementDisable");
  }
}

engine::Routine GameManager::EnableGameOverPanel(int obj) {
  if (obj > 0) co_await engine::WaitForSeconds{static_cast<float>(obj)};
  if (presentstate != PlayerStates::gameOver) co_return;  // the scene is going
  BackButtonEvent = nullptr;
  AdController* ads = AdController::instance;
  const bool videoReady = ads && ads->IsRewardedLoaded();
  if (videoReady && obj == 1) {
    // A crash with a video ready: the offer, whose clock animation may time it out.
    continueOffered_ = true;
    EnableAndPlay(ContinuePanleBack, "BackImageFadeEnable");
    EnableAndPlay(ContinuePanle, "PanelEnableAnim");
    EnableAndPlay(ContinueTImeProgress, "ContinueProgress");
    co_return;
  }
  if (ads && !videoReady && !ads->RequestRewardedFlag) ads->RequstReward();
  if (!ads) Log::Info("ride: no advert controller; no continue offered");
  EnableAndPlay(ContinuePanleBack, "BackImageFadeEnable");
  ShowResults();
}

void GameManager::FillGameOverTexts() {
  SetText(HighSpeedTextOnGameOver, FormatFixed(FinalHighSpeed, 1));
  SetText(ScoreTextOnGameover, std::to_string(static_cast<long long>(RoundHalfEven(Score, 0))));
  SetText(TotalDistanceText, FormatFixed(totalDistance, 2));
  SetText(CloseOvertakeText, std::to_string(totalCombo));
  SetText(OppositeText, FormatFixed(OppositeFinalHighSpeed, 1));
}

void GameManager::ShowResults() {
  // The panel's own animation runs the tally; it is started once per game over.
  FillGameOverTexts();
  if (resultsShown_) return;
  resultsShown_ = true;
  EnableAndPlay(GameOverPanel, "ScorePanelEnableAnim");
}

// ---------------------------------------------------------------------------------------------
// The continue offer

void GameManager::ClickOnWatchVideo() {
  // One answer per offer: a second tap while the panel leaves would show a second advert.
  if (!continueOffered_ || presentstate != PlayerStates::gameOver) return;
  continueOffered_ = false;
  Cue(&SoundMAnager::BtnSoundPlay);
  if (SoundMAnager* sound = SoundMAnager::instance) StartCoroutine(sound->ClockTicTacSound_stop());
  SetAnimatorEnabled(ContinueTImeProgress, false);  // the offer can no longer time out
  Play(ContinuePanle, "PanelDisableAnim");
  StartCoroutine(waitforLoadVideo());
}

engine::Routine GameManager::waitforLoadVideo() {
  co_await engine::WaitForSeconds{kVideoDelay};
  AdController* ads = AdController::instance;
  if (ads && ads->IsRewardedLoaded()) {
    ads->ShowRewardBasedVideo(1);
  } else {
    Log::Info("ride: the continue video is gone; the run ends");
    DeclineContinue();
  }
}

void GameManager::ClickOnNoThanks() {
  if (!continueOffered_ || presentstate != PlayerStates::gameOver) return;
  continueOffered_ = false;
  DeclineContinue();
}

void GameManager::DeclineContinue() {
  Cue(&SoundMAnager::BtnSoundPlay);
  SetAnimatorEnabled(ContinueTImeProgress, false);
  Play(ContinuePanle, "PanelDisableAnim");
  ClickOnCancle(0);
}

void GameManager::ClickOnCancle(int /*obj*/) { CallFromClickOnCancel(); }

void GameManager::CallFromClickOnCancel() {
  if (presentstate != PlayerStates::gameOver) {
    Log::Debug("ride: no run to end in state {}", static_cast<int>(presentstate));
    return;
  }
  continueOffered_ = false;
  BackButtonEvent = nullptr;
  if (SoundMAnager* sound = SoundMAnager::instance) StartCoroutine(sound->ClockTicTacSound_stop());
  FlagForClickNoThanks = false;
  ShowResults();  // over the backdrop the offer left
}

void GameManager::ContinueFromRewarded() {
  if (presentstate != PlayerStates::gameOver) {
    Log::Warn("ride: a continue arrived in state {}; nothing to continue",
              static_cast<int>(presentstate));
    return;
  }
  if (BH) BH->gameObject()->SetActive(true);  // where it crashed
  if (CameraHandler* camera = CameraHandler::instance) {
    glm::vec3 p = camera->transform()->position();
    p.y = camera->CameraFirstPos_y;
    camera->transform()->SetPosition(p);
  }
  Play(ContinuePanleBack, "BackImageFadeDisable");
  // The count goes into the profile with the un-banking, in one transaction: a kill between two
  // commits would keep the run taken out and lose the continue.
  TakeRunOut([] {
    Profile::SetInt(ProfileKeys::ContinuGame,
                    Amounts::Add(Profile::GetInt(ProfileKeys::ContinuGame, 0), 1));
  });
  BackButtonEvent = &GameManager::ClickOnPauseBtn;
  presentstate = PlayerStates::pause;
  SetActive(BrokenGlass, false);
  FlagForClickNoThanks = true;
  continueOffered_ = false;
  resultsShown_ = false;
  OppositeHighSpeed = 0.0f;
  HighSpeed = 0.0f;
  if (BH) BH->BikeSpeed = kContinueSpeed;
  StartCoroutine(WaitForResumeGame(1));
}

void GameManager::ContinueGame() {
  Play(RightSideElement, "RightSideElementEnable");
  Play(LeftSideElement, "LeftSideElementEnable");
  Play(BottomElement, "PlaySceneBottomPanelEnable");
  Play(BoostPanel, "RightSideElementEnable");
}

// ---------------------------------------------------------------------------------------------
// Pause and resume

void GameManager::ClickOnPauseBtn() {
  Cue(&SoundMAnager::BtnSoundPlay);
  if (presentstate == PlayerStates::move) PausePanelEnable();
}

void GameManager::PausePanelEnable() {
  SetProfile_PausedMode();
  if (SoundMAnager* sound = SoundMAnager::instance) {
    StopSource(sound->BIkeAccelarator_sound_First);
    StopSource(sound->BIkeAccelarator_sound_Continue);
  }
  Cue(&SoundMAnager::Bike_Idle_Sound_Stop);
  if (Combo_flag) SetAnimatorEnabled(ComboGreenLine, false);
  BackButtonEvent = &GameManager::ClickOnResumeBtn;
  presentstate = PlayerStates::pause;
  pausePanelOpen_ = true;
  EnableAndPlay(ContinuePanleBack, "BackImageFadeEnable");
  EnableAndPlay(PausePanel, "PopUpEnableAnim");
}

void GameManager::ClickOnResumeBtn() {
  // Only a ride the player paused resumes, once: a second tap while the panel closes, or a
  // stale back key, would start a second countdown.
  if (presentstate != PlayerStates::pause || !pausePanelOpen_) {
    Log::Debug("ride: resume ignored; the ride is not paused");
    return;
  }
  pausePanelOpen_ = false;
  Cue(&SoundMAnager::BtnSoundPlay);
  Cue(&SoundMAnager::Score_Calculation_sound_stop);
  SetProfile_UnPausedMode();
  BackButtonEvent = &GameManager::ClickOnPauseBtn;
  Play(PausePanel, "PopUpDisableAnim");
  Play(ContinuePanleBack, "BackImageFadeDisable");
  StartCoroutine(WaitForResumeGame(0));  // `move` again at its "GO"
  SetAnimatorEnabled(GameOverPanel, false);
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) return;  // only coming back to the foreground matters
  StartCoroutine(checkInternetConnection_For_Ads());
  if (presentstate == PlayerStates::move) PausePanelEnable();
}

engine::Routine GameManager::checkInternetConnection_For_Ads() {
  const std::string url = platform::Settings::Current().connectivityCheckUrl;
  platform::ConnectivityRequestPtr check = platform::ServiceHub::Get().connectivity().Start(url);
  while (!check->finished()) co_await engine::NextFrame{};
  if (!check->ok()) {
    Log::Info("ride: connectivity check failed ({}); no advert requested", check->error());
    co_return;
  }
  AdController* ads = AdController::instance;
  if (ads && !ads->IsRewardedLoaded()) ads->RequstReward();
}

// ---------------------------------------------------------------------------------------------
// Leaving the ride. Home and retry keep what the stop banked.

void GameManager::ClickOnHomeBtn() {
  Cue(&SoundMAnager::BtnSoundPlay);
  Cue(&SoundMAnager::Score_Calculation_sound_stop);
  SetActive(LoadingScreen, true);
  StartCoroutine(LoadALevel(1));
}

void GameManager::ClickOnRetryBtn() {
  Cue(&SoundMAnager::BtnSoundPlay);
  Cue(&SoundMAnager::Score_Calculation_sound_stop);
  SetActive(LoadingScreen, true);
  StartCoroutine(LoadALevel(2));
}

void GameManager::GameRestart() {
  Cue(&SoundMAnager::BtnSoundPlay);
  StartCoroutine(LoadALevel(2));
}

// ---------------------------------------------------------------------------------------------
// The ride's settings panel

void GameManager::ClickOnSettingsBtn() {
  Cue(&SoundMAnager::BtnSoundPlay);
  Cue(&SoundMAnager::Score_Calculation_sound_stop);
  BackButtonEvent = &GameManager::DisableSettingPanel;
  EnableAndPlay(settingPanelBack, "BackImageFadeEnable");
  EnableAndPlay(SettingPanel, "PopUpEnableAnim");
  SetAnimatorEnabled(GameOverPanel, false);
}

void GameManager::DisableSettingPanel() {
  BackButtonEvent = &GameManager::ClickOnResumeBtn;
  Play(settingPanelBack, "BackImageFadeDisable");
  Play(SettingPanel, "PopUpDisableAnim");
}

namespace {

void ShowSwitch(engine::Image* button, const std::vector<engine::SpritePtr>& pictures, bool off) {
  const size_t index = off ? 1 : 0;
  if (button && index < pictures.size()) button->sprite = pictures[index];
}

}  // namespace

void GameManager::ClickOnSoundBtn() {
  if (Profile::GetInt(ProfileKeys::Sound, 0) != 0) {
    Cue(&SoundMAnager::BtnSoundPlay);  // still silent: the setting is read before it changes
    Profile::SetInt(ProfileKeys::Sound, 0);
    ShowSwitch(SoundOnOff_btn, OnOffSprite, false);
    return;
  }
  if (SoundMAnager* sound = SoundMAnager::instance) {
    StopSource(sound->BIkeAccelarator_sound_First);
    StopSource(sound->BIkeAccelarator_sound_Continue);
  }
  Profile::SetInt(ProfileKeys::Sound, 1);
  ShowSwitch(SoundOnOff_btn, OnOffSprite, true);
}

void GameManager::ClickOnMusicBtn() {
  Cue(&SoundMAnager::BtnSoundPlay);
  if (Profile::GetInt(ProfileKeys::Music, 0) != 0) {
    // The ride has no music of its own to start.
    Profile::SetInt(ProfileKeys::Music, 0);
    ShowSwitch(MusicOnOff_btn, OnOffSprite, false);
    return;
  }
  if (SoundMAnager* sound = SoundMAnager::instance) StopSource(sound->ShowRoomBackGround);
  Profile::SetInt(ProfileKeys::Music, 1);
  ShowSwitch(MusicOnOff_btn, OnOffSprite, true);
}

void GameManager::ShowSoundAndMusicButtons() {
  const bool musicOff = Profile::GetInt(ProfileKeys::Music, 0) != 0;
  ShowSwitch(MusicOnOff_btn, OnOffSprite, musicOff);
  // The garage's music does not ride along.
  if (!musicOff)
    if (SoundMAnager* sound = SoundMAnager::instance) StopSource(sound->ShowRoomBackGround);
  ShowSwitch(SoundOnOff_btn, OnOffSprite, Profile::GetInt(ProfileKeys::Sound, 0) != 0);
}

// ---------------------------------------------------------------------------------------------
// Banking

void GameManager::SetProfile_PausedMode() {
  if (GameMode == 3) {
    // A ride without stakes pays nothing, but the results still show the level as it stands.
    level = F_level = StoredLevel();
    l = 0.0f;
    return;
  }
  if (banked_) return;  // already in the profile

  totalDistance = static_cast<float>(RoundHalfEven(totalDistance, 2));
  FinalHighSpeed = static_cast<float>(RoundHalfEven(FinalHighSpeed, 1));
  OppositeFinalHighSpeed = static_cast<float>(RoundHalfEven(OppositeFinalHighSpeed, 1));

  const LevelProgress::CoinLines pay =
      LevelProgress::PayFor(totalDistance, totalCombo, FinalHighSpeed, OppositeFinalHighSpeed,
                            Constant::CitySelection == 3);
  // The lines as the results screen counts them up. The two stretch lines keep their fraction
  // (62.5 for 12.5 s fast), formed from whole tenths, and round to what `pay` counted.
  totalDistance_int = static_cast<float>(pay.distance);
  totalCombo_int = pay.overtakes;
  FinalHighSpeed_int =
      static_cast<float>(static_cast<double>(LevelProgress::ToFixed(FinalHighSpeed, 1)) * 5 / 10);
  oppo_coinn = static_cast<float>(
      static_cast<double>(LevelProgress::ToFixed(OppositeFinalHighSpeed, 1)) * 12 / 10);
  total_sum = pay.total;

  const char* bestKey = BestScoreKey(GameMode);
  if (bestKey) Score = static_cast<float>(RoundHalfEven(Score, 0));

  // Coins, best score and level land together or not at all; what they replaced is kept so that
  // taking the run out again restores it exactly.
  Banking banking;
  const bool landed = Profile::Transaction([&] {
    banking.coinsBefore = Profile::GetInt(ProfileKeys::Coin, 0);
    banking.coinsAfter = Amounts::Add(banking.coinsBefore, total_sum);
    Profile::SetInt(ProfileKeys::Coin, banking.coinsAfter);

    if (bestKey) {
      previous_score = Profile::GetFloat(bestKey, 0.0f);
      if (Score > previous_score) Profile::SetFloat(bestKey, Score);
    }

    banking.levelBefore = level = F_level = StoredLevel();
    l = LevelProgress::Gain(Score, F_level);
    banking.levelAfter = level = F_level + l;
    Profile::SetFloat(ProfileKeys::Level, level);
  });
  if (!landed) {
    Log::Error("ride: the run could not be banked; the profile keeps what it had");
    return;
  }
  banked_ = true;
  banking_ = banking;
  if (banking.coinsAfter - banking.coinsBefore != total_sum)
    Log::Warn("ride: the balance is at its limit; {} of the run's {} coins fit",
              banking.coinsAfter - banking.coinsBefore, total_sum);
  Log::Info(
      "ride: banked {} coins (distance {}, overtakes {}, high speed {}, opposite lane {}), level "
      "{} -> {}",
      total_sum, totalDistance, totalCombo, FinalHighSpeed, OppositeFinalHighSpeed, F_level, level);
}

void GameManager::SetProfile_UnPausedMode() { TakeRunOut(nullptr); }

void GameManager::TakeRunOut(const std::function<void()>& alongside) {
  // A ride without stakes, or a run not in the profile, has nothing to take out.
  if (GameMode == 3 || !banked_) {
    if (alongside && !Profile::Transaction(alongside))
      Log::Error("ride: the profile could not be written");
    return;
  }
  const Banking banking = banking_;
  const bool landed = Profile::Transaction([&] {
    // What the banking wrote is put back to what it replaced. Should something else have changed
    // a value since, only the banking's own difference is taken out, so that change is kept.
    const int coins = Profile::GetInt(ProfileKeys::Coin, 0);
    const int restoredCoins =
        coins == banking.coinsAfter
            ? banking.coinsBefore
            : Amounts::Add(coins,
                           static_cast<std::int64_t>(banking.coinsBefore) - banking.coinsAfter);
    Profile::SetInt(ProfileKeys::Coin, restoredCoins);
    const float stored = StoredLevel();
    const float restoredLevel = stored == banking.levelAfter
                                    ? banking.levelBefore
                                    : stored - (banking.levelAfter - banking.levelBefore);
    Profile::SetFloat(ProfileKeys::Level, restoredLevel);
    if (coins != banking.coinsAfter || stored != banking.levelAfter)
      Log::Warn(
          "ride: the profile changed while the run was banked; took out only the run's share");
    if (alongside) alongside();
  });
  if (!landed) {
    // Still banked: the next stop must not pay the run a second time.
    Log::Error("ride: the run could not be taken out of the profile; it stays banked");
    return;
  }
  banked_ = false;
}

float GameManager::StoredLevel() {
  const float stored = Profile::GetFloat(ProfileKeys::Level, ProfileKeys::LevelDefault);
  if (std::isfinite(stored) && stored >= 0.0f) return stored;
  Log::Warn("ride: profile level {} is not a level; counting from {}", stored,
            ProfileKeys::LevelDefault);
  return ProfileKeys::LevelDefault;
}

// ---------------------------------------------------------------------------------------------

void GameManager::ReflectEndOfRun(engine::Reflector<GameManager>& r) {
  using G = GameManager;
  r.Computed("banked", [](const G& g) -> engine::Value { return g.banked_; })
      .Method("ClickOnWatchVideo", &G::ClickOnWatchVideo)
      .Method("ContinueFromRewarded", &G::ContinueFromRewarded)
      .Method("ClickOnSoundBtn", &G::ClickOnSoundBtn)
      .Method("ClickOnMusicBtn", &G::ClickOnMusicBtn)
      .Method("SetProfile_PausedMode", &G::SetProfile_PausedMode)
      .Method("SetProfile_UnPausedMode", &G::SetProfile_UnPausedMode)
      .Method("OnApplicationPause", &G::OnApplicationPause);
}

}  // namespace game
