/*
 * Makes a repeating 128 by 128 cloud texture, white with varying alpha, for a given cover.
 * CloudLayer rounds the cover to whole percent, returns a stored texture if that percent was asked
 * for before, and otherwise defers painting to a callback that sums three layers of Noise built on
 * Hash.
 */
#include "content/textures/SkyTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace content::textures {

namespace {

constexpr int kSize = 128;

float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 2246822519u + static_cast<uint32_t>(y) * 3266489917u +
               seed * 668265263u;
  h = (h ^ (h >> 15)) * 2654435761u;
  // Keeps 24 bits, which a float holds exactly, so the result is at least 0 and below 1.
  return static_cast<float>((h ^ (h >> 13)) & 0xFFFFFFu) / 16777216.0f;
}

// Value noise with `cells` lattice cells across the tile, wrapped so the tile repeats.
float Noise(float x, float y, int cells, uint32_t seed) {
  const float fx = x * static_cast<float>(cells) / kSize,
              fy = y * static_cast<float>(cells) / kSize;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto at = [&](int i, int j) {
    // The lattice wraps: with 4 cells, column 4 reads column 0, so the right edge meets the left.
    return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
  };
  const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  const float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
  return top + (bottom - top) * sy;
}

}  // namespace

engine::TexturePtr CloudLayer(float cover) {
  static std::map<int, engine::TexturePtr> made;
  const int key = static_cast<int>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 100.0f));
  if (auto it = made.find(key); it != made.end()) return it->second;
  // Taken from the rounded key, not from `cover`, so a stored texture does not depend on which
  // call came first.
  const float threshold = 1.0f - static_cast<float>(key) / 100.0f;
  // Painted when the sky is first drawn: a headless ride never pays for it.
  auto t = engine::Texture::CreateDeferred(
      "Clouds", kSize, kSize, engine::Color(1, 1, 1, 0), [threshold](engine::Texture& tex) {
        for (int y = 0; y < kSize; ++y) {
          for (int x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const float n = 0.55f * Noise(fx, fy, 4, 1) + 0.3f * Noise(fx, fy, 8, 2) +
                            0.15f * Noise(fx, fy, 16, 3);
            // At cover 0.5, clouds begin at noise 0.4 and are thickest from 0.65.
            const float a = std::clamp((n - threshold * 0.8f) / 0.25f, 0.0f, 1.0f);
            tex.SetPixel(x, y, engine::Color(1, 1, 1, a * a * (3 - 2 * a) * 0.9f));
          }
        }
      });
  t->wrapMode = engine::TextureWrapMode::Repeat;
  made[key] = t;
  return t;
}

}  // namespace content::textures
