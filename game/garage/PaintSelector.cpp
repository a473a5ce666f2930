#include "game/garage/PaintSelector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/ShowCaseHandler.h"

namespace game {

namespace {

using engine::Input;

const engine::Color kGrey{0.5019608f, 0.5019608f, 0.5019608f, 1.0f};

// The primary pointer: the mouse, which the first finger drives on a touch screen.
struct Pointer {
  glm::vec2 position{0.0f};
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame (or is not held at all)
};

Pointer PrimaryPointer() {
  Pointer p;
  p.position = Input::mousePosition;
  p.down = Input::GetMouseButtonDown(0);
  // A button that is simply not held also counts as up, so a drag still ends if the frame of the
  // release itself was missed.
  p.up = Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0);
  return p;
}

}  // namespace

void PaintSelector::Start() {
  // The first activation sets up with grey; the garage's own set-up with the bike's paint follows
  // at once when it is the garage that opened the picker.
  if (!setUp_) Setup(kGrey);
}

void PaintSelector::Update() {
  // Null until Setup has run, so the picker ignores input before its textures and sizes exist.
  if (update_) (this->*update_)();
}

// Gives hue in sixths of the colour circle, 0 to 6, not in degrees. Orange (1, 0.5, 0) has d = 1
// and gives hue 0.5, saturation 1, value 1. A grey has d = 0 and keeps hue 0 with saturation 0.
void PaintSelector::RGBToHSV(const Color& c, float& h, float& s, float& v) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float d = max - min;
  h = 0.0f;
  if (d != 0.0f) {
    if (max == c.r) {
      const float x = (c.g - c.b) / d;
      // Wraps a negative hue to the top of the circle: (1, 0, 0.5) gives x = -0.5, which becomes
      // 5.5.
      h = x - 6.0f * std::floor(x / 6.0f);
    } else if (max == c.g) {
      h = (c.b - c.r) / d + 2.0f;
    } else {
      h = (c.r - c.g) / d + 4.0f;
    }
  }
  // Black has no largest component to divide by, so its saturation is set to 0.
  s = max == 0.0f ? 0.0f : d / max;
  v = max;
}

// May be called again for another bike: it rebuilds the textures, takes the part count afresh and
// drops any drag in progress by returning to idle.
void PaintSelector::Setup(const Color& inputColor) {
  setUp_ = true;
  ShowCaseHandler* garage = ShowCaseHandler::instance;
  lenght_ = 0;
  if (garage && garage->bikeIndex >= 0 &&
      garage->bikeIndex < static_cast<int>(garage->AllBike.size()))
    lenght_ =
        static_cast<int>(garage->AllBike[static_cast<size_t>(garage->bikeIndex)].BodyParts.size());

  hueGO_ = GO("Hue");
  hueKnob_ = GO("Hue/Knob");
  satvalGO_ = GO("SaturationValue");
  satvalKnob_ = GO("SaturationValue/Knob");
  hueColors_ = {Color(1, 0, 0, 1), Color(1, 0.92156863f, 0.015686275f, 1),
                Color(0, 1, 0, 1), Color(0, 1, 1, 1),
                Color(0, 0, 1, 1), Color(1, 0, 1, 1)};
  // Corners in the order lower left, lower right, upper left, upper right. The bottom two are
  // black because value is 0 there; the last is a placeholder until applyHue puts the current hue
  // in it.
  satvalColors_ = {Color(0, 0, 0, 1), Color(0, 0, 0, 1), Color(1, 1, 1, 1), hueColors_[0]};

  hueTex_ = engine::Texture::Create("PickerHue", 1, 7);
  // Seven pixels for six colours: i % 6 brings red back as the seventh, so the strip ends on the
  // colour it starts with.
  for (int i = 0; i < 7; ++i) hueTex_->SetPixel(0, i, hueColors_[static_cast<size_t>(i % 6)]);
  hueTex_->Touch();
  if (auto* img = hueGO_ ? hueGO_->GetComponent<engine::Image>() : nullptr)
    img->sprite = engine::Sprite::Create("PickerHue", hueTex_, glm::vec4(0, 0.5f, 1, 6));
  hueSz_ = GetWidgetSize(hueGO_);

  satvalTex_ = engine::Texture::Create("PickerSatVal", 2, 2);
  if (auto* img = satvalGO_ ? satvalGO_->GetComponent<engine::Image>() : nullptr)
    img->sprite = engine::Sprite::Create("PickerSatVal", satvalTex_, glm::vec4(0.5f, 0.5f, 1, 1));
  satvalSz_ = GetWidgetSize(satvalGO_);

  RGBToHSV(inputColor, hue_, saturation_, value_);
  applyHue();
  applySaturationValue();
  PlaceKnob(satvalKnob_, glm::vec2(saturation_ * satvalSz_.x, value_ * satvalSz_.y), false);
  // Uses the square's height for the strip's knob, which fits only while both widgets are equally
  // tall.
  PlaceKnob(hueKnob_, glm::vec2(0.0f, hue_ / 6.0f * satvalSz_.y), true);
  update_ = &PaintSelector::idle;
}

