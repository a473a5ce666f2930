#pragma once
// On the close-pass popup: only the newest popup stays on screen. Quick passes would otherwise
// stack their popups into one smear; instead each new one takes the place of the one before,
// which goes at once.
#include "engine/core/Behaviour.h"

namespace game {

class NewestPopUp : public engine::Behaviour {
  LS_BEHAVIOUR(NewestPopUp)

 public:
  static void Reflect(engine::Reflector<NewestPopUp>&) {}
  static inline NewestPopUp* newest = nullptr;

  // On waking, so the one before is gone before the new one is first drawn.
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
