#pragma once
// Files in the app's persistent data folder. Their names are built from data that arrives from
// outside the game, so a name must stay inside the folder: relative ("Icon0", "ads/texture1"),
// without ".." parts, backslashes or NUL bytes, and not reaching out through a symbolic link.
// A name that breaks these rules is refused with a log line and treated as a missing file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True when `name` is a relative path that cannot leave the folder it is resolved in; otherwise
// `why`, when given, says what is wrong.
bool IsDataFileName(std::string_view name, std::string* why = nullptr);

// The most offline advert pictures ("texture0" ...) a delivery may bring. The garage never tries
// more names than this, whatever count the profile holds: each try is a file lookup, and a count
// of two thousand million would keep the garage looking for hours.
inline constexpr int kMaxOfflineAdverts = 100;

class DataFiles {
 public:
  virtual ~DataFiles() = default;
  // A regular file by that name exists. A missing file is no error and logs nothing.
  virtual bool Exists(const std::string& name) = 0;
  // The whole file, or nothing (with a log line) when it is missing, unreadable or too large.
  virtual std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& name) = 0;
};

}  // namespace platform
