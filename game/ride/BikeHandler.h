#pragma once
// The player's motorbike. One copy of the chosen bike model is spawned per ride and reached
// through `BikeHandler::instance`. The ride controller changes `BikeSpeed` every frame (its speed
// model); the bike turns that speed into motion every physics step, steers from the tilt or the
// steering buttons, leans and turns its handlebar, and keeps the world's coordinates small by
// moving itself and everything around it back by 1000 units whenever it passes z = 1000.
//
// Rebasing contract: whenever the bike moves itself and the world back by an offset, it tells
// the controller with GameManager::instance->OnRebased(offset) in the same frame, so the jump is
// not counted as distance ridden.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Rigidbody;
class TextMesh;
}  // namespace engine

namespace game {

class BikeHandler : public engine::Behaviour {
  LS_BEHAVIOUR(BikeHandler)

 public:
  static void Reflect(engine::Reflector<BikeHandler>& r);

  // The world is moved back by this much whenever the bike passes it.
  static constexpr float kRebaseDistance = 1000.0f;

  std::vector<engine::GameObject*> City;        // scenery pieces moved at rebasing
  std::vector<engine::GameObject*> TrafficCar;  // traffic cars moved at rebasing
  std::vector<engine::GameObject*> Hand;        // scene: rider's hands that wear the gloves
  std::vector<engine::GameObject*> BodyParts;   // scene: parts that take the paint
  static inline BikeHandler* instance = nullptr;
  glm::vec3 movement{0.0f};         // (sideways, 0, forward) per physics step, before scaling
  glm::vec3 rotateDir{0.0f};        // lean target: pitch, yaw, roll in degrees
  glm::vec3 rotateHandleBar{0.0f};  // handlebar target: pitch, yaw, roll in degrees
  engine::GameObject* HandleBar = nullptr;  // scene
  float BikeSpeed = 20.0f;
  float MaxBikeSpeed = 20.0f;
  engine::TextMesh* SpeedText = nullptr;  // scene: the speed label on the model
  std::vector<float> limits;              // scene: lowest and highest x the bike may take

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // The physics body on the bike model (null when the model has none).
  engine::Rigidbody* body() const { return body_; }

 private:
  void PaintAndGloves();
  void Rebase();
  // Steering targets and the (sideways, 0, forward) step for this physics step.
  glm::vec3 Steer(float dt);
  void Lean(float dt);
  // The sideways velocity that keeps the bike inside its limits after this step's motion.
  void HoldInsideLimits(float dt);

  engine::Rigidbody* body_ = nullptr;
  bool warnedLimits_ = false;
};

}  // namespace game
