#pragma once
#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its object's rect. Graphics draw in hierarchy order (a later
// sibling and a child over its parent), and the front-most one with raycastTarget under a
// pointer receives it. A fully transparent graphic still catches the pointer; a disabled one
// neither draws nor catches.
class Graphic : public Component {
 public:
  Color color{1.0f};
  bool raycastTarget = true;
  bool enabled = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  Rect ScreenRect() const;
  // Enabled, on an active object of the world, under a canvas.
  bool IsActive() const;
  // Drawn this frame: active, not fully transparent and with a non-empty rect.
  bool IsDrawn() const;
};

}  // namespace engine
