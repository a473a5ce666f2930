#pragma once
// The garage's paint picker: a vertical hue strip beside a saturation-value square, each with a
// knob. It draws both gradients from tiny textures, follows the primary pointer while it is held
// on one of them, and sends every new colour to the body parts of the showroom bike on display,
// so the model shows the paint live; every drag step makes the garage's buy-paint button usable.
//
// The strip and the square are its children "Hue" and "SaturationValue" (pivots at their lower
// left corners, equally tall), each with a child "Knob".
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"

namespace engine {
class RectTransform;
}

namespace game {

class PaintSelector : public engine::Behaviour {
  LS_BEHAVIOUR(PaintSelector)

 public:
  using Color = engine::Color;
  static void Reflect(engine::Reflector<PaintSelector>& r);

  std::string colorSetFunctionName = "OnSetNewColor";  // designer: the garage names "OnSetColor"
  Color _color{0.0f, 1.0f, 0.0f, 1.0f};

  void Start() override;
  void Update() override;

  void Setup(const Color& inputColor);
  static void RGBToHSV(const Color& color, float& h, float& s, float& v);

  // Read-outs of the current set-up, for tests and dumps.
  float Hue() const { return hue_; }
  float Saturation() const { return saturation_; }
  float Value() const { return value_; }
  Color TopRightColor() const { return satvalColors_[3]; }
  bool Dragging() const { return update_ != &PaintSelector::idle; }

  // The knobs moved by keys (PaintKnob), by a fraction of the strip's or the square's size, the
  // way a drag to there moves them. False when the knob is already at that end.
  bool MoveHueKnob(float fraction);
  bool MoveSaturationValueKnob(const glm::vec2& fraction);

 private:
  void idle();
  void dragH();
  void dragSV();
  // Where a drag (or a key) puts the knob, in the strip's or square's local pixels.
  void HueKnobTo(float y);
  void SaturationValueKnobTo(const glm::vec2& at);
  void applyHue();
  void applySaturationValue();
  void resetSatValTexture();
  // The primary pointer's position in `go`'s rect, clamped into it; true when it lay inside.
  bool GetLocalMouse(engine::GameObject* go, glm::vec2& result) const;
  static glm::vec2 GetWidgetSize(engine::GameObject* go);
  engine::GameObject* GO(const std::string& name) const;
  static void PlaceKnob(engine::GameObject* knob, const glm::vec2& at, bool keepX);
  void MakePurchasable() const;

  void (PaintSelector::*update_)() = nullptr;
  float hue_ = 0.0f, saturation_ = 0.0f, value_ = 0.0f;
  std::array<Color, 6> hueColors_{};
  std::array<Color, 4> satvalColors_{};
  engine::GameObject* hueGO_ = nullptr;
  engine::GameObject* hueKnob_ = nullptr;
  engine::GameObject* satvalGO_ = nullptr;
  engine::GameObject* satvalKnob_ = nullptr;
  engine::TexturePtr hueTex_;
  engine::TexturePtr satvalTex_;
  glm::vec2 hueSz_{0.0f};
  glm::vec2 satvalSz_{0.0f};
  int lenght_ = 0;
  bool setUp_ = false;
};

}  // namespace game
