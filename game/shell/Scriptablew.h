#pragma once
// The advertising SDK's application identifier, kept as data with the first scene. Nothing in the
// game reads it: the SDK takes the same value from the settings (adverts.applicationId). It is
// made from those settings, so the two cannot drift apart.
#include <string>

#include "engine/core/Component.h"

namespace game {

class Scriptablew : public engine::ComponentOf<Scriptablew> {
 public:
  Scriptablew();

  std::string Id;
};

}  // namespace game
