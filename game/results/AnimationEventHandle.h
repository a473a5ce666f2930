#pragma once
// Hooks that the ride's animations call by name at set moments: hiding the start countdown text
// after "GO", removing a combo popup, and arming the back key when the continue offer allows
// declining. The results
// tally, the level circle and the continue offer's tick and time-out join here.
#include "engine/core/Behaviour.h"

namespace game {

class AnimationEventHandle : public engine::Behaviour {
  LS_BEHAVIOUR(AnimationEventHandle)

 public:
  static void Reflect(engine::Reflector<AnimationEventHandle>& r);

  // Switches this object's animator off and the object itself.
  void COuntDownTExtFalse();
  // From now on the back key declines the continue offer.
  void EnableNothanksBtn();
  // A combo's "+points" popup has had its moment: it removes itself.
  void DestroyComboText();
};

}  // namespace game
