/*
 * Turns the current GL framebuffer into a PNG file. WriteFramebufferPng has ReadFramebuffer fill a
 * buffer and flip it to top row first, then hands it to WritePng. The buffer is tightly packed
 * RGBA, four bytes a pixel, all the way through. ScreenshotPathIn only picks a file name from the
 * local time and writes nothing.
 */
#include "platform/sdl/Screenshot.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace platform {

void ReadFramebuffer(int width, int height, std::vector<uint8_t>& rgba) {
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  // No padding between rows, as the row size above and the flip below assume.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's first row is the bottom one.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<long>(y * row),
                     rgba.begin() + static_cast<long>((y + 1) * row),
                     rgba.begin() + static_cast<long>((height - 1 - y) * row));
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  std::error_code ec;
  const std::filesystem::path p(path);
  // An error here is not reported by itself; a folder that could not be made shows up as the
  // failed write below.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  // Screens are opaque: write alpha as 255 so viewers do not show the clear colour's alpha.
  std::vector<uint8_t> opaque(rgba);
  for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  if (width <= 0 || height <= 0 ||
      !stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4)) {
    engine::Log::Error("could not write screenshot {}", path);
    return false;
  }
  engine::Log::Info("screenshot written: {} ({}x{})", path, width, height);
  return true;
}

bool WriteFramebufferPng(const std::string& path, int width, int height) {
  std::vector<uint8_t> rgba;
  ReadFramebuffer(width, height, rgba);
  return WritePng(path, width, height, rgba);
}

std::string ScreenshotPathIn(const std::string& folder) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::filesystem::path dir(folder.empty() ? "." : folder);
  std::filesystem::path p = dir / (std::string("screenshot-") + stamp + ".png");
  // With the plain name taken, the second shot in a second gets -2, the third -3.
  for (int i = 2; std::filesystem::exists(p) && i < 1000; ++i)
    p = dir / (std::string("screenshot-") + stamp + "-" + std::to_string(i) + ".png");
  return p.string();
}

}  // namespace platform
