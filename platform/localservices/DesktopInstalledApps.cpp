/*
 * Decides whether an app counts as installed by looking for files, without starting anything. The
 * folder lists are built once, at construction, from the environment or from the caller, so later
 * changes to the environment are not seen. Each query first checks the name, then tries the
 * desktop entries and last the programs, stopping at the first hit.
 */
#include "platform/localservices/DesktopInstalledApps.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace platform {

namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// "a:b::c" into its non-empty absolute parts; the XDG rules ignore relative ones, and an empty
// PATH part (the current folder) is no place to look for an app.
std::vector<std::string> AbsoluteParts(const std::string& list) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= list.size()) {
    // A last part without a colon makes find return npos, which min cuts to the list's length;
    // start then passes the end and the loop stops. "/a:b::/c" gives "/a" and "/c".
    const size_t end = std::min(list.find(':', start), list.size());
    const std::string part = list.substr(start, end - start);
    if (!part.empty() && part.front() == '/') parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::vector<std::string> DesktopApplicationFolders() {
  std::vector<std::string> folders;
  std::string home = Env("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is treated like an unset one. With HOME empty too, no user folder is
  // added.
  if (home.empty() || home.front() != '/') {
    const std::string user = Env("HOME");
    home = user.empty() ? "" : user + "/.local/share";
  }
  if (!home.empty()) folders.push_back(home + "/applications");
  std::string dirs = Env("XDG_DATA_DIRS");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  for (const std::string& d : AbsoluteParts(dirs)) folders.push_back(d + "/applications");
  return folders;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  // The error_code form returns false for a missing or unreadable path instead of throwing.
  return fs::is_regular_file(path, ec);
}

}  // namespace

bool IsPackageName(std::string_view name, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (name.empty()) return refuse("empty name");
  if (name.size() > kMaxPackageNameLength) return refuse("too long");
  // True while the current part has no character yet, which catches a leading dot, a double dot
  // and a final dot alike: in "a..b" the second dot finds it still true. As '/' is refused too,
  // the name cannot lead out of its folder.
  bool partStart = true;
  for (char c : name) {
    if (c == '.') {
      if (partStart) return refuse("empty part between dots");
      partStart = true;
    } else if (IsNameChar(c)) {
      partStart = false;
    } else {
      return refuse("a character package names do not hold");
    }
  }
  if (partStart) return refuse("ends with a dot");
  if (name.front() == '-') return refuse("starts with '-'");
  return true;
}

DesktopInstalledApps::DesktopInstalledApps()
    : DesktopInstalledApps(DesktopApplicationFolders(), AbsoluteParts(Env("PATH"))) {}

DesktopInstalledApps::DesktopInstalledApps(std::vector<std::string> applicationFolders,
                                           std::vector<std::string> programFolders)
    : applicationFolders_(std::move(applicationFolders)),
      programFolders_(std::move(programFolders)) {}

AppQuery DesktopInstalledApps::IsInstalled(const std::string& packageName) {
  std::string why;
  if (!IsPackageName(packageName, &why)) return AppQuery{false, "not a package name (" + why + ")"};
  for (const std::string& folder : applicationFolders_)
    if (IsRegularFile(fs::path(folder) / (packageName + ".desktop"))) return AppQuery{true, {}};
  for (const std::string& folder : programFolders_) {
    const fs::path program = fs::path(folder) / packageName;
    // Folders usually carry the execute bit as well, so access alone would accept one; the regular
    // file test rules that out.
    if (IsRegularFile(program) && ::access(program.c_str(), X_OK) == 0) return AppQuery{true, {}};
  }
  return AppQuery{false, {}};
}

}  // namespace platform
