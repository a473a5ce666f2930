/*
 * Draws shapes by measuring, for each pixel centre near a shape, the signed distance to its edge.
 * Each shape method works out a bounding box and a distance function and hands both to Fill, which
 * turns distance into coverage and lets Blend mix the colour into the texture's bytes.
 * ShadeVertical and MultiplyAlpha skip that path and change the whole texture in place. Results
 * depend on call order, because every step works on the bytes left by the one before.
 */
#include "content/textures/Painter.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
constexpr float kPi = 3.14159265358979f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

float Painter::SdCircle(glm::vec2 p, glm::vec2 center, float radius) {
  return glm::length(p - center) - radius;
}

float Painter::SdRoundedRect(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
  const glm::vec2 half = (max - min) * 0.5f;
  // The radius cannot exceed half the shorter side; a 10 by 4 box asked for radius 5 gets 2.
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const glm::vec2 q = glm::abs(p - (min + max) * 0.5f) - half + glm::vec2(r);
  // The first term is the distance outside the inner box, the second the negative depth inside it.
  // Subtracting r then pushes the edge out into round corners.
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Painter::SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 pa = p - a;
  const glm::vec2 ba = b - a;
  const float len2 = glm::dot(ba, ba);
  // The clamp keeps the nearest point between the ends, which is what rounds a line's caps. When
  // both ends coincide, h is 0 and the segment acts as a point.
  const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h);
}

// Distance to the nearest edge, negative when the point is inside by the crossing rule.
float Painter::SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  // Too few corners enclose nothing, so the answer is a distance far outside.
  if (v.size() < 3) return 1e9f;
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  // j trails i by one corner and starts at the last, so the closing edge is included.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i];
    const glm::vec2 w = p - v[i];
    const float len2 = glm::dot(e, e);
    const glm::vec2 b =
        w - e * (len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
    d = std::min(d, glm::dot(b, b));
    // An edge flips `inside` when it spans p's height and passes on the counted side, going up
    // (all three true) or down (all three false). Using >= at one end and < at the other keeps a
    // corner shared by two edges from being counted twice.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = Cross(e, w)> 0.0f;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

template <class Sd>
void Painter::Fill(glm::vec2 lo, glm::vec2 hi, const Sd& sd, const Color& c, PaintMode mode) {
  // The box grows by a pixel to hold the soft edge and is clipped to the texture. Blend indexes
  // the bytes without a bounds check and relies on this clipping.
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x - 1.0f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(lo.y - 1.0f)));
  const int x1 = std::min(tex_.width - 1, static_cast<int>(std::ceil(hi.x + 1.0f)));
  const int y1 = std::min(tex_.height - 1, static_cast<int>(std::ceil(hi.y + 1.0f)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float d = sd(glm::vec2(x + 0.5f, y + 0.5f));
      // A centre exactly on the edge gets half coverage; half a pixel inside gives full, half a
      // pixel outside none.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage > 0.0f) Blend(x, y, c, coverage, mode);
    }
  }
  tex_.Touch();
}

