/*
 * Judges a file name by its text alone, touching no disk, and stops at the first broken rule.
 */
#include "platform/services/DataFiles.h"

#include <algorithm>

namespace platform {

bool IsDataFileName(std::string_view name, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (name.empty()) return refuse("empty name");
  if (name.find('\0') != std::string_view::npos) return refuse("NUL byte in the name");
  if (name.find('\\') != std::string_view::npos) return refuse("backslash in the name");
  if (name.front() == '/') return refuse("absolute path");
  size_t start = 0;
  while (start <= name.size()) {
    // The last part has no slash after it, so its end is the name's size: "a/.." yields "a", then
    // "..", which is refused.
    const size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return refuse("'..' leaves the folder");
    start = end + 1;
  }
  if (name.back() == '/') return refuse("names a folder");
  return true;
}

}  // namespace platform
