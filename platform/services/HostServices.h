#pragma once
// The small services of the device the game runs on: the connectivity check, opening addresses,
// asking about other installed apps and reading the data folder's files. One set per engine,
// made on first use with the desktop's implementations; tests and other drivers install their
// own. Connectivity answers are handed over here, at the start of each frame, on the main thread.
//
// Make it before frames run (the app and drivers call Get() at start-up): the engine must not
// gain a subsystem while it is walking its subsystems.
#include <memory>

#include "engine/core/Engine.h"

namespace services {

class ConnectivityCheck;
class DataFiles;
class InstalledApps;
class UrlOpener;

class HostServices : public engine::SystemBase {
 public:
  engine::SystemOrder order() const override { return engine::SystemOrder::Services; }
  HostServices();
  ~HostServices() override;

  // The current engine's set.
  static HostServices& Get();

  ConnectivityCheck& connectivity();
  UrlOpener& urls();
  InstalledApps& installedApps();
  DataFiles& dataFiles();

  // Replaces one service; a null pointer keeps the one in place. Requests of a replaced
  // connectivity check are never answered.
  void Install(std::unique_ptr<ConnectivityCheck> check);
  void Install(std::unique_ptr<UrlOpener> opener);
  void Install(std::unique_ptr<InstalledApps> apps);
  void Install(std::unique_ptr<DataFiles> files);

  void BeginFrame() override;

 private:
  std::unique_ptr<ConnectivityCheck> connectivity_;
  std::unique_ptr<UrlOpener> urls_;
  std::unique_ptr<InstalledApps> installedApps_;
  std::unique_ptr<DataFiles> dataFiles_;
};

}  // namespace services