void PaintSelector::resetSatValTexture() {
  if (!satvalTex_) return;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i)
      satvalTex_->SetPixel(i, j, satvalColors_[static_cast<size_t>(i + 2 * j)]);
  satvalTex_->Touch();
}

void PaintSelector::applyHue() {
  const int i0 = std::clamp(static_cast<int>(std::floor(hue_)), 0, 5);
  const int i1 = (i0 + 1) % 6;
  const float t = std::clamp(hue_ - static_cast<float>(i0), 0.0f, 1.0f);
  const Color& a = hueColors_[static_cast<size_t>(i0)];
  const Color& b = hueColors_[static_cast<size_t>(i1)];
  satvalColors_[3] = a + (b - a) * t;
  resetSatValTexture();
}

// Weighs the four corners by saturation and value, the same blend the square shows. With a red
// hue, saturation 0.5 and value 1, half white and half red give (1, 0.5, 0.5). The weights add up
// to 1 and each corner has alpha 1, so the paint stays opaque.
void PaintSelector::applySaturationValue() {
  const float s = saturation_, v = value_;
  const Color c = (1 - s) * (1 - v) * satvalColors_[0] + s * (1 - v) * satvalColors_[1] +
                  (1 - s) * v * satvalColors_[2] + s * v * satvalColors_[3];
  const Color d = c - _color;
  // A pointer held still yields the same colour each frame; stopping here spares the parts a
  // repeated message.
  if (glm::dot(d, d) < 9.9999994e-11f) return;
  _color = c;
  ShowCaseHandler* garage = ShowCaseHandler::instance;
  if (!garage || garage->bikeIndex < 0 ||
      garage->bikeIndex >= static_cast<int>(garage->AllBike.size()))
    return;
  // Read afresh: only the parts the bike on display has, and only those that still exist.
  const auto& parts = garage->AllBike[static_cast<size_t>(garage->bikeIndex)].BodyParts;
  // lenght_ dates from Setup, while the bike on display may have changed since, so the smaller
  // count keeps the index inside the current list.
  const int count = std::min(lenght_, static_cast<int>(parts.size()));
  for (int i = 0; i < count; ++i)
    if (engine::GameObject* part = parts[static_cast<size_t>(i)]; part && !part->isDestroyed())
      part->SendMessage(colorSetFunctionName, _color);
}

void PaintSelector::idle() {
  const Pointer p = PrimaryPointer();
  if (!p.down) return;
  glm::vec2 at;
  // Only the state changes here; the drag itself starts with the next Update. Even a short tap
  // therefore gets one drag step, which applies the colour before the release is seen.
  if (GetLocalMouse(hueGO_, at))
    update_ = &PaintSelector::dragH;
  else if (GetLocalMouse(satvalGO_, at))
    update_ = &PaintSelector::dragSV;
}

void PaintSelector::dragH() {
  glm::vec2 p;
  GetLocalMouse(hueGO_, p);
  HueKnobTo(p.y);
  if (PrimaryPointer().up) update_ = &PaintSelector::idle;
}

void PaintSelector::dragSV() {
  glm::vec2 p;
  GetLocalMouse(satvalGO_, p);
  SaturationValueKnobTo(p);
  if (PrimaryPointer().up) update_ = &PaintSelector::idle;
}

