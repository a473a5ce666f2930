#pragma once
// The sensor at a traffic car's nose. Every frame it looks a few units ahead along the car's
// forward: a car body ("Destroy") found there makes its own car brake and the car ahead speed
// away. It looks past trigger volumes, which are nothing a car can run into.
//
// The same volume counts the bike's close passes (ComboHandlerScoring.cpp): the bike's near-miss
// zone entering it at high speed grows the combo, scores min(100 x combo, the bike's cap), shows
// a "+points" popup and, while the hardest overtake achievement is still open, counts the pass
// towards the speed-band achievements.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
struct RaycastHit;
}  // namespace engine

namespace game {

class ComboHandler : public engine::Behaviour {
  LS_BEHAVIOUR(ComboHandler)

 public:
  // The "+points" popup of a close pass, over the HUD's canvas (with a MAX badge at the cap).
  static void ShowComboPopUp(int points);
  static void Reflect(engine::Reflector<ComboHandler>& r);

  // A single pass is no combo yet: the combo plate comes in with this pass of a combo.
  static constexpr int kComboLabelFrom = 2;

  float sensorLength = 3.0f;
  glm::vec3 frontSensorPosition{0.0f, 0.2f, 0.5f};  // y up, z ahead of the sensor
  float frontSideSensorPosition = 0.2f;             // to the sensor's right
  // Overtakes are counted towards the speed-band achievements; copied from the game services
  // when the sensor starts.
  bool Overtake_over_240 = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& collider) override;

  // Points for the pass that makes the combo `obj` long: min(100 x obj, Constant::MaxComboVal).
  int ComboValue(int obj) const;
  // Counts one overtake at bike speed `obj` in every speed band it reaches, then unlocks what
  // that completed.
  void unlockOvertakeAchievements(float obj);
  // Unlocks the achievements whose per-ride counters have just reached their targets.
  void UnlockPerticulerAchievement();

  // Where the ray starts, in the world.
  glm::vec3 SensorOrigin() const;

 private:
  static constexpr int kMaxSeeThrough = 4;
  static constexpr float kSkin = 1e-3f;
  bool LookAhead(engine::RaycastHit& hit) const;
  // SensorOrigin for a sensor turned by `turn` in the world (its rotation()).
  glm::vec3 SensorOrigin(const glm::quat& turn) const;
  bool AnyCarWithinReach(const glm::vec3& from, const glm::vec3& dir) const;
  static bool Cast(const glm::vec3& from, const glm::vec3& dir, engine::RaycastHit& hit,
                   float length, const std::vector<engine::Collider*>& among);
  bool warned_ = false;  // a template without its car was reported once
};

}  // namespace game
