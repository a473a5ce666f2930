#pragma once
// The combo plate answers the combo: it grows a little with each step (up to a limit) and a glow
// behind it brightens and beats faster, so a long chain reads at a glance. The popups beside it
// keep their distance as it grows (ComboPopUpPlace).
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}

namespace game {

class ComboPlateLook : public engine::Behaviour {
  LS_BEHAVIOUR(ComboPlateLook)

 public:
  static void Reflect(engine::Reflector<ComboPlateLook>& r);

  engine::Image* Glow = nullptr;  // scene: behind the plate
  float growPerStep = 0.025f;     // of its size per combo step past the first shown (2X)
  float maxGrowth = 0.2f;

  void Update() override;

  // How much bigger the plate is drawn at `combo` (1 is its own size).
  float ScaleFor(int combo) const;
  // The scale it is drawn at now (eased towards ScaleFor).
  float scale() const { return scale_; }

 private:
  float scale_ = 1.0f;
  float beat_ = 0.0f;
};

}  // namespace game
