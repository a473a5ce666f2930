#include "game/ride/ComboPlateLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExactMath.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/ride/GameManager.h"
#include "game/world/ComboHandler.h"

namespace game {

float ComboPlateLook::ScaleFor(int combo) const {
  const int steps = std::max(combo - ComboHandler::kComboLabelFrom, 0);
  return 1.0f + std::min(growPerStep * static_cast<float>(steps), maxGrowth);
}

void ComboPlateLook::Update() {
  const GameManager* gm = GameManager::instance;
  const int combo = gm && gm->Combo_flag ? gm->Combo : 0;
  const float dt = engine::Time::deltaTime;
  scale_ += (ScaleFor(combo) - scale_) * std::clamp(dt * 10.0f, 0.0f, 1.0f);
  transform()->localScale = glm::vec3(scale_, scale_, 1.0f);
  if (!Glow) return;
  // Brighter and quicker the longer the chain: from a faint glow at 2X to a strong beat at 10X.
  const float strength = std::clamp((static_cast<float>(combo) - 1.0f) / 9.0f, 0.0f, 1.0f);
  beat_ += dt * (1.5f + 3.0f * strength);
  const float pulse = 0.5f + 0.5f * engine::ExactMath::Sin(beat_ * 6.2831853f);
  Glow->color.a = combo >= ComboHandler::kComboLabelFrom ? strength * (0.45f + 0.35f * pulse) : 0;
  Glow->enabled = Glow->color.a > 0.0f;
}

void ComboPlateLook::Reflect(engine::Reflector<ComboPlateLook>& r) {
  r.Field("growPerStep", &ComboPlateLook::growPerStep)
      .Field("maxGrowth", &ComboPlateLook::maxGrowth)
      .Computed("scale", [](const ComboPlateLook& l) -> engine::Value { return l.scale(); });
}

}  // namespace game
