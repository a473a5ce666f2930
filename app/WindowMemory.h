#pragma once
// The window opens as the player last left it: its size out of full screen and whether it was
// in full screen, kept in window.json in the data folder.
#include <string>

namespace app {

struct WindowMemory {
  int width = 0, height = 0;  // 0: nothing remembered
  bool fullscreen = false;

  // A missing file remembers nothing; a damaged one is logged and remembers nothing.
  static WindowMemory Load(const std::string& dataDir);
  // Logged, never fatal, when the file cannot be written.
  void Save(const std::string& dataDir) const;
};

}  // namespace app
