/*
 * Answers where a graphic sits and whether it counts, by walking up from its object. Drawn builds
 * on active, and active needs a canvas above.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const {
  Canvas* top = nullptr;
  // The walk runs on to the root, so with nested canvases the outermost one wins.
  for (const Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) top = c;
  return top;
}

Rect Graphic::ScreenRect() const { return ScreenRectOf(gameObject()); }

bool Graphic::IsActive() const {
  const GameObject* go = gameObject();
  return enabled && go && !go->isTemplate() && go->activeInHierarchy() && canvas();
}

bool Graphic::IsDrawn() const {
  if (!IsActive() || color.a <= 0.0f) return false;
  const Rect r = ScreenRect();
  return r.width > 0.0f && r.height > 0.0f;
}

}  // namespace engine
