#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/ExactMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {

float Canvas::scaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize)
    return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float w = static_cast<float>(std::max(Screen::width, 1));
  const float h = static_cast<float>(std::max(Screen::height, 1));
  // Blending the logarithms keeps the result fair between a wide and a tall screen: a screen
  // twice as wide and half as tall as the reference keeps scale 1 at match 0.5.
  const float logW = ExactMath::Log2(w / referenceResolution.x);
  const float logH = ExactMath::Log2(h / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float scale = ExactMath::Exp2(logW + (logH - logW) * m);
  if (minimumSize.x > 0.0f) scale = std::min(scale, w / minimumSize.x);
  if (minimumSize.y > 0.0f) scale = std::min(scale, h / minimumSize.y);
  return scale;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::OnAttached() { Engine::Current()->System<EventSystem>().Register(this); }

void Canvas::OnDetached() {
  if (auto* es = Engine::Current()->FindSystem<EventSystem>()) es->Unregister(this);
}

}  // namespace engine
