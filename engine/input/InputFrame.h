#pragma once
// Everything the game could read from Input in one frame, as the driver left it just before the
// frame ran. Captured in the window and fed back later (Input::Replay), it makes the game see the
// same frame again: the same touches in the same phases, the same presses and releases, the same
// tilt, the same movement to the bit.
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Held, pressed this frame and released this frame, as one small number: bit 0, 1 and 2.
struct ButtonBits {
  bool held = false, down = false, up = false;
  bool operator==(const ButtonBits&) const = default;
};

struct InputFrame {
  std::vector<Touch> touches;
  glm::vec3 acceleration{0.0f, 0.0f, -1.0f};
  bool mousePresent = false;
  glm::vec2 mousePosition{0.0f};
  glm::vec2 mouseDelta{0.0f};
  ButtonBits mouse[3];
  std::map<std::string, ButtonBits> buttons;
  bool back = false;
  float scroll = 0.0f;

  bool operator==(const InputFrame& o) const;
};

}  // namespace engine
