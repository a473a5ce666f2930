#pragma once
// Breaks text into lines and places glyph quads, in font pixels. The first line's top edge is
// at y = 0 and lines go downward (negative y), x grows to the right.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace platform {

class FontAtlas;

struct GlyphQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec4 uv{0.0f};
};

enum class HAlign { Left, Center, Right };

class TextLayouter {
 public:
  // Room for the longest label a panel shows; a longer text grows it once, for good.
  TextLayouter();

  // Wraps at word boundaries to `maxWidth` (0: only at "\n"; a word longer than a line overflows)
  // and aligns each line within `alignWidth` (0: within the widest line).
  void Layout(FontAtlas& font, const std::string& text, float maxWidth, HAlign align,
              float lineSpacing, float alignWidth);

  const std::vector<GlyphQuad>& quads() const { return quads_; }
  // Width of the widest line and the height from the first line's top to the last's bottom.
  glm::vec2 size() const { return size_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }

 private:
  struct Line {
    size_t begin, end;
    float width;
  };
  float Advance(FontAtlas& font, size_t i, size_t lineBegin);

  std::vector<char32_t> codePoints_;
  std::vector<Line> lines_;
  std::vector<GlyphQuad> quads_;
  glm::vec2 size_{0.0f};
};

}  // namespace platform
