#pragma once
// A UI element's rectangle, laid out inside its parent's rectangle. The parent is the nearest
// ancestor with a RectTransform; the root Canvas's own rect is the screen (in canvas units).
//
// Anchors are fractions of the parent rect; with anchorMin == anchorMax the element has a fixed
// size (sizeDelta) placed at anchoredPosition from the anchor point, and with a stretched anchor
// sizeDelta is added to the anchored span. anchoredPosition moves the pivot. The Transform's
// localScale (x, y) scales the element and everything in it around its pivot, which is how pop-up
// animations grow a panel from nothing. Rotation is not part of UI layout or hit-testing; the
// window only draws an image turned about its pivot (a speedometer's needle).
//
// Moving an element from code: set anchorMin/anchorMax/pivot/anchoredPosition/sizeDelta, or use
// SetLocalPosition (the pivot relative to the parent's pivot, in the parent's units: a knob
// dragged inside its area) or SetPosition (the pivot in screen pixels: a marker sliding onto a
// button). Both only change anchoredPosition, so layout, hit-testing and drawing all follow.
// The Transform's own localPosition plays no part in UI layout.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform : public ComponentOf<RectTransform> {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // The rect in canvas units relative to the pivot (x, y = bottom-left corner), before scaling.
  Rect rect() const;
  glm::vec2 size() const { return rect().size(); }
  // The rect on screen in pixels, bottom-left origin, with every scale on the way applied.
  Rect ScreenRect() const;
  // Maps a screen pixel into this element's rect() space (relative to its pivot, in its own
  // unscaled units). False when a zero scale collapses the element.
  bool ScreenPointToLocalPoint(const glm::vec2& screenPoint, glm::vec2& local) const;
  bool ContainsScreenPoint(const glm::vec2& screenPoint) const;

  // Where the pivot sits relative to the parent's pivot, in the parent's units (z is always 0).
  glm::vec3 localPosition() const;
  void SetLocalPosition(const glm::vec3& local);
  // Where the pivot sits on screen, in pixels (z is always 0).
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& screen);

  // The canvas this element belongs to (the topmost canvas above it), or null.
  Canvas* canvas() const;

  // Edges relative to the anchors: offsetMin is the bottom-left corner's offset from the
  // anchorMin point, offsetMax the top-right corner's from anchorMax.
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
  void SetOffsets(const glm::vec2& offMin, const glm::vec2& offMax);
  // Fills the parent rect, inset by the given offsets (positive `inset` shrinks on all sides).
  void Stretch(float inset = 0.0f);
  // Fixed size at a point of the parent: anchors and pivot all at `anchor`.
  void Place(const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size);
};

// Screen rect of an object inside a UI tree: its own RectTransform's, or, for an object without
// one, its nearest laid-out ancestor's (the whole screen when there is none).
Rect ScreenRectOf(const GameObject* obj);

}  // namespace engine
