/*
 * Paints glove textures pixel by pixel from a table of colour sets and keeps each one after its
 * first request. GloveTexture checks the number, looks in its static array and calls Paint only
 * for an empty slot.
 */
#include "content/textures/GloveTextures.h"

#include <array>
#include <cmath>

#include "engine/core/Log.h"

namespace content::textures {

namespace {

constexpr int kSize = 64;

struct GloveColours {
  engine::Color leather, guard, cuff, stitch;
};

// The position in this table is the set number, and both the range check and the cache take their
// size from it.
constexpr std::array<GloveColours, 4> kSets{{
    {{0.11f, 0.11f, 0.12f, 1},
     {0.32f, 0.33f, 0.36f, 1},
     {0.85f, 0.14f, 0.1f, 1},
     {0.6f, 0.6f, 0.62f, 1}},
    {{0.92f, 0.92f, 0.9f, 1},
     {0.15f, 0.15f, 0.17f, 1},
     {0.1f, 0.35f, 0.85f, 1},
     {0.3f, 0.3f, 0.3f, 1}},
    {{0.36f, 0.22f, 0.12f, 1},
     {0.2f, 0.12f, 0.07f, 1},
     {0.75f, 0.6f, 0.35f, 1},
     {0.9f, 0.8f, 0.6f, 1}},
    {{0.1f, 0.1f, 0.1f, 1},
     {0.95f, 0.55f, 0.05f, 1},
     {0.95f, 0.55f, 0.05f, 1},
     {0.95f, 0.8f, 0.2f, 1}},
}};

engine::TexturePtr Paint(int set, const GloveColours& c) {
  auto t = engine::Texture::Create("Gloves" + std::to_string(set), kSize, kSize, c.leather);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      engine::Color px = c.leather;
      // A fine leather grain.
      const float grain = 0.94f + 0.06f * std::sin(x * 2.3f + y * 1.7f) * std::sin(y * 3.1f);
      px = engine::Color(glm::vec3(px) * grain, 1.0f);
      // The cuff across the bottom quarter, the padded guard over the knuckles above the middle.
      if (y < kSize / 4) px = c.cuff;
      // Rows 33 to 47, in blocks of 8 columns with gaps of 8. Later assignments win over earlier
      // ones, so stitches come last.
      const bool knuckle = y > kSize / 2 && y < kSize * 3 / 4 && (x / 8) % 2 == 0;
      if (knuckle) px = c.guard;
      // Stitching along the cuff's edge and the guard's rows.
      if ((y == kSize / 4 || y == kSize / 2 || y == kSize * 3 / 4) && x % 4 < 2) px = c.stitch;
      t->SetPixel(x, y, px);
    }
  }
  return t;
}

}  // namespace

engine::TexturePtr GloveTexture(int set) {
  static std::array<engine::TexturePtr, kSets.size()> made;
  if (set < 0 || set >= static_cast<int>(kSets.size())) {
    engine::Log::Warn("gloves: there is no glove set {}; showing set 0", set);
    set = 0;
  }
  // A reference, so the painted texture stays in the array for the next call.
  auto& t = made[static_cast<size_t>(set)];
  if (!t) t = Paint(set, kSets[static_cast<size_t>(set)]);
  return t;
}

}  // namespace content::textures
