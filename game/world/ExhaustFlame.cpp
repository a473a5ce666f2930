#include "game/world/ExhaustFlame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExactMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/world/RideCameraFeel.h"

namespace game {

void ExhaustFlame::Start() {
  if (transform()->childCount() > 0) model_ = transform()->GetChild(0)->gameObject();
  if (model_) model_->SetActive(false);
}

void ExhaustFlame::Update() {
  const float dt = engine::Time::deltaTime;
  clock_ += dt;
  const float target = Boosting() ? 1.0f : 0.0f;
  strength_ += (target - strength_) * std::clamp(growRate * dt, 0.0f, 1.0f);
  if (strength_ < 0.01f) strength_ = target;
  if (!model_) return;
  model_->SetActive(strength_ > 0.0f);
  const float wave = 1.0f + flicker * (engine::ExactMath::Sin(clock_ * 53.0f) * 0.6f +
                                       engine::ExactMath::Sin(clock_ * 31.0f) * 0.4f);
  const float width = 0.6f + 0.4f * strength_;
  model_->transform()->localScale = glm::vec3(width, width, strength_ * wave);
}

void ExhaustFlame::Reflect(engine::Reflector<ExhaustFlame>& r) {
  r.Field("growRate", &ExhaustFlame::growRate)
      .Field("flicker", &ExhaustFlame::flicker)
      .Computed("strength", [](const ExhaustFlame& f) -> engine::Value { return f.strength(); });
}

}  // namespace game
