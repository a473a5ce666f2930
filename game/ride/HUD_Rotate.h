#pragma once
// Spins its object about its own z axis at a steady rate: loading spinners and similar
// decorations of the HUD.
#include "engine/core/Behaviour.h"

namespace game {

class HUD_Rotate : public engine::Behaviour {
  LS_BEHAVIOUR(HUD_Rotate)

 public:
  static void Reflect(engine::Reflector<HUD_Rotate>& r) { r.Field("x", &HUD_Rotate::x); }

  int x = 0;  // scene: degrees per second (negative turns clockwise on screen)

  void Update() override;
};

}  // namespace game
