#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (or a plain colour when there is none) stretched over the rect. A Filled image shows
// only fillAmount of itself: from the left/bottom (fillOrigin 0) or right/top (1) for the bars,
// or a pie growing from the top (fillOrigin 2, clockwise by default) for the circles.
class Image : public ComponentOf<Image, Graphic> {
 public:
  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1, as a bar can show no more than all of itself.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
