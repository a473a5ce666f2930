#include "game/ride/PadHint.h"

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ride/GameManager.h"

namespace game {

std::string PadHint::KeyName(int pad, int device) {
  using D = engine::Input::Device;
  switch (static_cast<D>(device)) {
    case D::Keyboard:
      return pad == Gas ? "UP / W" : "DOWN / S";
    case D::Gamepad:
      return pad == Gas ? "A / RT" : "B";
    default:
      return "";
  }
}

void PadHint::Update() {
  const GameManager* gm = GameManager::instance;
  held_ = gm && (pad == Gas ? gm->flag_For_AccelaratorDown : gm->flag_For_Break);
  if (Plate) Plate->color = held_ ? lit : idle;
  transform()->localScale = held_ ? glm::vec3(0.95f, 0.95f, 1.0f) : glm::vec3(1.0f);
  const std::string name = KeyName(pad, static_cast<int>(engine::Input::lastDevice));
  if (KeyCap && KeyCap->activeSelf() != !name.empty()) KeyCap->SetActive(!name.empty());
  if (KeyText && !name.empty() && KeyText->text != name) KeyText->text = name;
}

void PadHint::Reflect(engine::Reflector<PadHint>& r) {
  r.Field("pad", &PadHint::pad).Computed("held", [](const PadHint& h) -> engine::Value {
    return h.held();
  });
}

}  // namespace game
