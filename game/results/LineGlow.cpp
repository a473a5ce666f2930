#include "game/results/LineGlow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExactMath.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void LineGlow::OnEnable() {
  last_ = Count ? Count->text : std::string();
  still_ = 0.0f;
  climbing_ = false;
  glowing_ = -1.0f;
  if (Glow) Glow->enabled = false;
}

void LineGlow::Update() {
  const float dt = engine::Time::deltaTime;
  if (Count && Count->text != last_) {
    last_ = Count->text;
    still_ = 0.0f;
    climbing_ = true;
  } else {
    still_ += dt;
  }
  if (climbing_ && still_ >= settleFor) {
    climbing_ = false;
    glowing_ = 0.0f;
    ++glows_;
  }
  if (!Glow) return;
  if (glowing_ < 0.0f) {
    Glow->enabled = false;
    return;
  }
  glowing_ += dt;
  const float t = glowing_ / glowFor;
  Glow->enabled = t < 1.0f;
  Glow->color.a = 0.8f * engine::ExactMath::Sin(std::min(t, 1.0f) * 3.14159265f);
  if (t >= 1.0f) glowing_ = -1.0f;
}

void LineGlow::Reflect(engine::Reflector<LineGlow>& r) {
  r.Computed("glows", [](const LineGlow& g) -> engine::Value { return g.glows(); });
}

}  // namespace game
