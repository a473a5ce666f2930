#pragma once
// "Is that other app on this device?" The house adverts skip apps the player already has. On a
// phone the answer comes from the system's package list and can fail; the caller then treats the
// app as not installed and logs the reason.
#include <string>

namespace platform {

struct AppQuery {
  bool installed = false;
  std::string failure;  // not empty when the question could not be answered
};

class InstalledApps {
 public:
  virtual ~InstalledApps() = default;
  virtual AppQuery IsInstalled(const std::string& packageName) = 0;
};

}  // namespace platform
