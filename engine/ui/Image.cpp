/*
 * Cuts an image into textured quads and keeps its fill amount in range. SlicedPieces works out how
 * many screen pixels a border texel covers and hands the rect to NineSlice, which cuts screen and
 * texture alike along both axes.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  // std::clamp would let NaN through, since its comparisons all fail, so NaN becomes an empty
  // fill.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

namespace {

// The three spans of one axis: edges at lo, lo + a, hi - b, hi, with a + b shrunk to fit.
std::array<float, 4> Cuts(float lo, float hi, float a, float b) {
  const float span = hi - lo;
  if (a + b > span && a + b > 0.0f) {
    // With a = 30, b = 10 and a span of 20, k is 0.5: the edges take 15 and 5 and the middle is
    // empty.
    const float k = span / (a + b);
    a *= k;
    b *= k;
  }
  return {lo, lo + a, hi - b, hi};
}

}  // namespace

ImagePieces NineSlice(const Rect& r, const Sprite& sprite, float pixelScale) {
  const glm::vec4 uv = sprite.UvRect();
  const glm::vec4 b = glm::max(sprite.border, glm::vec4(0.0f));
  const float w = sprite.rect.z > 0 ? sprite.rect.z : 1.0f;
  const float h = sprite.rect.w > 0 ? sprite.rect.w : 1.0f;
  const auto xs = Cuts(r.xMin(), r.xMax(), b.x * pixelScale, b.z * pixelScale);
  const auto ys = Cuts(r.yMin(), r.yMax(), b.y * pixelScale, b.w * pixelScale);
  // Texture cuts use the unshrunk border, so a border squeezed by Cuts still shows its whole
  // texture strip.
  const std::array<float, 4> us = {uv.x, uv.x + (uv.z - uv.x) * b.x / w,
                                   uv.z - (uv.z - uv.x) * b.z / w, uv.z};
  const std::array<float, 4> vs = {uv.y, uv.y + (uv.w - uv.y) * b.y / h,
                                   uv.w - (uv.w - uv.y) * b.w / h, uv.w};
  ImagePieces out;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Rect piece = Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
      if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
      out.push_back({piece, {us[i], vs[j], us[i + 1], vs[j + 1]}});
    }
  return out;
}

ImagePieces Image::SlicedPieces() const {
  const Rect r = ScreenRect();
  const bool bordered = sprite && sprite->border != glm::vec4(0.0f);
  if (type != ImageType::Sliced || !bordered) {
    ImagePieces whole;
    whole.push_back({r, sprite ? sprite->UvRect() : glm::vec4(0, 0, 1, 1)});
    return whole;
  }
  // Screen pixels per canvas unit of this element; a sprite pixel is one canvas unit.
  const RectTransform* rt = rectTransform();
  // rect() is unscaled and r is in pixels, so the ratio carries every scale above: 200 units over
  // 400 pixels gives 2. Width alone sets it for both axes.
  const float units = rt ? rt->rect().width : 0.0f;
  const float scale = units > 0.0f ? r.width / units : 1.0f;
  return NineSlice(r, *sprite, scale);
}

}  // namespace engine
