#pragma once
// The loading screen's ring shows what its label says: filled as far as the percentage the
// loading routine writes into the label, while the ring itself keeps turning.
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadingRing : public engine::Behaviour {
  LS_BEHAVIOUR(LoadingRing)

 public:
  static void Reflect(engine::Reflector<LoadingRing>&) {}

  engine::Image* Ring = nullptr;  // scene: the filled ring
  engine::Text* Label = nullptr;  // scene: "0%" .. "100%"

  void Update() override;

  // The fraction a label such as "90%" stands for (0 for one without a number).
  static float FractionOf(const std::string& label);
};

}  // namespace game
