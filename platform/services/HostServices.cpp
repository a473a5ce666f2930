#include "platform/services/HostServices.h"

#include "engine/core/Log.h"
#include "platform/services/CurlConnectivityCheck.h"
#include "platform/services/DataFiles.h"
#include "platform/services/DesktopInstalledApps.h"
#include "platform/services/InstalledApps.h"
#include "platform/services/UrlOpener.h"

namespace services {

HostServices::HostServices() = default;
HostServices::~HostServices() = default;

HostServices& HostServices::Get() {
  if (engine::Engine* e = engine::Engine::Current()) return e->System<HostServices>();
  // Without an engine no frame runs, so connectivity answers made here are never handed over.
  static HostServices* orphan = [] {
    engine::Log::Error("host services: used without a running engine; connectivity never answers");
    return new HostServices();
  }();
  return *orphan;
}

// The desktop defaults are made when first needed: most runs never check the network, and the
// network library's start-up is not free.
ConnectivityCheck& HostServices::connectivity() {
  if (!connectivity_) connectivity_ = std::make_unique<CurlConnectivityCheck>();
  return *connectivity_;
}

UrlOpener& HostServices::urls() {
  if (!urls_) urls_ = std::make_unique<DesktopUrlOpener>();
  return *urls_;
}

InstalledApps& HostServices::installedApps() {
  if (!installedApps_) installedApps_ = std::make_unique<DesktopInstalledApps>();
  return *installedApps_;
}

DataFiles& HostServices::dataFiles() {
  if (!dataFiles_) dataFiles_ = std::make_unique<FolderDataFiles>();
  return *dataFiles_;
}

void HostServices::Install(std::unique_ptr<ConnectivityCheck> check) {
  if (check) connectivity_ = std::move(check);
}
void HostServices::Install(std::unique_ptr<UrlOpener> opener) {
  if (opener) urls_ = std::move(opener);
}
void HostServices::Install(std::unique_ptr<InstalledApps> apps) {
  if (apps) installedApps_ = std::move(apps);
}
void HostServices::Install(std::unique_ptr<DataFiles> files) {
  if (files) dataFiles_ = std::move(files);
}

void HostServices::BeginFrame() {
  if (connectivity_) connectivity_->Deliver();
}

}  // namespace services
