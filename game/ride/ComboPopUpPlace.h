#pragma once
// On the close-pass popup: where it rises. While the combo plate is up the popup rises beside it,
// as its template's own animation does; a pass that leaves no plate on screen (the first of a
// combo, which the plate waits for the second to show) rises in the plate's own place instead,
// so it reads as the start of the combo rather than floating beside an empty space.
#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace game {

class ComboPopUpPlace : public engine::Behaviour {
  LS_BEHAVIOUR(ComboPopUpPlace)

 public:
  static void Reflect(engine::Reflector<ComboPopUpPlace>&) {}

  // scene: the popup's rise where the combo plate would stand, as long as its default state's
  // clip, so the ride's timing is the same wherever it rises
  engine::AnimationClipPtr InThePlatesPlace;

  // On waking, when the pass it shows has already been counted into the combo.
  void Awake() override;
};

}  // namespace game
