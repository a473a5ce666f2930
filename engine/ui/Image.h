#pragma once
#include <array>
#include <cstddef>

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

// The pieces an image is drawn as: one, or up to nine for a sliced sprite. Held in place, as
// every image is cut into them every frame.
class ImagePieces {
 public:
  static constexpr size_t kMost = 9;
  void push_back(const ImagePiece& p) {
    if (count_ < kMost) pieces_[count_++] = p;
  }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const ImagePiece& operator[](size_t i) const { return pieces_[i]; }
  const ImagePiece* begin() const { return pieces_.data(); }
  const ImagePiece* end() const { return pieces_.data() + count_; }

 private:
  std::array<ImagePiece, kMost> pieces_{};
  size_t count_ = 0;
};

// The nine pieces of a sliced sprite over `screenRect`: the sprite's border (texture pixels)
// drawn at `pixelScale` screen pixels per texture pixel, the middle stretched. Borders wider
// than the rect shrink together so opposite edges meet; empty pieces are left out.
ImagePieces NineSlice(const Rect& screenRect, const Sprite& sprite, float pixelScale);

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
  ImagePieces SlicedPieces() const;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1, as a bar can show no more than all of itself.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
