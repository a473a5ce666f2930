#pragma once
// Reading a whole file the game was pointed at: settings, scenario scripts, designer data, the
// device id, pictures. Anything may sit at such a path (a folder, a FIFO that would block the
// start-up forever, /dev/zero that would eat all memory, a file far too big), so a file is only
// read when it is a regular file within a size bound, and otherwise the caller gets a reason it
// can put in its own log line or error message.
#include <cstddef>
#include <string>

namespace engine {

struct FileRead {
  bool ok = false;
  bool missing = false;  // nothing at the path at all (callers often treat this as "use defaults")
  std::string bytes;     // the whole file when ok
  std::string error;     // why not, when !ok: "no such file", "is a FIFO, not a regular file", ...
};

// Sizes that bound the game's own files; a caller picks the one its file is.
inline constexpr std::size_t kMaxTextFileBytes = 4u << 20;      // settings, designer data, scripts
inline constexpr std::size_t kMaxPictureFileBytes = 32u << 20;  // pictures

// The whole content of `path` if it is a regular file (a symbolic link to one is followed) of at
// most `maxBytes` bytes. Never blocks on a FIFO or device, and never reads more than maxBytes + 1.
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace engine
