#pragma once
// What the desktop game installs for the platform before anything loads: this user's folders and
// the content found by the desktop's search (platform/desktop/DesktopFolders.h). The app and the
// tests start the same way, so a test reads content as the game does.
#include <filesystem>
#include <string>

namespace app {

// The desktop's folders, with `dataDir` (when not empty) for the data folder; when the desktop
// cannot tell a data folder either, "lanesplit-data" in the working folder. Returns the data
// folder used.
std::filesystem::path UseDesktopFolders(const std::string& dataDir);

// Installs the content found by the desktop's search (--content's `option`, then
// $LANESPLIT_CONTENT_DIR, the installed folder beside the executable, then `development`, the
// source tree's content in a development build) as the asset source, and logs which it is.
// False (with a warning) when none of them holds content: the game then runs on its built-in
// values and draws no text.
bool UseDesktopContent(const std::string& option, const std::filesystem::path& development);

}  // namespace app
