#include "game/garage/ShowroomFraming.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ExactMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Rect ShowroomFraming::FreeArea() const {
  const float w = static_cast<float>(std::max(engine::Screen::width, 1));
  const float h = static_cast<float>(std::max(engine::Screen::height, 1));
  const float gap = margin * (canvas ? canvas->scaleFactor() : 1.0f);
  float left = 0.0f, right = w, bottom = 0.0f, top = h;
  std::vector<engine::Rect> sides[2];  // left, right: known once the height left is known
  for (const Blocker& b : blockers) {
    if (!b.panel || !b.panel->activeInHierarchy()) continue;
    const engine::Rect r = engine::ScreenRectOf(b.panel);
    // A panel slid away, or shrunk to nothing by its animation, takes no room.
    if (r.xMax() <= 0.0f || r.xMin() >= w || r.yMax() <= 0.0f || r.yMin() >= h) continue;
    if (r.width <= 0.0f || r.height <= 0.0f) continue;
    switch (b.side) {
      case Side::Left:
        sides[0].push_back(r);
        break;
      case Side::Right:
        sides[1].push_back(r);
        break;
      case Side::Bottom:
        bottom = std::max(bottom, r.yMax() + gap);
        break;
      case Side::Top:
        top = std::min(top, r.yMin() - gap);
        break;
    }
  }
  // A panel at the side narrows the bike's room only where the bike stands, in the middle of
  // the height left: in a tall window the statistics high up leave the bike its full width.
  const float quarter = (top - bottom) * 0.25f;
  const auto beside = [&](const engine::Rect& r) {
    return r.yMax() > bottom + quarter && r.yMin() < top - quarter;
  };
  for (const engine::Rect& r : sides[0])
    if (beside(r)) left = std::max(left, r.xMax() + gap);
  for (const engine::Rect& r : sides[1])
    if (beside(r)) right = std::min(right, r.xMin() - gap);
  // However crowded the window, the bike keeps at least a third of it each way.
  const auto keep = [](float& lo, float& hi, float size) {
    if (hi - lo >= size / 3.0f) return;
    const float mid = std::clamp((lo + hi) * 0.5f, size / 6.0f, size * 5.0f / 6.0f);
    lo = mid - size / 6.0f;
    hi = mid + size / 6.0f;
  };
  keep(left, right, w);
  keep(bottom, top, h);
  return {left, bottom, right - left, top - bottom};
}

void ShowroomFraming::LateUpdate() {
  engine::Transform* t = transform();
  if (!cam || !t) return;
  const float w = static_cast<float>(std::max(engine::Screen::width, 1));
  const float h = static_cast<float>(std::max(engine::Screen::height, 1));
  const engine::Rect free = FreeArea();

  // The distance at which the subject fills the free area with the designed lens, and the lens
  // shift that puts it in the free area's middle with the lens now in use.
  const float tanDesign = engine::ExactMath::Tan(glm::radians(fieldOfView) * 0.5f);
  const float aspect = w / h;
  const float distance = std::max(subject.y / (2.0f * tanDesign * (free.height / h)),
                                  subject.x / (2.0f * tanDesign * aspect * (free.width / w)));
  const glm::vec3 target(free.center().x / w * 2.0f - 1.0f, free.center().y / h * 2.0f - 1.0f,
                         distance);
  // A new window re-lays the panels at once, so the bike is placed at once too.
  const glm::ivec2 window(engine::Screen::width, engine::Screen::height);
  if (window != window_) {
    shift_ = target;
    window_ = window;
  } else {
    const float k = 1.0f - engine::ExactMath::Exp(-glide * engine::Time::deltaTime);
    shift_ += (target - shift_) * k;
  }

  const float tanV = engine::ExactMath::Tan(glm::radians(cam->fieldOfView) * 0.5f),
              tanH = tanV * aspect;
  const glm::vec3 inView(shift_.x * shift_.z * tanH, shift_.y * shift_.z * tanV, shift_.z);
  // The rig's pivot is the bike's middle: the camera stands where that point shows at the shift.
  t->localPosition = -(t->localRotation * inView);
}

void ShowroomFraming::Reflect(engine::Reflector<ShowroomFraming>& r) {
  r.Field("subject", &ShowroomFraming::subject)
      .Field("fieldOfView", &ShowroomFraming::fieldOfView)
      .Field("margin", &ShowroomFraming::margin)
      .Field("glide", &ShowroomFraming::glide)
      .Computed("distance", [](const ShowroomFraming& f) -> engine::Value { return f.shift_.z; });
}

}  // namespace game
