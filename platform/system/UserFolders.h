#pragma once
// The folders this player's files go in, as the platform names them: a desktop follows its
// freedesktop folders, a phone gives the app its own storage. The game never works them out
// itself (no environment, no home folder): whoever starts it asks the platform and installs the
// answer here before anything is stored.
#include <filesystem>

namespace platform {

struct UserFolders {
  std::filesystem::path data;      // the profile, the log, screenshots, delivered adverts
  std::filesystem::path cache;     // what can be made again (rendered sounds): safe to delete
  std::filesystem::path settings;  // the build's configuration (settings.json)

  // Installs the folders of this run; an empty one means the platform could not tell, and what
  // would live there is not kept.
  static void Set(const UserFolders& folders);
  // The installed folders; all empty until Set.
  static UserFolders Current();
};

}  // namespace platform