void PaintSelector::HueKnobTo(float y) {
  MakePurchasable();
  hue_ = hueSz_.y > 0.0f ? y / hueSz_.y * 6.0f : 0.0f;
  applyHue();
  applySaturationValue();
  PlaceKnob(hueKnob_, glm::vec2(0.0f, y), true);
}

void PaintSelector::SaturationValueKnobTo(const glm::vec2& at) {
  MakePurchasable();
  saturation_ = satvalSz_.x > 0.0f ? at.x / satvalSz_.x : 0.0f;
  value_ = satvalSz_.y > 0.0f ? at.y / satvalSz_.y : 0.0f;
  applySaturationValue();
  PlaceKnob(satvalKnob_, at, false);
}

bool PaintSelector::MoveHueKnob(float fraction) {
  if (!setUp_ || hueSz_.y <= 0.0f) return false;
  const float from = hue_ / 6.0f * hueSz_.y;
  const float to = std::clamp(from + fraction * hueSz_.y, 0.0f, hueSz_.y);
  if (std::abs(to - from) < 1e-3f) return false;
  HueKnobTo(to);
  return true;
}

bool PaintSelector::MoveSaturationValueKnob(const glm::vec2& fraction) {
  if (!setUp_ || satvalSz_.x <= 0.0f || satvalSz_.y <= 0.0f) return false;
  const glm::vec2 from(saturation_ * satvalSz_.x, value_ * satvalSz_.y);
  const glm::vec2 to = glm::clamp(from + fraction * satvalSz_, glm::vec2(0.0f), satvalSz_);
  if (glm::distance(to, from) < 1e-3f) return false;
  SaturationValueKnobTo(to);
  return true;
}

void PaintSelector::MakePurchasable() const {
  if (ShowCaseHandler* garage = ShowCaseHandler::instance)
    if (garage->PurchaseColor_btn) garage->PurchaseColor_btn->interactable = true;
}

bool PaintSelector::GetLocalMouse(engine::GameObject* go, glm::vec2& result) const {
  auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  glm::vec2 local;
  if (!rect->ScreenPointToLocalPoint(PrimaryPointer().position, local)) return false;
  const engine::Rect r = rect->rect();
  // Written even when the pointer is outside, which is what the drag states rely on; the return
  // value tests the unclamped point.
  result =
      glm::vec2(std::clamp(local.x, r.x, r.x + r.width), std::clamp(local.y, r.y, r.y + r.height));
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

glm::vec2 PaintSelector::GetWidgetSize(engine::GameObject* go) {
  auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->size() : glm::vec2(0.0f);
}

// Looks up a child by its path below this object; a missing one gives null, which the callers
// tolerate by skipping that widget.
engine::GameObject* PaintSelector::GO(const std::string& name) const {
  engine::Transform* t = transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

// Knobs move by their anchored position, which is what the layout reads; the strip's knob keeps
// its own x.
void PaintSelector::PlaceKnob(engine::GameObject* knob, const glm::vec2& at, bool keepX) {
  auto* rect = knob ? knob->GetComponent<engine::RectTransform>() : nullptr;
  if (rect) rect->anchoredPosition = glm::vec2(keepX ? rect->anchoredPosition.x : at.x, at.y);
}

void PaintSelector::Reflect(engine::Reflector<PaintSelector>& r) {
  r.Method("Setup", &PaintSelector::Setup)
      .Field("colorSetFunctionName", &PaintSelector::colorSetFunctionName)
      .Computed("_color", [](const PaintSelector& p) -> engine::Value { return p._color; })
      .Computed("Hue", [](const PaintSelector& p) -> engine::Value { return p.hue_; })
      .Computed("Saturation", [](const PaintSelector& p) -> engine::Value { return p.saturation_; })
      .Computed("Value", [](const PaintSelector& p) -> engine::Value { return p.value_; })
      .Computed("Dragging", [](const PaintSelector& p) -> engine::Value { return p.Dragging(); })
      .Field("hueGO_", &PaintSelector::hueGO_)
      .Field("hueKnob_", &PaintSelector::hueKnob_)
      .Field("satvalGO_", &PaintSelector::satvalGO_)
      .Field("satvalKnob_", &PaintSelector::satvalKnob_);
}

}  // namespace game
