#pragma once
// "Is that other app on this device?" The house adverts skip apps the player already has. On a
// phone the answer comes from the system's package list and can fail; the caller then treats the
// app as not installed and logs the reason.
#include <set>
#include <string>
#include <vector>

namespace services {

struct AppQuery {
  bool installed = false;
  std::string failure;  // not empty when the question could not be answered
};

class InstalledApps {
 public:
  virtual ~InstalledApps() = default;
  virtual AppQuery IsInstalled(const std::string& packageName) = 0;
};

// The desktop has no packages of phone apps: only the names it is given count as installed (so a
// tester can walk the "already installed" branch), everything else is not.
class ListedInstalledApps : public InstalledApps {
 public:
  ListedInstalledApps() = default;
  explicit ListedInstalledApps(const std::vector<std::string>& packages)
      : packages_(packages.begin(), packages.end()) {}

  AppQuery IsInstalled(const std::string& packageName) override {
    return AppQuery{!packageName.empty() && packages_.count(packageName) > 0, {}};
  }

 private:
  std::set<std::string> packages_;
};

// For tests: answers from a list, or fails every query with a set message, and remembers what was
// asked.
class FakeInstalledApps : public InstalledApps {
 public:
  std::set<std::string> installed;
  std::string failWith;  // not empty: every query fails with this message
  std::vector<std::string> asked;

  AppQuery IsInstalled(const std::string& packageName) override {
    asked.push_back(packageName);
    if (!failWith.empty()) return AppQuery{false, failWith};
    return AppQuery{installed.count(packageName) > 0, {}};
  }
};

}  // namespace services
