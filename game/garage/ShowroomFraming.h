#pragma once
// On the showroom's camera, a child of the turning rig: keeps the bike on display big and whole
// in the part of the window that the garage's panels leave free. The camera keeps its angle on
// the rig; only its place on the rig moves: back or forward so the bike fills that part of the
// window whatever the window's shape, and sideways so the bike sits in its middle (a shifted
// lens, so the bike is not seen more from the side for being off-centre). When a panel slides
// in or out, the bike glides to the new free space.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace game {

class ShowroomFraming : public engine::Behaviour {
  LS_BEHAVIOUR(ShowroomFraming)

 public:
  static void Reflect(engine::Reflector<ShowroomFraming>& r);

  enum class Side { Left, Right, Bottom, Top };
  // A panel that takes room from one edge of the window, as far as its part on screen reaches.
  struct Blocker {
    engine::GameObject* panel = nullptr;
    Side side = Side::Bottom;
  };

  engine::Camera* cam = nullptr;        // scene value: the camera on this object
  engine::Canvas* canvas = nullptr;     // scene value: the canvas the panels are laid out on
  std::vector<Blocker> blockers;        // scene value
  glm::vec3 subject{2.3f, 1.4f, 0.0f};  // scene value: width and height (m) kept in view
  float fieldOfView = 50.0f;  // scene value: the lens the distance is worked out for, so a pinch
                              // zoom still makes the bike bigger or smaller
  float margin = 20.0f;       // canvas units kept clear between the bike and a panel
  float glide = 8.0f;         // how quickly (per second) the bike follows the free space

  void LateUpdate() override;

  // The free part of the window, in pixels, for the panels as they stand now.
  engine::Rect FreeArea() const;

 private:
  glm::ivec2 window_{0};   // the window size the bike was last placed for
  glm::vec3 shift_{0.0f};  // the lens shift (x, y as fractions of the half view) and distance
};

}  // namespace game
