#pragma once
// Where the game finds its outside services: rewarded adverts, game services, the connectivity
// check, opening addresses, asking about other installed apps and reading the data folder's files.
// One hub per engine, made explicitly at start-up by whoever owns the engine (the app, a test
// fixture) before frames run, with the implementations it chooses installed into it. The game
// sees only the interfaces; nothing is made behind its back, and asking a hub that was never made
// is a wiring fault that stops the program with a log line saying so.
//
// The hub's BeginFrame runs early in every frame: it keeps the service screens modal, lets
// services that count real time do so, then hands over what the mailbox holds.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/services/ServiceMailbox.h"

namespace platform {

class AdService;
class ConnectivityCheck;
class DataFiles;
class GameServices;
class InstalledApps;
class ServiceOverlay;
class UrlOpener;

// A service that needs the frame's real time (a local advert counting its video down) is given it
// at the start of every frame, before answers are handed over.
class FrameTickedService {
 public:
  virtual ~FrameTickedService() = default;
  virtual void Tick(float realSeconds) = 0;
};

class ServiceHub : public engine::SystemBase {
 public:
  engine::SystemOrder order() const override { return engine::SystemOrder::Services; }
  ServiceHub();
  ~ServiceHub() override;

  // Makes `engine`'s hub, with no service installed yet; a second call returns the same hub.
  static ServiceHub& Create(engine::Engine& engine);
  // The current engine's hub. Without one the program stops: the game cannot run without it.
  static ServiceHub& Get();
  // The current engine's hub, or null.
  static ServiceHub* Find();

  // Each stops the program with a log line when nothing was installed for it.
  AdService& ads();
  GameServices& games();
  ConnectivityCheck& connectivity();
  UrlOpener& urls();
  InstalledApps& installedApps();
  DataFiles& dataFiles();

  // Replaces one service; a null pointer keeps the one in place. Install before anything is asked
  // of the service replaced: answers still on their way to it are dropped or reach a service that
  // is gone.
  void Install(std::unique_ptr<AdService> ads);
  void Install(std::unique_ptr<GameServices> games);
  void Install(std::unique_ptr<ConnectivityCheck> check);
  void Install(std::unique_ptr<UrlOpener> opener);
  void Install(std::unique_ptr<InstalledApps> apps);
  void Install(std::unique_ptr<DataFiles> files);

  // What every service posts its answers to (workers keep it while they run).
  const std::shared_ptr<ServiceMailbox>& mailbox() const { return mailbox_; }
  void Post(std::function<void()> fn, float delaySeconds = 0.0f) {
    mailbox_->Post(std::move(fn), delaySeconds);
  }
  size_t PendingCount() const { return mailbox_->PendingCount(); }

  // The screens kept modal; null when there are none. Their owner clears it before it goes.
  void SetOverlay(ServiceOverlay* overlay) { overlay_ = overlay; }
  ServiceOverlay* overlay() const { return overlay_; }

  void BeginFrame() override;

 private:
  void KeepScreensModal();
  void NoteTicked();

  std::shared_ptr<ServiceMailbox> mailbox_;
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<GameServices> games_;
  std::unique_ptr<ConnectivityCheck> connectivity_;
  std::unique_ptr<UrlOpener> urls_;
  std::unique_ptr<InstalledApps> installedApps_;
  std::unique_ptr<DataFiles> dataFiles_;
  std::vector<FrameTickedService*> ticked_;
  ServiceOverlay* overlay_ = nullptr;
  bool screenWasOpen_ = false;
};

}  // namespace platform
