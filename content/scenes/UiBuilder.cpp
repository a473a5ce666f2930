/*
 * Layered helpers that build interface elements in code. Element and Stretched create placed
 * objects, AddImage and AddText put graphics on them, and Label, Picture and Plate join the two
 * steps; the buttons and hold pads are composed from those. Touches are meant for the plate of a
 * control, so text is never a raycast target and the controls switch their plate on. Handlers are
 * attached separately, by target object and method name, through OnClick and OnHold.
 */
#include "content/scenes/UiBuilder.h"

#include <algorithm>

#include "content/textures/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content::ui {

using engine::RectTransform;

// Reuses a RectTransform the object already has, so calling it repeatedly on one object adds no
// second component.
engine::RectTransform* Rect(GameObject* obj) {
  auto* rt = obj->GetComponent<RectTransform>();
  return rt ? rt : obj->AddComponent<RectTransform>();
}

GameObject* Element(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos, vec2 size) {
  // A null parent is allowed and creates the object without one.
  GameObject* obj = GameObject::Create(name, parent ? parent->transform() : nullptr);
  Rect(obj)->Place(anchor, pos, size);
  return obj;
}

GameObject* Stretched(const std::string& name, GameObject* parent, float inset) {
  GameObject* obj = GameObject::Create(name, parent ? parent->transform() : nullptr);
  Rect(obj)->Stretch(inset);
  return obj;
}

engine::Image* AddImage(GameObject* obj, engine::SpritePtr sprite, const Color& color,
                        bool raycastTarget) {
  auto* img = obj->AddComponent<engine::Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  img->raycastTarget = raycastTarget;
  return img;
}

engine::Text* AddText(GameObject* obj, const std::string& text, int fontSize, const Color& color,
                      engine::TextAnchor alignment, bool bold) {
  auto* t = obj->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  t->bold = bold;
  // Keeps captions out of hit testing, so a touch on a button's text reaches the plate behind it.
  t->raycastTarget = false;
  return t;
}

engine::Text* Label(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos, vec2 size,
                    const std::string& text, int fontSize, const Color& color,
                    engine::TextAnchor alignment, bool bold) {
  return AddText(Element(name, parent, anchor, pos, size), text, fontSize, color, alignment, bold);
}

engine::Image* Picture(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos,
                       vec2 size, const std::string& sprite, const Color& color) {
  return AddImage(Element(name, parent, anchor, pos, size), sprites::Get(sprite), color);
}

engine::Image* TopShade(GameObject* canvas) {
  GameObject* shade = GameObject::Create("TopShade", canvas->transform());
  engine::RectTransform* rt = Rect(shade);
  // Anchors at both top corners make the shade follow the canvas width. With the pivot on the top
  // edge, a sizeDelta of (0, 170) adds no width and hangs 170 units down: 1280 by 170 on a canvas
  // 1280 wide.
  rt->anchorMin = vec2(0, 1);
  rt->anchorMax = vec2(1, 1);
  rt->pivot = vec2(0.5f, 1);
  rt->sizeDelta = vec2(0, 170);
  return AddImage(shade, sprites::Get("FadeUp"), Color(0, 0, 0, 0.45f));
}

engine::Image* Plate(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos, vec2 size,
                     float radius, const Color& color) {
  // The panel sprite is requested for this exact size and radius, with fractions cut off: a width
  // of 120.5 asks for 120, while the element itself keeps 120.5.
  auto sprite = sprites::RoundedPanel(static_cast<int>(size.x), static_cast<int>(size.y),
                                      static_cast<int>(radius));
  return AddImage(Element(name, parent, anchor, pos, size), sprite, color);
}

void OnClick(engine::Button* button, GameObject* target, const std::string& method,
             const engine::Value& arg) {
  // A null button is skipped silently, so callers can pass an optional one.
  if (button) button->onClick.AddCall(target, method, arg);
}

void OnHold(GameObject* obj, GameObject* target, const std::string& downMethod,
            const std::string& upMethod) {
  // An existing trigger is reused, so a second OnHold on the same object adds its calls to that
  // trigger instead of creating another.
  auto* trigger = obj->GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = obj->AddComponent<engine::EventTrigger>();
  trigger->Get(engine::EventTriggerType::PointerDown).AddCall(target, downMethod);
  trigger->Get(engine::EventTriggerType::PointerUp).AddCall(target, upMethod);
}

// The returned button has no click handler yet; it does nothing of the caller's until OnClick is
// used on it.
engine::Button* TextButton(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos,
                           vec2 size, const std::string& caption, int fontSize,
                           const Color& plateColor, const Color& textColor) {
  // The corner radius is half the height, capped at 22: a height of 30 gives 15 and fully round
  // ends, a height of 60 gives 22.
  engine::Image* plate =
      Plate(name, parent, anchor, pos, size, std::min(size.y * 0.5f, 22.0f), plateColor);
  plate->raycastTarget = true;
  GameObject* obj = plate->gameObject();
  auto* button = obj->AddComponent<engine::Button>();
  button->targetGraphic = plate;
  AddText(Stretched("Text", obj), caption, fontSize, textColor, engine::TextAnchor::MiddleCenter,
          true);
  return button;
}

engine::Button* RoundIconButton(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos,
                                float diameter, const std::string& icon, const Color& plateColor,
                                const Color& iconColor, float iconScale) {
  GameObject* obj = Element(name, parent, anchor, pos, vec2(diameter));
  engine::Image* plate = AddImage(obj, sprites::Get("CircleButton"), plateColor, true);
  auto* button = obj->AddComponent<engine::Button>();
  button->targetGraphic = plate;
  // The icon is sized relative to the plate: a diameter of 80 with a scale of 0.5 gives 40 by 40.
  Picture("Icon", obj, kCenter, vec2(0), vec2(diameter * iconScale), icon, iconColor);
  return button;
}

// Adds no Button component and returns the object itself, which the caller can hand to OnHold to
// receive press and release.
GameObject* HoldPad(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos, vec2 size,
                    float radius, const std::string& icon, const std::string& caption,
                    const Color& plateColor, const Color& iconColor) {
  engine::Image* plate = Plate(name, parent, anchor, pos, size, radius, plateColor);
  plate->raycastTarget = true;
  GameObject* obj = plate->gameObject();
  // Based on the shorter side so the icon fits a pad of either orientation: 200 by 100 gives 62.
  const float iconSize = std::min(size.x, size.y) * 0.62f;
  // With a caption the icon moves up 12 units to leave room for the text near the bottom edge;
  // without one it stays centred.
  const float lift = caption.empty() ? 0.0f : 12.0f;
  Picture("Icon", obj, kCenter, vec2(0, lift), vec2(iconSize), icon, iconColor);
  if (!caption.empty())
    Label("Caption", obj, kBottom, vec2(0, 16), vec2(size.x, 22), caption, 16, iconColor,
          engine::TextAnchor::MiddleCenter, true);
  return obj;
}

}  // namespace content::ui
