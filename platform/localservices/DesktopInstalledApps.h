#pragma once
// The desktop's answer to "is that other app on this device?". A phone answers from its package
// list; here an app counts as installed when the desktop can start it under that name: a desktop
// entry "<name>.desktop" in an applications folder of the XDG data folders, or a program of that
// name on the PATH. A tester walks the "already installed" branch by dropping an empty
// "<name>.desktop" into ~/.local/share/applications.
//
// Package names arrive with house-advert data from outside, so only names that look like package
// names ("com.example.game": letters, digits, '_', '-' and single dots between parts) are looked
// up; anything else is a failed query, never a path.
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/InstalledApps.h"

namespace platform {

// Longest package name looked up.
inline constexpr size_t kMaxPackageNameLength = 255;

// True for a name that can only name a file inside the folder it is looked up in.
bool IsPackageName(std::string_view name, std::string* why = nullptr);

class DesktopInstalledApps : public InstalledApps {
 public:
  // The folders of this desktop: $XDG_DATA_HOME (or ~/.local/share) and $XDG_DATA_DIRS (or
  // /usr/local/share:/usr/share), each with "applications", and the folders of $PATH.
  DesktopInstalledApps();
  DesktopInstalledApps(std::vector<std::string> applicationFolders,
                       std::vector<std::string> programFolders);

  AppQuery IsInstalled(const std::string& packageName) override;

  const std::vector<std::string>& applicationFolders() const { return applicationFolders_; }
  const std::vector<std::string>& programFolders() const { return programFolders_; }

 private:
  std::vector<std::string> applicationFolders_;
  std::vector<std::string> programFolders_;
};

}  // namespace platform
