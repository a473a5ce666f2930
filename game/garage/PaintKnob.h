#pragma once
// On the paint picker's hue strip and its saturation-value square: the keyboard and gamepad focus
// lands on them like on a button, and while it is there the arrows or the d-pad move the knob,
// through the picker's own drag (PaintSelector::MoveHueKnob / MoveSaturationValueKnob). An arrow
// that would take the knob past its end moves the focus on instead, so the picker never traps it.
#include "engine/ui/Selectable.h"

namespace game {

class PaintSelector;

class PaintKnob : public engine::ComponentOf<PaintKnob, engine::Selectable> {
 public:
  enum class Area { Hue, SaturationValue };
  // Steps of a knob from one end to the other: a hue step is 15 degrees.
  static constexpr float kHueSteps = 24.0f;
  static constexpr float kSaturationValueSteps = 16.0f;

  PaintSelector* picker = nullptr;
  Area area = Area::Hue;

  bool OnMove(const glm::vec2& direction) override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
