#pragma once
// The volume just behind the rider: a car body ("Destroy") that slips into it has been
// overtaken (or has passed the bike the other way) and is sent ahead again.
#include "engine/core/Behaviour.h"

namespace game {

class BikeBackSideHandler : public engine::Behaviour {
  LS_BEHAVIOUR(BikeBackSideHandler)

 public:
  static void Reflect(engine::Reflector<BikeBackSideHandler>&) {}

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
