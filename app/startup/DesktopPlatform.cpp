#include "app/startup/DesktopPlatform.h"

#include <memory>

#include "engine/core/Log.h"
#include "platform/desktop/DesktopFolders.h"
#include "platform/system/AssetSource.h"
#include "platform/system/FolderAssetSource.h"
#include "platform/system/UserFolders.h"

namespace app {

std::filesystem::path UseDesktopFolders(const std::string& dataDir) {
  platform::UserFolders folders = platform::DesktopFolders();
  if (!dataDir.empty())
    folders.data = dataDir;
  else if (folders.data.empty())
    folders.data = std::filesystem::current_path() / "lanesplit-data";
  platform::UserFolders::Set(folders);
  return folders.data;
}

bool UseDesktopContent(const std::string& option, const std::filesystem::path& development) {
  const platform::ContentFound found =
      platform::FindDesktopContent(platform::DesktopContentSearch(option, development));
  platform::SetAssets(std::make_shared<platform::FolderAssetSource>(found.folder));
  if (!found.found) {
    engine::Log::Warn(
        "content: none found (looked beside the executable at \"{}\"); the game "
        "runs on its built-in values",
        found.folder.string());
    return false;
  }
  engine::Log::Info("content: \"{}\" ({})", found.folder.string(), found.how);
  return true;
}

}  // namespace app
