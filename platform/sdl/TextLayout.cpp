/*
 * Decodes a string into code points, splits them into lines in one greedy pass, then walks the
 * lines again to place a quad for each drawable glyph. Lines are index ranges into codePoints_, so
 * that vector must stay unchanged until the quads are made. Each call to Layout replaces the
 * lines, quads and size of the one before.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/FontAtlas.h"

namespace platform {

TextLayouter::TextLayouter() {
  codePoints_.reserve(512);
  lines_.reserve(32);
  quads_.reserve(512);
}

float TextLayouter::Advance(FontAtlas& font, size_t i, size_t lineBegin) {
  const char32_t c = codePoints_[i];
  float adv = font.Get(c).advance;
  // Kerning needs a left neighbour on the same line, so a line's first glyph gets none.
  if (i > lineBegin) adv += font.Kerning(codePoints_[i - 1], c);
  return adv;
}

void TextLayouter::Layout(FontAtlas& font, const std::string& text, float maxWidth, HAlign align,
                          float lineSpacing, float alignWidth) {
  codePoints_.clear();
  lines_.clear();
  quads_.clear();
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    if (c != '\r') codePoints_.push_back(c);
  }

  // Line breaking.
  const size_t n = codePoints_.size();
  const size_t none = static_cast<size_t>(-1);
  size_t begin = 0, lastSpace = none;
  float x = 0.0f, widthAtSpace = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const char32_t c = codePoints_[i];
    if (c == '\n') {
      lines_.push_back({begin, i, x});
      begin = i + 1, x = 0.0f, lastSpace = none;
      continue;
    }
    float adv = Advance(font, i, begin);
    // A word wider than the whole line stays whole and overflows: a label cut in the middle
    // of a word reads worse than one running past its box.
    if (maxWidth > 0.0f && x + adv > maxWidth && c != ' ' && lastSpace != none) {
      // The line ends before the space, and the space itself is dropped. With advances of 10, no
      // kerning and maxWidth 40, "ab cd" breaks at 'd' (40 + 10 > 40): the first line is "ab",
      // width 20, and x restarts at 10 for the 'c' already passed.
      lines_.push_back({begin, lastSpace, widthAtSpace});
      begin = lastSpace + 1;
      x = 0.0f;
      for (size_t k = begin; k < i; ++k) x += Advance(font, k, begin);
      lastSpace = none;
      adv = Advance(font, i, begin);
    }
    if (c == ' ') lastSpace = i, widthAtSpace = x;
    x += adv;
  }
  // Added even when empty, so lines_.size() - 1 below can't wrap around for an empty text.
  lines_.push_back({begin, n, x});

  float widest = 0.0f;
  for (const Line& l : lines_) widest = std::max(widest, l.width);
  const float box = alignWidth > 0.0f ? alignWidth : widest;
  const float step = font.lineSkip() * lineSpacing;

  for (size_t li = 0; li < lines_.size(); ++li) {
    const Line& l = lines_[li];
    float pen = 0.0f;
    if (align == HAlign::Center) pen = std::round((box - l.width) * 0.5f);
    if (align == HAlign::Right) pen = std::round(box - l.width);
    const float top = -step * static_cast<float>(li);
    for (size_t i = l.begin; i < l.end; ++i) {
      if (i > l.begin) pen += font.Kerning(codePoints_[i - 1], codePoints_[i]);
      const Glyph& g = font.Get(codePoints_[i]);
      if (g.drawable) {
        GlyphQuad q;
        q.min = glm::vec2(pen + g.offsetX, top - g.size.y);
        q.max = glm::vec2(pen + g.offsetX + g.size.x, top);
        q.uv = g.uv;
        quads_.push_back(q);
      }
      pen += g.advance;
    }
  }
  size_ = glm::vec2(widest, step * static_cast<float>(lines_.size() - 1) + font.lineHeight());
}

}  // namespace platform
