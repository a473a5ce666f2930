#pragma once
// What a crash looks like. At game over the bike's own object goes off, so in the chase view a
// wreck takes its place in the picture: a copy of the bike's and rider's meshes, never the ride's
// object, that slides away and tumbles with sparks. It is held where the crash camera looks,
// however that camera falls and spins, so the player always sees it. The car that was hit shows
// a dent and shakes for a moment while its body coasts on.
//
// None of it is the ride: the wreck is made for the picture only (out of the state hash, with its
// own random numbers, no volumes), and the car's dent and shake change only what is drawn (its
// body, bounds and pose stay the ride's). Any slow motion is the wreck's own clock.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class TrafficCarHandle;

class CrashPicture : public engine::Behaviour {
  LS_BEHAVIOUR(CrashPicture)

 public:
  static void Reflect(engine::Reflector<CrashPicture>& r);
  static inline CrashPicture* instance = nullptr;

  // Designer values.
  float slideSpeed = 9.0f;     // units per second the wreck leaves the camera with
  float slideDrag = 1.6f;      // how fast that slide dies away (per second)
  float tumbleSpeed = 540.0f;  // degrees per second of roll at the start
  float slowMotion = 0.3f;     // the wreck's own clock runs this fast at first...
  float slowFor = 0.4f;        // ...for these real seconds, then eases to full speed
  float dentDepth = 0.28f;     // how far the car's panel goes in at the contact
  float dentRadius = 1.0f;
  float shakeAmount = 0.12f;  // the hit car's shake, units
  float shakeFor = 0.6f;      // seconds

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // The car the bike has just met hard enough to end the run (null: none known).
  TrafficCarHandle* hitCar = nullptr;

  // The run ended in a crash: its picture, while the bike's object is still there to be copied.
  // The wreck shows in the chase view only; from the rider's eyes the bike is out of sight.
  void Crash(engine::GameObject& bike, bool chaseView);

  engine::GameObject* wreck() const { return wreck_; }
  // The wreck's own time since the crash (slowed at first).
  float wreckTime() const { return wreckTime_; }

  // The mesh a car body shows with a dent pressed in at `contact` (in the mesh's own space).
  static engine::Mesh Dented(const engine::Mesh& body, glm::vec3 contact, float depth,
                             float radius);

 private:
  void BuildWreck(engine::GameObject& bike);
  void PlaceWreck(float dt);
  // A place in the camera's frame moved just enough to be well inside its picture.
  glm::vec3 InsideTheView(glm::vec3 offset) const;
  void ShakeCar();
  void RestoreCar();
  void ClearWreck();

  engine::GameObject* wreck_ = nullptr;
  engine::ParticleSystem* sparks_ = nullptr;
  glm::vec3 startOffset_{0.0f};  // where the bike stood, in the camera's frame at the crash
  glm::quat startTurn_{1, 0, 0, 0};
  glm::vec3 slideDir_{0, 0, 1};
  float spinSign_ = 1.0f;
  float wreckTime_ = 0.0f;
  float realTime_ = 0.0f;

  TrafficCarHandle* car_ = nullptr;
  std::vector<engine::MeshRenderer*> carParts_;
  float carTime_ = 0.0f;
  float carGap_ = 0.0f;  // the car's distance ahead of the camera, to notice it being sent ahead
  uint32_t seed_ = 1;
};

}  // namespace game
