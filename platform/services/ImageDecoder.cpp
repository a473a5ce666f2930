/*
 * Turns an encoded picture held in memory into a texture of four bytes a pixel. The checks run
 * from cheap to costly: byte count, header, side lengths, full decode. A failed check logs a
 * warning and returns null, so the texture is made only once there are pixels to fill it.
 */
#include "platform/services/ImageDecoder.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace platform {

engine::TexturePtr DecodeImage(std::span<const uint8_t> bytes, const std::string& name) {
  // The decoder takes its length as an int, so a larger size must be turned away before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    engine::Log::Warn("image {:?}: {} bytes is not a picture", name, bytes.size());
    return nullptr;
  }
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // Size first, so a header announcing a huge picture costs nothing.
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
    engine::Log::Warn("image {:?}: not a picture ({})", name, stbi_failure_reason());
    return nullptr;
  }
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
    engine::Log::Warn("image {:?}: {}x{} is outside 1..{} pixels a side", name, width, height,
                      kMaxImageSide);
    return nullptr;
  }
  // The 4 asks for RGBA whatever the file holds, while `channels` reports the file's own count and
  // so must not size any buffer.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4), &stbi_image_free);
  if (!pixels) {
    engine::Log::Warn("image {:?}: damaged ({})", name, stbi_failure_reason());
    return nullptr;
  }
  auto texture = std::make_shared<engine::Texture>();
  texture->name = name;
  texture->width = width;
  texture->height = height;
  texture->pixels.resize(static_cast<size_t>(width) * height * 4);
  // Files store the top row first; textures keep the bottom row first.
  const size_t row = static_cast<size_t>(width) * 4;
  // With a height of 3, rows 0, 1 and 2 are filled from decoded rows 2, 1 and 0.
  for (int y = 0; y < height; ++y) {
    std::memcpy(texture->pixels.data() + static_cast<size_t>(y) * row,
                pixels.get() + static_cast<size_t>(height - 1 - y) * row, row);
  }
  texture->Touch();
  return texture;
}

}  // namespace platform
