#pragma once
// The boost pickup: one object on the road that adds a unit of boost to the rider's stock when
// the bike's near-miss zone runs through it. It is never destroyed: once the bike has left it
// behind and its timer has run out it jumps ahead into a random lane, collectable again.
#include "engine/core/Behaviour.h"

namespace game {

class BoostHandler : public engine::Behaviour {
  LS_BEHAVIOUR(BoostHandler)

 public:
  static void Reflect(engine::Reflector<BoostHandler>& r);

  float boostRepeatTime = 0.0f;  // seconds before it may be moved ahead again
  bool BoostTakeFlag = true;     // can be collected; cleared on collection, set when moved

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void MoveAhead(float bikeZ);
  void Collect();
};

}  // namespace game
