#include "game/garage/PaintKnob.h"

#include "engine/ui/Graphic.h"
#include "game/garage/PaintSelector.h"

namespace game {

bool PaintKnob::OnMove(const glm::vec2& direction) {
  if (!picker || !IsInteractable()) return false;
  if (area == Area::Hue) return direction.y != 0.0f && picker->MoveHueKnob(direction.y / kHueSteps);
  return picker->MoveSaturationValueKnob(direction / kSaturationValueSteps);
}

void PaintKnob::RemapReferences(const engine::CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(picker);
}

}  // namespace game
