/*
 * Turns data file names into paths inside one folder and reads them from disk. Exists and
 * ReadAllBytes both go through Resolve, which checks the name, then the folder, then where
 * symbolic links lead, and returns an empty string for a refusal. Nothing is kept between calls.
 */
#include "platform/localservices/FolderDataFiles.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/core/Time.h"

namespace fs = std::filesystem;

namespace platform {

std::string FolderDataFiles::Folder() const {
  if (!folder_.empty()) return folder_;
  const std::string* dataPath = engine::Application::dataPath;
  return dataPath ? *dataPath : std::string();
}

std::string FolderDataFiles::Resolve(const std::string& name) const {
  std::string why;
  if (!IsDataFileName(name, &why)) {
    engine::Log::Warn("data files: refused {:?}: {}", name, why);
    return {};
  }
  const std::string folder = Folder();
  if (folder.empty()) {
    engine::Log::Warn("data files: no data folder, so no {:?}", name);
    return {};
  }
  const fs::path path = fs::path(folder) / name;
  // The names themselves cannot climb out; a symbolic link inside the folder still could.
  std::error_code ec;
  fs::path root = fs::weakly_canonical(folder, ec);
  // A trailing slash leaves an empty last component that matches nothing in the real path, so
  // "/g/data/" is cut to "/g/data".
  if (root.filename().empty()) root = root.parent_path();  // "data/" names the same folder
  const fs::path real = ec ? fs::path() : fs::weakly_canonical(path, ec);
  if (ec) return path.string();  // nothing there to follow: the file will simply be missing
  // Compares whole components, not characters: with root /g/data, /g/data/a.txt passes, while
  // /g/data2/a.txt differs at "data2" and is refused.
  const auto mismatch = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (mismatch.first != root.end()) {
    engine::Log::Warn("data files: refused {:?}: it leads out of the data folder", name);
    return {};
  }
  return path.string();
}

bool FolderDataFiles::Exists(const std::string& name) {
  const std::string path = Resolve(name);
  std::error_code ec;
  // The error_code overload makes a failed lookup count as false instead of throwing.
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<std::vector<uint8_t>> FolderDataFiles::ReadAllBytes(const std::string& name) {
  const std::string path = Resolve(name);
  if (path.empty()) return std::nullopt;
  const engine::FileRead file = engine::ReadRegularFile(path, kMaxFileBytes);
  if (file.missing) {
    engine::Log::Warn("data files: no file {:?}", name);
    return std::nullopt;
  }
  if (!file.ok) {
    engine::Log::Warn("data files: {:?} is no file to read: {}", name, file.error);
    return std::nullopt;
  }
  return std::vector<uint8_t>(file.bytes.begin(), file.bytes.end());
}

}  // namespace platform
