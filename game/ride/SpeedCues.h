#pragma once
// The HUD's speed cues: streaks rushing out towards the screen's edges at high speed, and while
// the boost burns a warm vignette over the picture and a lit boost button. Everything is a few
// screen images moved and tinted each frame; nothing of the ride's rules is read or changed
// beyond the speed and the boost flags.
//
// The streaks stay in a band along the edges (never over the road ahead, where the player reads
// the traffic) and are laid out by a fixed pattern, not the game's random source.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class SpeedCues : public engine::Behaviour {
  LS_BEHAVIOUR(SpeedCues)

 public:
  static void Reflect(engine::Reflector<SpeedCues>& r);

  std::vector<engine::Image*> Streaks;        // scene: thin images under a full-screen holder
  engine::Image* BoostVignette = nullptr;     // scene: a full-screen image, clear in the middle
  engine::Image* BoostButtonPlate = nullptr;  // scene: the boost button's plate
  engine::Image* BoostButtonGlow = nullptr;   // scene: a glow behind the boost button
  engine::Color buttonIdle{0.14f, 0.17f, 0.23f, 0.78f};
  engine::Color buttonLit{1.0f, 0.62f, 0.1f, 1.0f};
  float streaksFromSpeed = 140.0f;  // no streaks below; full strength at the bike's top speed
  float streakAlpha = 0.55f;
  float vignetteAlpha = 0.5f;
  float fadeRate = 4.0f;  // per second, for the vignette and the button

  // Strength of the streaks at this speed, 0 to 1.
  float StreakStrength(float speed, float topSpeed) const;
  float boostGlow() const { return boost_; }

  void Start() override;
  void Update() override;

 private:
  void MoveStreaks(float dt, float strength, float speed);
  void ShowBoost(float dt);

  std::vector<float> along_;  // each streak's distance out from the middle, 0 to 1
  // What a streak's every frame would otherwise look up again: its rectangle and its holder's,
  // its direction out from the middle, and its turn for the holder size it was worked out for.
  struct Placed {
    const engine::Image* image = nullptr;       // the streak these are for
    const engine::Transform* holder = nullptr;  // its parent when they were found
    engine::RectTransform* rect = nullptr;
    const engine::RectTransform* area = nullptr;
    glm::vec2 dir{0.0f};
    bool turned = false;
    glm::vec2 turnedFor{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  };
  std::vector<Placed> placed_;
  float boost_ = 0.0f;
};

}  // namespace game
