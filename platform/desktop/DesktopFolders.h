#pragma once
// The desktop's answers to the platform's questions about where things are: the freedesktop
// folders of this user, the running executable, the content the game ships.
#include <filesystem>
#include <string>

#include "platform/system/UserFolders.h"

namespace platform {

// $XDG_DATA_HOME, $XDG_CACHE_HOME and $XDG_CONFIG_HOME (each "/lanesplit"), else ~/.local/share,
// ~/.cache and ~/.config; relative XDG folders are ignored, as the XDG rules ask. A folder that
// cannot be told (no HOME) is empty.
UserFolders DesktopFolders();

// The running executable's path (empty when the system will not say).
std::filesystem::path ExecutablePath();

// Where the desktop's content is looked for, in this order.
struct ContentSearch {
  std::string option;                 // --content DIR
  std::string environment;            // $LANESPLIT_CONTENT_DIR (tests and outside checks use it)
  std::filesystem::path executable;   // an installed game's content is ../share/lanesplit beside it
  std::filesystem::path development;  // a development build's source tree content/ (else empty)
};

struct ContentFound {
  std::filesystem::path folder;
  std::string how;     // which rule chose it, for the log
  bool found = false;  // false: none of the places has content; folder is the installed place
};

// The named folders (option, then environment) are taken as they are, even when they hold
// nothing: a bad name must show as such in the log, never quietly read other content. The
// others are taken only when they hold designer data.
ContentFound FindDesktopContent(const ContentSearch& search);

// The search as the desktop game makes it: the given option, the environment, this executable
// and the development folder the build names (none in an installed build).
ContentSearch DesktopContentSearch(const std::string& option, std::filesystem::path development);

}  // namespace platform
