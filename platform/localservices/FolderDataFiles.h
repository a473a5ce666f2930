#pragma once
// The data files of a real folder on disk, with the rules of DataFiles for the names asked for.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/DataFiles.h"

namespace platform {

// A real folder on disk: the one given, or else engine::Application::dataPath as it is at each
// call.
class FolderDataFiles : public DataFiles {
 public:
  // Bigger files are refused rather than read: nothing the game keeps there comes close.
  static constexpr uintmax_t kMaxFileBytes = 32u << 20;

  FolderDataFiles() = default;
  explicit FolderDataFiles(std::string folder) : folder_(std::move(folder)) {}

  bool Exists(const std::string& name) override;
  std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& name) override;

  // The file's path inside the folder, or empty (with a log line) when the name is refused or no
  // folder is known.
  std::string Resolve(const std::string& name) const;

 private:
  std::string Folder() const;

  std::string folder_;
};

}  // namespace platform
