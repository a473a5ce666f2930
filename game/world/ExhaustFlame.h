#pragma once
// The flame at the bike's exhaust while the boost burns: it grows out of the pipe, flickers and
// dies down again when the boost ends. It sits on the flame's own object, a child of the bike.
#include "engine/core/Behaviour.h"

namespace game {

class ExhaustFlame : public engine::Behaviour {
  LS_BEHAVIOUR(ExhaustFlame)

 public:
  static void Reflect(engine::Reflector<ExhaustFlame>& r);

  float growRate = 8.0f;  // per second, towards full length or nothing
  float flicker = 0.18f;  // share of the length it flickers by

  void Start() override;
  void Update() override;
  float strength() const { return strength_; }

 private:
  float strength_ = 0.0f;
  float clock_ = 0.0f;
  engine::GameObject* model_ = nullptr;  // the flame's mesh, child 0
};

}  // namespace game
