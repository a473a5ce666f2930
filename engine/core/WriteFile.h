#pragma once
// Writing a whole small file the game keeps beside the profile (the window's size, a recording):
// to a fresh temporary regular file in the same folder, synced, then renamed over the name. So
// whatever sat at the name before (a FIFO that would keep the writer waiting forever, a device, a
// link) is replaced rather than opened, and a crash leaves the old file or the new one, never half
// of one.
#include <string>

namespace engine {

// True when `path` now holds `bytes`; otherwise `problem` says why and nothing at `path` changed.
bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string& problem);

}  // namespace engine
