// The coin store and its free coins paid by a rewarded video, the connectivity check that free
// coins, sign-in and more games share (with its waiting overlay and message panel), and the hook
// that runs when the app comes back to the foreground.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shell/AdController.h"
#include "platform/services/ConnectivityCheck.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/Settings.h"

namespace game {

namespace Log = engine::Log;

namespace {

constexpr const char* kNoNetwork = "Check your internet connection and try again.\n";
constexpr const char* kWatchForCoins = "Watch full video to get 500 coin.\n";
constexpr const char* kNoVideo = "No video ads available right now!\n";
constexpr float kWaitStep = 0.5f;        // one dot of "please wait..."
constexpr float kShowVideoDelay = 0.3f;  // the message panel closes first

void SetActive(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Coin store

void ShowCaseHandler::ClickOn_CoinBtn() {
  if (!backBtn_flag) return;
  Sound(&SoundMAnager::BtnSoundPlay);
  if (!playGames_flag) {
    playGames_flag = true;
    PlayAnim(PlayGames_Panel, "PlayGamesPanelDisable");
  }
  OpenStore();
}

void ShowCaseHandler::OpenStore() {
  BackButtonEvent = &ShowCaseHandler::CloseStore;
  PlayAnim(Store_Panel_Back, "BackImageFadeEnable");
  PlayAnim(Store_Panel, "PopUpEnableAnim");
}

void ShowCaseHandler::CloseStore() {
  // The back key goes back to whatever the store was opened over.
  if (BackBtnEvent == "ShowRoomOpen") {
    ArmShowroomBack();
  } else if (BackBtnEvent == "WaySelection" || BackBtnEvent == "WaySelectionFromStart" ||
             BackBtnEvent == "CitySelection") {
    BackButtonEvent = &ShowCaseHandler::CliconBack;
  } else {
    BackButtonEvent = &ShowCaseHandler::ExitScreenEnable;
  }
  PlayAnim(Store_Panel_Back, "BackImageFadeDisable");
  PlayAnim(Store_Panel, "PopUpDisableAnim");
}

void ShowCaseHandler::DisableStorePanel() {
  Sound(&SoundMAnager::BtnSoundPlay);
  CloseStore();
}

// ---------------------------------------------------------------------------------------------
// Free coins

bool ShowCaseHandler::AdvertReady() const {
  // The flag alone can be left over from an older advert that a newer request replaced; only the
  // advert in hand can be shown.
  const AdController* ads = AdController::instance;
  return ads && ads->RewardedAds_flag && ads->IsRewardedLoaded();
}

void ShowCaseHandler::ClickOnGetCoin() {
  Sound(&SoundMAnager::BtnSoundPlay);
  rewardedPanel_Flag = false;
  AdController* ads = AdController::instance;
  if (ads && ads->IsRewardedLoaded()) {
    // The reward handler pays the coins and updates the coin label.
    ads->ShowRewardBasedVideo(0);
    return;
  }
  StartCoroutine(checkInternetConnection(0, nullptr));
}

void ShowCaseHandler::OpenMessagePanel(const std::string& title) {
  if (RewardedVideoAdsPanel_TOP_text) RewardedVideoAdsPanel_TOP_text->text = title;
  PlayAnim(BackRewardedVideoAdsPAnel, "BackImageFadeEnable");
  PlayAnim(RewardedVideoAdsPanel, "PopUpEnableAnim");
}

void ShowCaseHandler::SetStatusLine(const std::string& status) {
  if (!RewardeVideoAvailableText) return;
  engine::Transform* t = RewardeVideoAvailableText->transform();
  if (t->childCount() == 0) return;
  if (auto* line = t->GetChild(0)->gameObject()->GetComponent<engine::Text>()) line->text = status;
}

void ShowCaseHandler::SetMessage(const std::string& text, const std::string& status, bool watch) {
  if (RewardeVideoAvailableText) RewardeVideoAvailableText->text = text;
  SetStatusLine(status);
  if (WatchRewardedAdsBtn)
    WatchRewardedAdsBtn->transform()->localScale = glm::vec3(watch ? 1.0f : 0.0f);
}

void ShowCaseHandler::FreeCoinsChecked(bool online) {
  if (rewardedPanel_Flag) {
    // The player turned the wait down: no panel follows.
    rewardedPanel_Flag = false;
    return;
  }
  BackButtonEvent = &ShowCaseHandler::CloseRewardedVideoPanelToStore;
  SetActive(HUD_panel, false);
  OpenMessagePanel("FREE COIN");
  if (!online) {
    SetMessage(kNoNetwork, "", false);
  } else if (AdvertReady()) {
    SetMessage(kWatchForCoins, "", true);
  } else {
    SetMessage(kNoVideo, "", false);
    // One cycle is enough however often the panel is opened: each would ask for adverts.
    if (!waitingForVideo_) StartCoroutine(WaitForVideo());
  }
}

engine::Routine ShowCaseHandler::WaitForVideo() {
  waitingForVideo_ = true;
  for (;;) {
    if (AdvertReady()) {
      SetMessage(kWatchForCoins, "", true);
      break;
    }
    // A new request replaces the one still loading, so asking while one is out would never let
    // an advert that takes longer than a cycle arrive: ask again only once the last one failed.
    AdController* ads = AdController::instance;
    if (ads && !ads->RequestRewardedFlag) ads->RequstReward();
    SetStatusLine("please wait.");
    co_await engine::WaitForSeconds{kWaitStep};
    SetStatusLine("please wait..");
    co_await engine::WaitForSeconds{kWaitStep};
    SetStatusLine("please wait...");
    co_await engine::WaitForSeconds{kWaitStep};
  }
  waitingForVideo_ = false;
}

void ShowCaseHandler::WatchRewardedAds() {
  Sound(&SoundMAnager::BtnSoundPlay);
  PlayAnim(BackRewardedVideoAdsPAnel, "BackImageFadeDisable");
  PlayAnim(RewardedVideoAdsPanel, "PopUpDisableAnim");
  StartCoroutine(waitforLoadVideo());
}

engine::Routine ShowCaseHandler::waitforLoadVideo() {
  co_await engine::WaitForSeconds{kShowVideoDelay};
  if (AdController* ads = AdController::instance) ads->ShowRewardBasedVideo(0);
}

void ShowCaseHandler::CloseRewardedVideoPanel(int obj) {
  Sound(&SoundMAnager::BtnSoundPlay);
  if (obj == 1)
    BackButtonEvent = &ShowCaseHandler::ClickOn_PlayGames;
  else if (obj == 0)
    BackButtonEvent = &ShowCaseHandler::CloseStore;
  PlayAnim(BackRewardedVideoAdsPAnel, "BackImageFadeDisable");
  PlayAnim(RewardedVideoAdsPanel, "PopUpDisableAnim");
}

void ShowCaseHandler::CloseHudPanel() {
  SetActive(HUD_panel, false);
  BackButtonEvent = &ShowCaseHandler::CloseStore;
  rewardedPanel_Flag = true;
}

// ---------------------------------------------------------------------------------------------
// The shared connectivity check

engine::Routine ShowCaseHandler::checkInternetConnection(int obj, GameObject* GO) {
  const std::string url = platform::Settings::Current().connectivityCheckUrl;
  platform::ConnectivityRequestPtr check = platform::ServiceHub::Get().connectivity().Start(url);
  if (obj == 0 || obj == 2) {
    SetActive(HUD_panel, true);
    BackButtonEvent = &ShowCaseHandler::CloseHudPanel;
  }
  auto answered = [check] { return check->finished(); };
  co_await engine::Until{answered};
  const bool online = check->ok();
  if (!online) Log::Info("garage: connectivity check failed ({})", check->error());
  switch (obj) {
    case 0:
      FreeCoinsChecked(online);
      break;
    case 1:
      MoreGamesChecked(online, GO);
      break;
    case 2:
      SignInChecked(online);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Back in the foreground

void ShowCaseHandler::OnApplicationPause(bool paused) {
  if (paused) return;
  ShowIconAds();
  StartCoroutine(checkInternetConnection_For_Ads());
}

engine::Routine ShowCaseHandler::checkInternetConnection_For_Ads() {
  const std::string url = platform::Settings::Current().connectivityCheckUrl;
  platform::ConnectivityRequestPtr check = platform::ServiceHub::Get().connectivity().Start(url);
  auto answered = [check] { return check->finished(); };
  co_await engine::Until{answered};
  AdController* ads = AdController::instance;
  if (check->ok() && ads && !ads->IsRewardedLoaded() && !ads->RewardedAds_flag) ads->RequstReward();
}

}  // namespace game
