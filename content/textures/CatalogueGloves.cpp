/*
 * Turns one GloveSpec into a 64 by 64 texture: the base colour fills it, the pattern decides which
 * accent shapes a Painter adds, and a vertical shade then goes over base and accent alike. The
 * default texture goes through the same path once and is shared by later callers.
 */
#include "content/textures/CatalogueGloves.h"

#include <cmath>

#include "content/textures/Painter.h"

namespace content {

engine::TexturePtr CatalogueGloveTexture(const GloveSpec& g) {
  constexpr int kSize = 64;
  auto tex = engine::Texture::Create("Gloves_" + g.name, kSize, kSize, g.base);
  Painter p(*tex);
  const float s = static_cast<float>(kSize);
  switch (g.pattern) {
    case GlovePattern::Plain:
      p.RoundedRect({4, 40}, {60, 46}, 3, g.accent);  // a cuff band
      break;
    case GlovePattern::Stripes:
      for (int i = 0; i < 3; ++i) {
        // The stripes start at x 12, 28 and 44 and lean six pixels to the right on their way up.
        const float x = 12.0f + 16.0f * static_cast<float>(i);
        p.Line({x, 4}, {x + 6, s - 4}, 5, g.accent);
      }
      break;
    case GlovePattern::Knuckles:
      for (int i = 0; i < 4; ++i)
        p.RoundedRect({6.0f + 14.0f * static_cast<float>(i), 36},
                      {16.0f + 14.0f * static_cast<float>(i), 52}, 4, g.accent);
      p.RoundedRect({4, 8}, {60, 14}, 3, g.accent);
      break;
    case GlovePattern::Check:
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          if ((x + y) % 2 == 0) {
            // Eight cells of 8 pixels span the 64-pixel side exactly, and radius 0 keeps their
            // corners square.
            const glm::vec2 lo(8.0f * static_cast<float>(x), 8.0f * static_cast<float>(y));
            p.RoundedRect(lo, lo + glm::vec2(8.0f), 0, g.accent);
          }
      break;
  }
  // Leather catches light at the top and falls off at the bottom.
  p.ShadeVertical(engine::Color(0.8f, 0.8f, 0.8f, 1.0f), engine::Color(1.05f, 1.05f, 1.05f, 1.0f));
  tex->Touch();
  return tex;
}

engine::TexturePtr DefaultGloveTexture() {
  // Built on the first call. front() needs the built-in list to hold at least one set.
  static const engine::TexturePtr made =
      CatalogueGloveTexture(GarageData::Defaults().gloves.front());
  return made;
}

}  // namespace content
