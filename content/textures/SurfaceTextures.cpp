#include "content/textures/SurfaceTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content::textures {

namespace {

constexpr int kSize = 128;

// Integer hash to [0, 1): the same lattice values every run, independent of the game's random
// source.
float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFFu) / 16777216.0f;
}

// Smooth value noise on a lattice of `cells` per tile side; wrapping the lattice makes it tile.
float ValueNoise(float x, float y, int cells, uint32_t seed) {
  const float fx = x * cells / kSize, fy = y * cells / kSize;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto at = [&](int i, int j) {
    return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
  };
  const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

}  // namespace

engine::TexturePtr GroundGrain() {
  static engine::TexturePtr texture = [] {
    // Painted when the ground is first drawn: a headless ride never pays for it.
    auto t = engine::Texture::CreateDeferred(
        "GroundGrain", kSize, kSize, engine::Color(1.0f), [](engine::Texture& tex) {
          for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
              const float blotch =
                  ValueNoise(x, y, 4, 11u) * 0.6f + ValueNoise(x, y, 8, 23u) * 0.4f;
              const float grain = Hash(x, y, 97u);
              const float v = std::clamp(0.86f + 0.08f * blotch + 0.06f * grain, 0.0f, 1.0f);
              tex.SetPixel(x, y, engine::Color(v, v, v, 1.0f));
            }
          }
          tex.Touch();
        });
    t->wrapMode = engine::TextureWrapMode::Repeat;
    t->filterMode = engine::FilterMode::Bilinear;
    return t;
  }();
  return texture;
}

}  // namespace content::textures
