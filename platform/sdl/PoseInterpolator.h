#pragma once
// The game steps 30 times a second while the window draws as often as the display allows. Drawn
// as it stands after each step, motion would judder at 60 Hz and beyond; so every draw shows each
// object part way from its pose before the last step to its pose after it. The game's own state
// is never changed: poses are blended just for the draw and put back straight after.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace platform {

class PoseInterpolator {
 public:
  // An object that moved further than this in one step jumped (the world re-centred, a bike
  // put back on the road): it is drawn where it is, not swept across the gap.
  static constexpr float kJump = 25.0f;

  // After every game step: remembers each live object's pose and the one before it.
  void Capture(const engine::Engine& engine);
  // Before a draw: poses at `alpha` (0 the step before, 1 the last step) between the two.
  void Blend(float alpha);
  // After the draw: the poses of the last step again.
  void Restore();
  void Clear() { poses_.clear(); }

 private:
  struct Pose {
    unsigned long serial = 0;
    glm::vec3 prevPosition{0.0f}, position{0.0f};
    glm::quat prevRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};
    bool hasPrev = false;
    long seen = 0;
  };
  std::unordered_map<engine::GameObject*, Pose> poses_;
  std::vector<engine::GameObject*> blended_;
  long step_ = 0;
};

}  // namespace platform
