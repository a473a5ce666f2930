#include "platform/system/FolderAssetSource.h"

#include <algorithm>
#include <system_error>

namespace platform {

engine::FileRead FolderAssetSource::Read(const std::string& path, std::size_t maxBytes) const {
  if (!IsAssetPath(path)) {
    engine::FileRead refused;
    refused.error = "not a content path";
    return refused;
  }
  return engine::ReadRegularFile((folder_ / path).string(), maxBytes);
}

std::vector<std::string> FolderAssetSource::List(const std::string& folder) const {
  std::vector<std::string> names;
  if (!IsAssetPath(folder)) return names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / folder, ec))
    if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string FolderAssetSource::Describe(const std::string& path) const {
  return (folder_ / path).string();
}

}  // namespace platform
