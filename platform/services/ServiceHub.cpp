/*
 * Owns one implementation of each outside service and lends it out by reference, stopping the
 * program when that slot is empty. Services are installed first; each frame then handles the modal
 * screens, ticks the services that want real time and delivers posted answers, in that order. The
 * mailbox is shared with workers, so it can outlive the hub.
 */
#include "platform/services/ServiceHub.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "platform/services/AdService.h"
#include "platform/services/ConnectivityCheck.h"
#include "platform/services/DataFiles.h"
#include "platform/services/GameServices.h"
#include "platform/services/InstalledApps.h"
#include "platform/services/ServiceOverlay.h"
#include "platform/services/UrlOpener.h"

namespace platform {

namespace {

[[noreturn]] void Missing(const char* what) {
  engine::Log::Error("services: {}; the app and every test fixture install them at start-up", what);
  std::abort();
}

// The hub keeps ownership, so the reference lasts only until that service is replaced.
template <class T>
T& Installed(const std::unique_ptr<T>& service, const char* what) {
  if (!service) Missing(what);
  return *service;
}

}  // namespace

ServiceHub::ServiceHub() : mailbox_(std::make_shared<ServiceMailbox>()) {}

// Runs before the members are destroyed, so queued calls are dropped while the services still
// exist. A worker may hold the mailbox longer, but what it posts after this is discarded.
ServiceHub::~ServiceHub() { mailbox_->Close(); }

ServiceHub& ServiceHub::Create(engine::Engine& engine) { return engine.System<ServiceHub>(); }

ServiceHub* ServiceHub::Find() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->FindSystem<ServiceHub>() : nullptr;
}

ServiceHub& ServiceHub::Get() {
  if (ServiceHub* hub = Find()) return *hub;
  Missing(engine::Engine::Current() ? "the engine has no service hub" : "no engine is running");
}

AdService& ServiceHub::ads() { return Installed(ads_, "no advert service is installed"); }
GameServices& ServiceHub::games() { return Installed(games_, "no game services are installed"); }
ConnectivityCheck& ServiceHub::connectivity() {
  return Installed(connectivity_, "no connectivity check is installed");
}
UrlOpener& ServiceHub::urls() { return Installed(urls_, "no URL opener is installed"); }
InstalledApps& ServiceHub::installedApps() {
  return Installed(installedApps_, "no installed-apps query is installed");
}
DataFiles& ServiceHub::dataFiles() { return Installed(dataFiles_, "no data files are installed"); }

void ServiceHub::Install(std::unique_ptr<AdService> ads) {
  if (!ads) return;
  // The assignment destroys the old service while ticked_ may still point to it, so NoteTicked has
  // to follow at once.
  ads_ = std::move(ads);
  NoteTicked();
}
void ServiceHub::Install(std::unique_ptr<GameServices> games) {
  if (!games) return;
  games_ = std::move(games);
  NoteTicked();
}
void ServiceHub::Install(std::unique_ptr<ConnectivityCheck> check) {
  if (!check) return;
  connectivity_ = std::move(check);
  NoteTicked();
}
void ServiceHub::Install(std::unique_ptr<UrlOpener> opener) {
  if (!opener) return;
  urls_ = std::move(opener);
  NoteTicked();
}
void ServiceHub::Install(std::unique_ptr<InstalledApps> apps) {
  if (!apps) return;
  installedApps_ = std::move(apps);
  NoteTicked();
}
void ServiceHub::Install(std::unique_ptr<DataFiles> files) {
  if (!files) return;
  dataFiles_ = std::move(files);
  NoteTicked();
}

// Asked again at each install, so a replaced service is never ticked after it is gone.
void ServiceHub::NoteTicked() {
  ticked_.clear();
  auto note = [this](auto* service) {
    // The cast gives null for an empty slot as well as for a service that needs no ticking, so
    // both are skipped.
    if (auto* t = dynamic_cast<FrameTickedService*>(service)) ticked_.push_back(t);
  };
  note(ads_.get());
  note(games_.get());
  note(connectivity_.get());
  note(urls_.get());
  note(installedApps_.get());
  note(dataFiles_.get());
}

void ServiceHub::BeginFrame() {
  mailbox_->BeginFrame();
  KeepScreensModal();
  // A Tick must not call Install, which rebuilds ticked_ during this loop. What it sends through
  // Post carries the current frame's number, so the delivery below leaves it for a later frame.
  for (FrameTickedService* t : ticked_) t->Tick(engine::Time::unscaledDeltaTime);
  mailbox_->Deliver();
}

void ServiceHub::KeepScreensModal() {
  const bool open = overlay_ && overlay_->AnyOpen();
  if (open && engine::Input::GetBackKeyDown()) overlay_->Back();
  // Also the frame a screen was closed in by a click: that click was meant for the screen.
  if (open || screenWasOpen_) engine::Input::NewFrame();
  // Asked again because Back may have closed the last screen.
  screenWasOpen_ = overlay_ && overlay_->AnyOpen();
}

}  // namespace platform
