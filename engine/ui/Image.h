#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// One quad of an image as drawn: a screen rect (pixels) and the texture rect (u0, v0, u1, v1).
struct ImagePiece {
  Rect rect;
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
};

// The nine pieces of a sliced sprite over `screenRect`: the sprite's border (texture pixels)
// drawn at `pixelScale` screen pixels per texture pixel, the middle stretched. Borders wider
// than the rect shrink together so opposite edges meet; empty pieces are left out.
std::vector<ImagePiece> NineSlice(const Rect& screenRect, const Sprite& sprite, float pixelScale);

// A sprite (or a plain colour when there is none) stretched over the rect. A Filled image shows
// only fillAmount of itself, growing from fillOrigin: Horizontal 0 left, 1 right; Vertical
// 0 bottom, 1 top; Radial360 (the level circle) 0 bottom, 1 right, 2 top, 3 left, sweeping
// clockwise unless fillClockwise is false.
class Image : public ComponentOf<Image, Graphic> {
 public:
  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // What a Sliced image with a bordered sprite draws (a panel with rounded corners), at the
  // element's own scale; a single piece for anything else.
  std::vector<ImagePiece> SlicedPieces() const;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1, as a bar can show no more than all of itself.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
