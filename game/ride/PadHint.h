#pragma once
// On the HUD's GAS and BRAKE pads: they light while held, by touch, key or gamepad alike, and once
// the player has used keys or a gamepad they show which key (or button) works them beside their
// touch picture: a player at a keyboard sees that Up is the throttle.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PadHint : public engine::Behaviour {
  LS_BEHAVIOUR(PadHint)

 public:
  enum Pad { Gas = 0, Brake = 1 };
  static void Reflect(engine::Reflector<PadHint>& r);

  int pad = Gas;
  engine::Image* Plate = nullptr;        // scene: the pad itself
  engine::GameObject* KeyCap = nullptr;  // scene: the hint, shown for keys and gamepads
  engine::Text* KeyText = nullptr;       // scene: its caption
  glm::vec4 idle{1.0f};
  glm::vec4 lit{1.0f};

  void Update() override;

  // What the hint says for a pad and the device last used ("" for touch: no hint).
  static std::string KeyName(int pad, int device);
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace game
