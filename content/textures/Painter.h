#pragma once
// Draws antialiased flat shapes into a texture: the HUD's panels, buttons and icons are made
// from these at start-up instead of shipping image files. Coordinates are texture pixels with
// the origin at the bottom-left corner and y up, like the texture's own rows.
//
// Every shape is drawn from its signed distance, so edges get one pixel of smooth coverage at
// any size and no shape needs its own rasteriser.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Texture.h"

namespace content {

using engine::Color;

enum class PaintMode {
  Over,   // the shape's colour is laid over what is there
  Erase,  // the shape cuts a hole: alpha is removed where it covers
};

class Painter {
 public:
  explicit Painter(engine::Texture& target) : tex_(target) {}

  void Clear(const Color& c) { tex_.Fill(c); }

  void Circle(glm::vec2 center, float radius, const Color& c, PaintMode mode = PaintMode::Over);
  // A band between two radii.
  void Ring(glm::vec2 center, float outerRadius, float innerRadius, const Color& c,
            PaintMode mode = PaintMode::Over);
  // Part of a ring from `fromDeg` to `toDeg`, counter-clockwise from +x.
  void Arc(glm::vec2 center, float radius, float width, float fromDeg, float toDeg, const Color& c,
           PaintMode mode = PaintMode::Over);
  void RoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Color& c,
                   PaintMode mode = PaintMode::Over);
  void RoundedRectOutline(glm::vec2 min, glm::vec2 max, float radius, float thickness,
                          const Color& c);
  // Any simple polygon (convex or not), corners in either winding.
  void Polygon(const std::vector<glm::vec2>& corners, const Color& c,
               PaintMode mode = PaintMode::Over);
  // A stroke with round caps.
  void Line(glm::vec2 a, glm::vec2 b, float width, const Color& c,
            PaintMode mode = PaintMode::Over);

  // Multiplies the colour (not the alpha) of every pixel by a blend from `bottom` to `top`,
  // which gives flat shapes a little depth.
  void ShadeVertical(const Color& bottom, const Color& top);
  // Multiplies every pixel's alpha by f(pixel centre): soft gradients and glows.
  void MultiplyAlpha(const std::function<float(glm::vec2)>& f);

  int width() const { return tex_.width; }
  int height() const { return tex_.height; }

  // Signed distances (negative inside), public so tests and custom shapes can use them.
  static float SdCircle(glm::vec2 p, glm::vec2 center, float radius);
  static float SdRoundedRect(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius);
  static float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& corners);
  static float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b);

 private:
  // Paints every pixel of the box [lo, hi] whose centre lies inside the shape `sd`.
  template <class Sd>
  void Fill(glm::vec2 lo, glm::vec2 hi, const Sd& sd, const Color& c, PaintMode mode);
  void Blend(int x, int y, const Color& c, float coverage, PaintMode mode);

  engine::Texture& tex_;
};

}  // namespace content
