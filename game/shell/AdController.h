#pragma once
// The owner of the advertising SDK, alive for the whole app run. Its one job is the rewarded
// video: it keeps one rewarded advert requested ahead of need, shows it on request and hands the
// reward to whoever asked, decided by the scene that is up when the event arrives: in the ride
// (scene "PlayScene") the reward is a continue, anywhere else 500 coins.
//
// The advert-unit identifier comes from the settings (adverts.rewardedUnitId) at every request.
// At start it registers this device as a test device under its per-installation id.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace platform {
class RewardedAd;
}

namespace game {

class AdController : public engine::Behaviour {
  LS_BEHAVIOUR(AdController)

 public:
  static void Reflect(engine::Reflector<AdController>& r);

  static inline AdController* instance = nullptr;
  static constexpr int kGarageReward = 500;
  static constexpr const char* kRideSceneName = "PlayScene";

  std::shared_ptr<platform::RewardedAd> rewardedAd;  // the most recent request
  std::string adUnitId;
  bool RequestRewardedFlag = false;  // a request is out; false again when a load fails
  bool RewardedAds_flag = false;     // an advert finished loading; false when one opens
  int rewadedInt = 0;                // who asked last: 0 garage, 1 ride (nothing reads it)
  bool rewaded_flag = true;          // ride: no reward yet for the video on screen

  // A second controller brought by a later scene removes itself at once.
  void Awake() override;
  // Registers the test devices, starts the SDK and requests the first advert.
  void Start() override;
  void OnDestroy() override;

  void RequstReward();
  void ShowRewardBasedVideo(int obj);
  // The advert last requested has loaded.
  bool IsRewardedLoaded() const;

  // ---- The advert's events ----
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
  void HandleRewardBasedVideoClosed();

 private:
  static bool InRide();
  // Adds the garage's reward to the stored coins; the balance as stored afterwards.
  static int PayGarageReward();
  bool duplicate_ = false;
};

}  // namespace game
