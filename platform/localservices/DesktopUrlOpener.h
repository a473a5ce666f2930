#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace platform {

// The desktop: the address goes to the desktop's opener (xdg-open) as a single argument of a new
// process, never through a shell.
class DesktopUrlOpener : public UrlOpener {
 public:
  // Starts a program from its argument list; true when it started. Tests pass one that records.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  DesktopUrlOpener();  // launches with SpawnDetached
  explicit DesktopUrlOpener(Launcher launcher);

  bool OpenURL(const std::string& url) override;

  // Starts argv[0] (looked up in PATH) with the given arguments and standard input from /dev/null,
  // without waiting for it; a background thread collects its exit so no zombie is left.
  static bool SpawnDetached(const std::vector<std::string>& argv);

 private:
  Launcher launcher_;
};

}  // namespace platform
