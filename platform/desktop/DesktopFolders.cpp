#include "platform/desktop/DesktopFolders.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// $<xdg>/lanesplit when it is absolute, else ~/<fallback>/lanesplit, else empty.
fs::path XdgFolder(const char* xdg, const char* fallback) {
  const std::string value = Env(xdg);
  if (!value.empty() && value.front() == '/') return fs::path(value) / "lanesplit";
  const std::string home = Env("HOME");
  if (!home.empty() && home.front() == '/') return fs::path(home) / fallback / "lanesplit";
  return {};
}

bool HoldsContent(const fs::path& folder) {
  std::error_code ec;
  return !folder.empty() && fs::is_directory(folder / "data", ec);
}

}  // namespace

UserFolders DesktopFolders() {
  return {XdgFolder("XDG_DATA_HOME", ".local/share"), XdgFolder("XDG_CACHE_HOME", ".cache"),
          XdgFolder("XDG_CONFIG_HOME", ".config")};
}

fs::path ExecutablePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

ContentFound FindDesktopContent(const ContentSearch& s) {
  if (!s.option.empty()) return {s.option, "--content", true};
  if (!s.environment.empty()) return {s.environment, "LANESPLIT_CONTENT_DIR", true};
  const fs::path installed = s.executable.empty()
                                 ? fs::path()
                                 : s.executable.parent_path().parent_path() / "share" / "lanesplit";
  if (HoldsContent(installed)) return {installed, "beside the executable", true};
  if (HoldsContent(s.development)) return {s.development, "the source tree", true};
  return {installed, "nowhere", false};
}

ContentSearch DesktopContentSearch(const std::string& option, fs::path development) {
  return {option, Env("LANESPLIT_CONTENT_DIR"), ExecutablePath(), std::move(development)};
}

}  // namespace platform
