#pragma once
// Where the game finds its outside services, and the frame hook that makes them behave like the
// real thing: answers are queued and handed over at the start of a later frame, on the main thread,
// never inside the call that asked. Local stand-ins (LocalGameServices, LocalAdService) are in
// place unless another implementation is installed.
//
// It also keeps the service screens modal: while the advert overlay or a list screen is up, the
// back key closes that screen, and the game below sees none of the frame's presses, releases or
// back key (a phone would have put another activity in front of the game).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace platform {

class AdService;
class GameServices;
class LocalAdService;
class LocalGameServices;

class Services : public engine::SystemBase {
 public:
  engine::SystemOrder order() const override { return engine::SystemOrder::Services; }
  Services();
  ~Services() override;

  // The current engine's services, made on first use. Make them before frames run (the scene
  // builders do): the engine must not gain a subsystem while it walks its subsystems.
  static Services& Get();
  static GameServices& Games() { return Get().games(); }
  static AdService& Ads() { return Get().ads(); }

  GameServices& games() { return *games_; }
  AdService& ads() { return *ads_; }
  // The local stand-ins, or null when another implementation was installed.
  LocalGameServices* localGames() { return localGames_; }
  LocalAdService* localAds() { return localAds_; }

  // Before anything is asked of the service it replaces: answers still queued for the old one
  // would reach a service that is gone.
  void Install(std::unique_ptr<GameServices> games);
  void Install(std::unique_ptr<AdService> ads);

  // Runs `fn` at the start of the first frame at least `delaySeconds` of real time from now (and
  // never in the frame that is running). Calls due together run in the order they were posted.
  void Post(std::function<void()> fn, float delaySeconds = 0.0f);
  size_t PendingCount() const { return queue_.size(); }

  void BeginFrame() override;

 private:
  struct Pending {
    double due;
    uint64_t frame;  // frames begun when it was posted: it waits at least for the next one
    uint64_t order;
    std::function<void()> fn;
  };
  void KeepScreensModal();
  void Deliver();

  std::unique_ptr<GameServices> games_;
  std::unique_ptr<AdService> ads_;
  LocalGameServices* localGames_ = nullptr;
  LocalAdService* localAds_ = nullptr;
  std::vector<Pending> queue_;
  uint64_t nextOrder_ = 0;
  uint64_t framesBegun_ = 0;
  bool screenWasOpen_ = false;
};

}  // namespace platform
