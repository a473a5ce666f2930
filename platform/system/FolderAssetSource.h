#pragma once
// Content read from a folder on disk: the desktop's installed content, the source tree's, a
// test's own.
#include <filesystem>

#include "platform/system/AssetSource.h"

namespace platform {

class FolderAssetSource : public AssetSource {
 public:
  explicit FolderAssetSource(std::filesystem::path folder) : folder_(std::move(folder)) {}

  engine::FileRead Read(const std::string& path, std::size_t maxBytes) const override;
  std::vector<std::string> List(const std::string& folder) const override;
  std::string Describe(const std::string& path) const override;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace platform
