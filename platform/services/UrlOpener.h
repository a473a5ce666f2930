#pragma once
// Opening a web page or a store page for the player. Only addresses that pass IsOpenableUrl are
// handed on; anything else is refused with a log line, whoever built it.
#include <string>

namespace platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the address was handed to the platform (not whether a page really opened).
  virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace platform
