// The game-services panel (sign in, leaderboards, achievements) and the more-games button, both
// behind the garage's connectivity check; and the garage start's part of the services.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/results/PlayGamesHandler.h"
#include "game/shared/ProfileKeys.h"
#include "platform/services/GameServices.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"

namespace game {

namespace Log = engine::Log;

namespace {

constexpr float kMoreGamesDelay = 0.254f;

void SetInteractable(engine::Button* b, bool on) {
  if (b) b->interactable = on;
}

bool SignedIn() {
  return PlayGamesHandler::Instance && PlayGamesHandler::Instance->Authenticated();
}

// The sign-in button is the nearest button above its label.
engine::Button* SignInButton(engine::Text* label) {
  return label ? label->gameObject()->GetComponentInParent<engine::Button>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Game-services panel

void ShowCaseHandler::ClickOn_PlayGames() {
  if (!backBtn_flag) return;
  if (playGames_flag) {
    BackButtonEvent = &ShowCaseHandler::ClickOn_PlayGames;
    const bool signedIn = SignedIn();
    SetInteractable(ShowLeaderBoardBtn, signedIn);
    SetInteractable(ShowAchivementBtn, signedIn);
    SetInteractable(SignInButton(playGames_Sign_inOut_BTntext), !signedIn);
    if (playGames_Sign_inOut_BTntext)
      playGames_Sign_inOut_BTntext->text = signedIn ? "SIGNED" : "SIGN IN";
    playGames_flag = false;
    PlayAnim(PlayGames_Panel, "PlayGamesPanelEnable");
  } else {
    BackButtonEvent = &ShowCaseHandler::ExitScreenEnable;
    playGames_flag = true;
    PlayAnim(PlayGames_Panel, "PlayGamesPanelDisable");
  }
}

void ShowCaseHandler::ClickOn_PlayGames_SignIN() {
  if (!backBtn_flag || SignedIn() || !PlayGamesHandler::Instance) return;
  // Starts a sign-in attempt; its completion sets the label (PlayGamesHandler).
  PlayGamesHandler::Instance->SignOut();
  if (playGames_Sign_inOut_BTntext) playGames_Sign_inOut_BTntext->text = "SIGNED";
  SetInteractable(SignInButton(playGames_Sign_inOut_BTntext), false);
  // The error-level line is the one the game-services panel has always written here; the info
  // line beside it tells a reader of the log that this is no error but attempt N starting.
  Log::Error("Else...");
  Log::Info("game services: sign-in attempt {} started", ++signInAttempts_);
  StartCoroutine(checkInternetConnection(2, nullptr));
}

void ShowCaseHandler::SignInChecked(bool online) {
  if (HUD_panel) HUD_panel->SetActive(false);
  if (online) {
    if (PlayGamesHandler::Instance) PlayGamesHandler::Instance->Authenticate();
    BackButtonEvent = &ShowCaseHandler::ClickOn_PlayGames;
    return;
  }
  BackButtonEvent = &ShowCaseHandler::CloseRewardedVideoPanelToPlayGames;
  OpenMessagePanel("CONNECTION");
  SetMessage("Check your internet connection and try again.\n", "", false);
}

void ShowCaseHandler::ClickOn_LeaderBoard() {
  if (backBtn_flag && SignedIn()) platform::ServiceHub::Get().games().ShowLeaderboardUI();
}

void ShowCaseHandler::ClickOn_Achievement() {
  if (backBtn_flag && SignedIn()) platform::ServiceHub::Get().games().ShowAchievementsUI();
}

// ---------------------------------------------------------------------------------------------
// More games

void ShowCaseHandler::ClickOnMoreBtn(GameObject* obj) {
  engine::Button* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    Log::Warn("garage: more games pressed without its button");
    return;
  }
  // Greyed until the check answers, so a second press cannot stack checks.
  button->interactable = false;
  StartCoroutine(MoreGamesAfterPress(obj));
}

engine::Routine ShowCaseHandler::MoreGamesAfterPress(GameObject* button) {
  co_await engine::WaitForSeconds{kMoreGamesDelay};
  co_await checkInternetConnection(1, button);
}

void ShowCaseHandler::MoreGamesChecked(bool online, GameObject* button) {
  if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) b->interactable = true;
  if (!online) return;
  const std::string& page = platform::Settings::Current().developerPageUrl;
  if (page.empty()) {
    Log::Info("garage: no developer page is configured (developerPageUrl); nothing opens");
    return;
  }
  platform::ServiceHub::Get().urls().OpenURL(page);
}

// ---------------------------------------------------------------------------------------------
// At the garage's start

void ShowCaseHandler::StartServices() {
  if (engine::Profile::GetString(ProfileKeys::HaveAdIcon, ProfileKeys::HaveAdIconDefault) == "1")
    ShowIconAds();
  // The offline advert greets the player once per run of the app, not at every return from a ride.
  const engine::Engine* run = engine::Engine::Current();
  if (offlineAdShownIn_ != run && engine::Profile::GetInt(ProfileKeys::TotalCount, 0) > 0) {
    offlineAdShownIn_ = run;
    ShowOfflineAds();
  }
}

}  // namespace game
