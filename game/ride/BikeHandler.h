#pragma once
// The player's motorbike. One copy of the chosen bike model is spawned per ride and reached
// through `BikeHandler::instance`. The ride controller changes `BikeSpeed` every frame and hands
// the bike, at start-up, the scenery pieces and traffic cars it moves back at each rebasing.
//
// Rebasing contract: whenever the bike moves itself and the world back by an offset, it tells
// the controller with GameManager::instance->OnRebased(offset) in the same frame, so the jump is
// not counted as distance ridden.
//
// This holds the bike's data today; its frame step (rebasing, speed label, top speed) and its
// physics step (velocity, steering, lean, handlebar) and the paint and gloves at start join here.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class TextMesh;
}

namespace game {

class BikeHandler : public engine::Behaviour {
  LS_BEHAVIOUR(BikeHandler)

 public:
  static void Reflect(engine::Reflector<BikeHandler>& r);

  std::vector<engine::GameObject*> City;        // scenery pieces moved at rebasing
  std::vector<engine::GameObject*> TrafficCar;  // traffic cars moved at rebasing
  std::vector<engine::GameObject*> Hand;        // scene: rider's hands that wear the gloves
  std::vector<engine::GameObject*> BodyParts;   // scene: parts that take the paint
  static inline BikeHandler* instance = nullptr;
  glm::vec3 movement{0.0f};
  glm::vec3 rotateDir{0.0f};
  glm::vec3 rotateHandleBar{0.0f};
  engine::GameObject* HandleBar = nullptr;  // scene
  float BikeSpeed = 20.0f;
  float MaxBikeSpeed = 20.0f;
  engine::TextMesh* SpeedText = nullptr;  // scene: the speed label on the model
  std::vector<float> limits;              // scene: lowest and highest x the bike may take

  void Start() override;
  void OnDestroy() override;
  // The model's own parts follow a copy of the model.
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
