#include "app/WindowMemory.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace app {

namespace {

constexpr int kMin = 64, kMax = 16384;

std::string PathIn(const std::string& dataDir) {
  return (std::filesystem::path(dataDir) / "window.json").string();
}

}  // namespace

WindowMemory WindowMemory::Load(const std::string& dataDir) {
  WindowMemory m;
  const std::string path = PathIn(dataDir);
  std::ifstream in(path);
  if (!in) return m;
  try {
    const nlohmann::json j = nlohmann::json::parse(in);
    const int w = j.at("width").get<int>(), h = j.at("height").get<int>();
    if (w < kMin || h < kMin || w > kMax || h > kMax) throw std::out_of_range("size out of range");
    m.width = w;
    m.height = h;
    m.fullscreen = j.value("fullscreen", false);
  } catch (const std::exception& e) {
    engine::Log::Warn("window: {} is unreadable ({}); the window opens at its default size", path,
                      e.what());
    return WindowMemory{};
  }
  return m;
}

void WindowMemory::Save(const std::string& dataDir) const {
  if (width < kMin || height < kMin || width > kMax || height > kMax) return;
  const std::string path = PathIn(dataDir);
  const nlohmann::json j = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
  std::ofstream out(path, std::ios::trunc);
  out << j.dump(2) << "\n";
  if (!out) engine::Log::Warn("window: cannot write {}; its size is not remembered", path);
}

}  // namespace app
