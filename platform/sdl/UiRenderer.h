#pragma once
// Draws the screen-space UI: every drawn graphic of every root canvas, back to front, in pixels
// with the origin at the bottom-left.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace platform {

class FontLibrary;
class SpriteBatch;
class TextLayouter;
class TextureCache;
struct BatchVertex;

class UiRenderer {
 public:
  void Draw(SpriteBatch& batch, TextureCache& textures, FontLibrary& fonts, TextLayouter& layout,
            int width, int height, uint64_t frame);

  // The part of `rect` (and of the uv rect) an image shows, after preserveAspect; exposed for
  // tests of the fill geometry.
  static void FitAspect(engine::Rect& rect, float spriteAspect);

 private:
  void DrawImage(const engine::Image& image, SpriteBatch& batch, TextureCache& textures);
  void DrawText(const engine::Text& text, SpriteBatch& batch, TextureCache& textures,
                FontLibrary& fonts, TextLayouter& layout, uint64_t frame);
  void DrawRadial(const engine::Rect& r, const glm::vec4& uv, const glm::vec4& color, float amount,
                  int origin, bool clockwise, unsigned texture, SpriteBatch& batch);
};

}  // namespace platform
