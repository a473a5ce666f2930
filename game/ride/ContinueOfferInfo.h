#pragma once
// What the continue offer puts at stake: the seconds left to decide, counted from the offer's own
// clock animation, and what a continue keeps of the run so far (score, distance, overtakes).
#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class ContinueOfferInfo : public engine::Behaviour {
  LS_BEHAVIOUR(ContinueOfferInfo)

 public:
  static void Reflect(engine::Reflector<ContinueOfferInfo>& r);

  engine::Animator* Clock = nullptr;  // scene: the offer's countdown (its length is the offer's)
  engine::Text* SecondsText = nullptr;
  engine::Text* ScoreText = nullptr;
  engine::Text* DistanceText = nullptr;
  engine::Text* OvertakesText = nullptr;

  void OnEnable() override;
  void Update() override;

  // Whole seconds left of a countdown of `length` seconds `elapsed` into it, rounded up, so the
  // offer reads "1" until its very end.
  static int SecondsLeft(float length, float elapsed);

 private:
  void Show();
};

}  // namespace game
