#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of a screen-space UI tree. Its rect is the whole screen measured in canvas units:
// the screen in pixels divided by scaleFactor(), so a layout made for the reference resolution
// keeps its proportions on other screens. Canvases draw in increasing sortingOrder (ties in
// creation order); a canvas inside another canvas is simply part of the outer one.
class Canvas : public ComponentOf<Canvas> {
 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  // 0 scales with the width, 1 with the height; in between, the log-average of the two.
  float matchWidthOrHeight = 0.5f;
  // The smallest the canvas may be, in canvas units (0: unbounded): a window narrower or lower
  // than a layout needs gets a smaller scale instead of cutting the layout at its edges.
  glm::vec2 minimumSize{0.0f};
  int sortingOrder = 0;
  float constantScaleFactor = 1.0f;  // used by ConstantPixelSize

  // Pixels per canvas unit for the current Screen size.
  float scaleFactor() const;
  // True when no canvas sits above this one.
  bool isRootCanvas() const;

  void OnAttached() override;
  void OnDetached() override;
};

}  // namespace engine
