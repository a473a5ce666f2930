#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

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

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1, as a bar can show no more than all of itself.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
