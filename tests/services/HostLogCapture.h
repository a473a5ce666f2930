#pragma once
// Collects the log's lines while alive, from any thread.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace servicestest {

class HostLogCapture {
 public:
  HostLogCapture() {
    engine::Log::SetCapture([this](engine::Log::Level level, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(line)});
    });
  }
  ~HostLogCapture() { engine::Log::SetCapture({}); }

  // Lines at `level` or above that contain `text`.
  int Count(std::string_view text, engine::Log::Level level = engine::Log::Level::Debug) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [l, line] : lines_) n += l >= level && line.find(text) != std::string::npos;
    return n;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<engine::Log::Level, std::string>> lines_;
};

}  // namespace servicestest
