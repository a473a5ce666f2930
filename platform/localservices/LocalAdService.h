#pragma once
// A rewarded-advert SDK that lives on this machine. An advert loads after
// adverts.loadDelaySeconds of real time, or fails with adverts.failureMessage while
// adverts.loadFails is set (or its unit id is empty). Shown, it covers the screen with the service
// screens' overlay and counts adverts.videoSeconds down; the reward is earned when the count
// reaches zero, and the player closes it with the close control or the back key, at any time
// (closing early forfeits the reward). Events follow the real order: opening, reward, closed.
//
// The Debug* calls let tests and scenario scripts steer it without waiting: answer pending loads
// now, watch the advert on screen to its end, or close it early. Scripts reach them through the
// controls the app's start-up gives the scenario runner (`call AdController DebugLoadNow`).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdService.h"
#include "platform/services/ServiceHub.h"

namespace platform {

class LocalAdService;
class ServiceMailbox;

class LocalRewardedAd : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
 public:
  enum class State { Created, Loading, Loaded, Failed, Showing, Closed };

  LocalRewardedAd(LocalAdService& service, std::string unitId);

  const std::string& adUnitId() const override { return unitId_; }
  void LoadAd() override;
  bool IsLoaded() const override { return state_ == State::Loaded; }
  void Show() override;

  State state() const { return state_; }

 private:
  friend class LocalAdService;
  // Answers the load request `ticket` (stale answers are ignored).
  void FinishLoad(int ticket, bool ok);

  LocalAdService& service_;
  std::string unitId_;
  State state_ = State::Created;
  int ticket_ = 0;
};

class LocalAdService : public AdService, public FrameTickedService {
 public:
  explicit LocalAdService(std::shared_ptr<ServiceMailbox> mailbox);

  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void Initialize(std::function<void()> done) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

  const RequestConfiguration& requestConfiguration() const { return configuration_; }
  bool initialized() const { return initialized_; }
  // The advert on screen, or null.
  LocalRewardedAd* shownAd() const { return shown_.get(); }
  float secondsLeft() const { return secondsLeft_; }

  // Counts the advert on screen down; the hub calls it at the start of every frame.
  void Tick(float realSeconds) override;
  // The player closes the advert on screen (reward or not).
  void CloseShownAd();

  // ---- Steering for tests and scripts ----
  // Every advert still loading answers now (in the next frame): loaded, or failed.
  void DebugAnswerLoads(bool ok);
  // While set, overrides adverts.loadFails for loads answered from now on.
  void DebugSetLoadFails(std::optional<bool> fails) { failOverride_ = fails; }
  // The advert on screen runs to its end (reward), then is closed.
  void DebugWatchToEnd();
  // The advert on screen is closed before its end (no reward).
  void DebugCloseEarly() { CloseShownAd(); }

 private:
  friend class LocalRewardedAd;
  bool LoadShouldFail(const LocalRewardedAd& ad) const;
  void BeginShow(const std::shared_ptr<LocalRewardedAd>& ad);
  void Finish();
  void Post(std::function<void()> fn, float delay = 0.0f);

  std::shared_ptr<ServiceMailbox> mailbox_;
  RequestConfiguration configuration_;
  bool initialized_ = false;
  std::vector<std::weak_ptr<LocalRewardedAd>> ads_;
  // The advert on screen is kept here: the game may drop its own handle while it shows.
  std::shared_ptr<LocalRewardedAd> shown_;
  float secondsLeft_ = 0.0f;
  float total_ = 0.0f;
  bool rewarded_ = false;
  std::optional<bool> failOverride_;
};

}  // namespace platform
