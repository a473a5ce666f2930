#include "app/WindowMemory.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/WriteFile.h"
#include "engine/data/DataReader.h"

namespace app {

namespace {

constexpr int kMin = 64, kMax = 16384;

std::string PathIn(const std::string& dataDir) {
  return (std::filesystem::path(dataDir) / "window.json").string();
}

}  // namespace

WindowMemory WindowMemory::Load(const std::string& dataDir) {
  const std::string path = PathIn(dataDir);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};  // the first run: nothing to remember
  const engine::DataReader r = engine::DataReader::FromFile(path, "window (" + path + ")");
  WindowMemory m;
  bool sized = r.ReadInRange("width", m.width, kMin, kMax, engine::Need::Required);
  // The read stands before "&& sized" so that height is checked even when width has already
  // failed.
  sized = r.ReadInRange("height", m.height, kMin, kMax, engine::Need::Required) && sized;
  r.Read("fullscreen", m.fullscreen);
  r.Finish();
  if (sized) return m;
  // A half-remembered window would open at a size nobody chose.
  if (r.ok()) engine::Log::Warn("window: the window opens at its default size");
  return {};
}

void WindowMemory::Save(const std::string& dataDir) const {
  if (width < kMin || height < kMin || width > kMax || height > kMax) return;
  const std::string path = PathIn(dataDir);
  const nlohmann::json j = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
  // Through a fresh file renamed over the old one, like the profile's other files: whatever sits
  // at the name (a FIFO would keep the window waiting at exit for a reader that never comes) is
  // replaced, never opened.
  std::string problem;
  if (!engine::WriteFileReplacing(path, j.dump(2) + "\n", problem))
    engine::Log::Warn("window: {}; its size is not remembered", problem);
}

}  // namespace app
