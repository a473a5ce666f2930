#pragma once
// On the results window: what the run was (the way of play and the environment) and the coin
// balance once the run is banked, so the player sees what the tally adds up to. It reads them
// each time the window opens; the tally itself is the results panel's own.
#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class ResultsSummary : public engine::Behaviour {
  LS_BEHAVIOUR(ResultsSummary)

 public:
  static void Reflect(engine::Reflector<ResultsSummary>& r);

  engine::Text* ModeText = nullptr;     // scene
  engine::Text* BalanceText = nullptr;  // scene

  void OnEnable() override;

  // "ONE WAY  -  HIGHWAY" and the like.
  static std::string RideName(int mode, int city);
};

}  // namespace game
