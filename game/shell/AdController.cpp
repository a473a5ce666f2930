#include "game/shell/AdController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Text.h"
#include "game/ride/GameManager.h"
#include "game/shared/Amounts.h"
#include "game/shared/ProfileKeys.h"
#include "game/shared/Survivor.h"
#include "game/shell/GarageLink.h"
#include "platform/services/AdService.h"
#include "platform/services/DeviceId.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/Settings.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// Creation and start

void AdController::Awake() {
  if ((duplicate_ = RemoveIfLaterDuplicate(this, instance))) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AdController::Start() {
  // A copy that lost to the survivor in Awake must not configure the SDK or request an advert of
  // its own.
  if (duplicate_) return;
  const std::string deviceId = platform::DeviceId::Get();
  platform::RequestConfiguration configuration;
  configuration.tagForChildDirectedTreatment = platform::ChildDirectedTreatment::Unspecified;
  configuration.testDeviceIds = {"SIMULATOR", deviceId};
  engine::Log::Info("Id : {}", deviceId);
  platform::AdService& ads = platform::ServiceHub::Get().ads();
  // Set ahead of the first request, so that the test devices already apply to it.
  ads.SetRequestConfiguration(configuration);
  ads.Initialize([] {});
  RequstReward();
}

void AdController::OnDestroy() {
  // A duplicate being destroyed is not `instance`, so the survivor stays registered.
  if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Requests and showing

void AdController::RequstReward() {
  // The listeners and the flag are in place before LoadAd at the end, so an outcome reported
  // during that call still finds its handler, and a failure can clear the flag without it being
  // set again afterwards.
  adUnitId = platform::Settings::Current().adverts.rewardedUnitId;
  rewardedAd = platform::ServiceHub::Get().ads().CreateRewardedAd(adUnitId);
  // The events go to the surviving controller, whichever advert they come from: an advert already
  // on screen still reports after a newer one has replaced it here.
  rewardedAd->OnAdLoaded.AddListener([] {
    if (instance) instance->HandleRewardBasedVideoLoaded();
  });
  rewardedAd->OnAdFailedToLoad.AddListener([](std::string message) {
    if (instance) instance->HandleRewardBasedVideoFailedToLoad(message);
  });
  rewardedAd->OnAdOpening.AddListener([] {
    if (instance) instance->HandleRewardBasedVideoOpened();
  });
  rewardedAd->OnUserEarnedReward.AddListener([](double amount, std::string type) {
    if (instance) instance->HandleRewardBasedVideoRewarded(amount, type);
  });
  rewardedAd->OnAdClosed.AddListener([] {
    if (instance) instance->HandleRewardBasedVideoClosed();
  });
  RequestRewardedFlag = true;
  rewardedAd->LoadAd();
}

void AdController::ShowRewardBasedVideo(int obj) {
  rewadedInt = obj;
  // Show has to come before RequstReward, which puts a new, still unloaded advert into
  // `rewardedAd`.
  if (IsRewardedLoaded())
    rewardedAd->Show();
  else
    engine::Log::Info("Reward based video ad is not ready yet");
  // A fresh advert starts loading at once, even while this one is on screen.
  RequstReward();
}

// Asks the current advert instead of reading RewardedAds_flag, which RequstReward does not reset
// and which can therefore still describe the advert it replaced.
bool AdController::IsRewardedLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }

bool AdController::InRide() { return engine::SceneManager::ActiveSceneName() == kRideSceneName; }

// ---------------------------------------------------------------------------------------------
// Events

void AdController::HandleRewardBasedVideoLoaded() {
  RewardedAds_flag = true;
  engine::Log::Info("HandleRewardBasedVideoLoaded event received");
}

void AdController::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  // Nothing is requested again from here; the next ShowRewardBasedVideo call makes a new request
  // whether or not an advert was ready.
  RequestRewardedFlag = false;
  engine::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: {}", message);
}

void AdController::HandleRewardBasedVideoOpened() {
  RewardedAds_flag = false;
  engine::Log::Info("HandleRewardBasedVideoOpened event received");
}

void AdController::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
  // Whatever the advert says it is worth, the game grants its own reward.
  if (InRide()) {
    if (GameManager* gm = GameManager::instance) {
      gm->ContinueFromRewarded();
    } else {
      engine::Log::Warn(
          "adverts: a reward in the ride with no ride controller; nothing to continue");
    }
    // Tells the close handler that this video was earned, so it does not decline the continue just
    // granted. The garage branch leaves the flag alone, because a close outside the ride does not
    // read it.
    rewaded_flag = false;
  } else {
    // The coins are paid whether or not a garage is present; only the label update depends on it.
    const int coins = PayGarageReward();
    if (GarageLink* garage = GarageLink::current; garage && garage->CoinText)
      garage->CoinText->text = std::to_string(coins);
  }
  engine::Log::Info("HandleRewardBasedVideoRewarded event received for {} {}", amount, type);
}

int AdController::PayGarageReward() {
  int coins = 0;
  // Read and written in one transaction: a reward is either counted whole or not at all, and a
  // balance at the top of the range stays there instead of wrapping round.
  const bool paid = engine::Profile::Transaction([&coins] {
    const int before = engine::Profile::GetInt(ProfileKeys::Coin, 0);
    coins = Amounts::Add(before, kGarageReward);
    engine::Profile::SetInt(ProfileKeys::Coin, coins);
  });
  if (paid) return coins;
  engine::Log::Error("adverts: the {} coins of a watched video could not be stored", kGarageReward);
  return engine::Profile::GetInt(ProfileKeys::Coin, 0);
}

void AdController::HandleRewardBasedVideoClosed() {
  RequstReward();
  if (InRide()) {
    // Closed before its reward: the interrupted run ends as if the continue was declined.
    if (rewaded_flag) {
      if (GameManager* gm = GameManager::instance)
        gm->ClickOnCancle(1);
      else
        engine::Log::Warn("adverts: a video closed in the ride with no ride controller");
    }
    // Ready for the next video: without this, one earned reward would make a later abandoned video
    // look earned too.
    rewaded_flag = true;
  }
  engine::Log::Info("HandleRewardBasedVideoClosed event received");
}

void AdController::Reflect(engine::Reflector<AdController>& r) {
  // The computed entries are worked out when read, so "rewardedAdLoaded" follows the advert's own
  // state, unlike the flag fields below.
  r.Computed("instance", [](const AdController&) { return engine::ObjectOf(instance); })
      .Computed("rewardedAdLoaded",
                [](const AdController& a) { return engine::Value(a.IsRewardedLoaded()); })
      .Field("adUnitId", &AdController::adUnitId)
      .Field("RequestRewardedFlag", &AdController::RequestRewardedFlag)
      .Field("RewardedAds_flag", &AdController::RewardedAds_flag)
      .Field("rewadedInt", &AdController::rewadedInt)
      .Field("rewaded_flag", &AdController::rewaded_flag)
      .Method("RequstReward", &AdController::RequstReward)
      .Method("ShowRewardBasedVideo", &AdController::ShowRewardBasedVideo);
}

}  // namespace game
