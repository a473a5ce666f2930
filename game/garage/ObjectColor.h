#pragma once
// On a painted part of a garage bike model: the message "OnSetColor" with a colour gives the
// part's renderer a material of its own, copied from the shared one, in that colour. The paint
// picker and the garage's start paint every part this way.
#include "engine/core/Behaviour.h"

namespace game {

class ObjectColor : public engine::Behaviour {
  LS_BEHAVIOUR(ObjectColor)

 public:
  static void Reflect(engine::Reflector<ObjectColor>& r);

  void OnSetColor(const glm::vec4& color);
};

}  // namespace game