void Painter::Blend(int x, int y, const Color& c, float coverage, PaintMode mode) {
  if (!tex_.Valid()) return;
  uint8_t* p = &tex_.pixels[(static_cast<size_t>(y) * tex_.width + x) * 4];
  const Color dst = Color(p[0], p[1], p[2], p[3]) / 255.0f;
  Color out;
  if (mode == PaintMode::Erase) {
    // Erasing lowers only the alpha and leaves the colour bytes as they were.
    out = Color(glm::vec3(dst), dst.a * (1.0f - coverage * c.a));
  } else {
    // Straight-alpha "over": the colour is weighted by how much each layer contributes.
    const float sa = c.a * coverage;
    const float a = sa + dst.a * (1.0f - sa);
    // Dividing by the resulting alpha keeps the colour unmixed with empty pixels: half-covered
    // white over a fully transparent pixel gives white at alpha 0.5. The test avoids dividing by
    // zero.
    const glm::vec3 rgb =
        a > 0.0f ? (glm::vec3(c) * sa + glm::vec3(dst) * dst.a * (1.0f - sa)) / a : glm::vec3(c);
    out = Color(rgb, a);
  }
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<uint8_t>(std::clamp(out[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Painter::Circle(glm::vec2 center, float radius, const Color& c, PaintMode mode) {
  Fill(
      center - glm::vec2(radius), center + glm::vec2(radius),
      [&](glm::vec2 p) { return SdCircle(p, center, radius); }, c, mode);
}

void Painter::Ring(glm::vec2 center, float outer, float inner, const Color& c, PaintMode mode) {
  // A ring is a band around its middle radius: 16 and 9 give a middle of 12.5 and a half width of
  // 3.5. The box is built from `outer`, so that must be the larger radius.
  const float mid = (outer + inner) * 0.5f;
  const float half = std::abs(outer - inner) * 0.5f;
  Fill(
      center - glm::vec2(outer), center + glm::vec2(outer),
      [&](glm::vec2 p) { return std::abs(glm::length(p - center) - mid) - half; }, c, mode);
}

void Painter::Arc(glm::vec2 center, float radius, float width, float fromDeg, float toDeg,
                  const Color& c, PaintMode mode) {
  const float a0 = fromDeg * kPi / 180.0f;
  const float a1 = toDeg * kPi / 180.0f;
  const float span = a1 - a0;
  const float extent = radius + width;
  Fill(
      center - glm::vec2(extent), center + glm::vec2(extent),
      [&](glm::vec2 p) {
        const glm::vec2 d = p - center;
        float ang = std::atan2(d.y, d.x) - a0;
        // Wraps the angle past the start into 0 to a full turn, since atan2 also returns
        // negatives. In an arc from 0 to 180 degrees, a pixel at -90 becomes 270 and falls outside
        // the sweep.
        ang -= 2.0f * kPi * std::floor(ang / (2.0f * kPi));
        if (ang <= span) return std::abs(glm::length(d) - radius) - width * 0.5f;
        // Outside the sweep: distance to the nearer round end.
        const glm::vec2 e0 = center + radius * glm::vec2(std::cos(a0), std::sin(a0));
        const glm::vec2 e1 = center + radius * glm::vec2(std::cos(a1), std::sin(a1));
        return std::min(glm::length(p - e0), glm::length(p - e1)) - width * 0.5f;
      },
      c, mode);
}

void Painter::RoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Color& c,
                          PaintMode mode) {
  Fill(
      min, max, [&](glm::vec2 p) { return SdRoundedRect(p, min, max, radius); }, c, mode);
}

void Painter::RoundedRectOutline(glm::vec2 min, glm::vec2 max, float radius, float thickness,
                                 const Color& c) {
  // The band sits just inside the edge, so the outline never grows the shape.
  const float half = thickness * 0.5f;
  // Shifting the distance by half moves the centre of the band inwards. With thickness 3,
  // distances from -3 to 0 lie in the band and -1.5 is its middle.
  Fill(
      min, max,
      [&](glm::vec2 p) { return std::abs(SdRoundedRect(p, min, max, radius) + half) - half; }, c,
      PaintMode::Over);
}

void Painter::Polygon(const std::vector<glm::vec2>& corners, const Color& c, PaintMode mode) {
  // Also protects the read of corners[0] below.
  if (corners.size() < 3) return;
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const auto& v : corners) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  Fill(
      lo, hi, [&](glm::vec2 p) { return SdPolygon(p, corners); }, c, mode);
}

void Painter::Line(glm::vec2 a, glm::vec2 b, float width, const Color& c, PaintMode mode) {
  const float r = width * 0.5f;
  Fill(
      glm::min(a, b) - glm::vec2(r), glm::max(a, b) + glm::vec2(r),
      [&](glm::vec2 p) { return SdSegment(p, a, b) - r; }, c, mode);
}

void Painter::ShadeVertical(const Color& bottom, const Color& top) {
  if (!tex_.Valid()) return;
  for (int y = 0; y < tex_.height; ++y) {
    // Runs from 0 at the bottom row to 1 at the top; a texture one row high uses `bottom`.
    const float t = tex_.height > 1 ? static_cast<float>(y) / (tex_.height - 1) : 0.0f;
    const Color k = bottom + (top - bottom) * t;
    for (int x = 0; x < tex_.width; ++x) {
      uint8_t* p = &tex_.pixels[(static_cast<size_t>(y) * tex_.width + x) * 4];
      // Factors above 1 brighten, and the clamp stops a byte from wrapping round: 250 times 1.08
      // would be 270 and becomes 255.
      for (int i = 0; i < 3; ++i)
        p[i] = static_cast<uint8_t>(std::clamp(p[i] / 255.0f * k[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  tex_.Touch();
}

void Painter::MultiplyAlpha(const std::function<float(glm::vec2)>& f) {
  if (!tex_.Valid()) return;
  for (int y = 0; y < tex_.height; ++y) {
    for (int x = 0; x < tex_.width; ++x) {
      uint8_t& a = tex_.pixels[(static_cast<size_t>(y) * tex_.width + x) * 4 + 3];
      // Clamping f to 0 to 1 means alpha can be lowered here but not raised.
      const float k = std::clamp(f(glm::vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
      a = static_cast<uint8_t>(a * k + 0.5f);
    }
  }
  tex_.Touch();
}

}  // namespace content
