#pragma once
// The advertising SDK as the game sees it: a request configuration, initialisation, and rewarded
// adverts that are created for an advert unit, loaded, shown once, and report what happens through
// their events. Events arrive later on the main thread (from the frame loop), never inside the call
// that caused them, and for one advert always in this order: loaded or failed to load; then, once
// shown, opening, the reward (only when watched to the end), closed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Event.h"

namespace platform {

enum class ChildDirectedTreatment { Unspecified, Yes, No };

struct RequestConfiguration {
  ChildDirectedTreatment tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
  std::vector<std::string> testDeviceIds;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;

  engine::Event<> OnAdLoaded;
  engine::Event<std::string> OnAdFailedToLoad;  // the failure text
  engine::Event<> OnAdOpening;
  engine::Event<double, std::string> OnUserEarnedReward;  // amount, type
  engine::Event<> OnAdClosed;

  virtual const std::string& adUnitId() const = 0;
  // Starts loading with a default request.
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
  // Shows a loaded advert full screen; an advert shows at most once.
  virtual void Show() = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  virtual void Initialize(std::function<void()> done) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace platform
