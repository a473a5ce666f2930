#pragma once
// Small helpers for laying out screen UI in scene builders: elements placed by anchor, text,
// pictures, panels and buttons wired to behaviour methods by name. Positions and sizes are
// canvas units of the 1280 x 720 reference layout, y up.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Value.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Image;
class Button;
class RectTransform;
}  // namespace engine

namespace content::ui {

using engine::Color;
using engine::GameObject;
using glm::vec2;

// Anchor points of the parent rect.
inline constexpr vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f},
    kCenter{0.5f, 0.5f}, kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

// An empty element of fixed size: anchors and pivot at `anchor`, its pivot `pos` from there.
GameObject* Element(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos, vec2 size);
// An element covering its parent (inset on every side).
GameObject* Stretched(const std::string& name, GameObject* parent, float inset = 0.0f);
engine::RectTransform* Rect(GameObject* obj);

// A picture filling the element. A null sprite draws the plain colour.
engine::Image* AddImage(GameObject* obj, engine::SpritePtr sprite, const Color& color,
                        bool raycastTarget = false);
engine::Text* AddText(GameObject* obj, const std::string& text, int fontSize, const Color& color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                      bool bold = false);

// A text element (not a pointer target).
engine::Text* Label(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos, vec2 size,
                    const std::string& text, int fontSize, const Color& color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    bool bold = false);
// A picture element.
engine::Image* Picture(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos,
                       vec2 size, const std::string& sprite, const Color& color);
// A dark gradient across the top of the screen, so white read-outs stay legible over a bright sky.
engine::Image* TopShade(GameObject* canvas);
// A rounded plate drawn for exactly its size, so its corners stay round.
engine::Image* Plate(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos, vec2 size,
                     float radius, const Color& color);

// Sends `method` (with `arg`) to `target` when the button is clicked. The target's behaviours
// answer through their registered methods, so a handler registered later needs no change here.
void OnClick(engine::Button* button, GameObject* target, const std::string& method,
             const engine::Value& arg = {});
// Press and release calls, for buttons that are held (accelerator, brake, boost, steering).
void OnHold(GameObject* obj, GameObject* target, const std::string& downMethod,
            const std::string& upMethod);

// A clickable plate with a caption.
engine::Button* TextButton(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos,
                           vec2 size, const std::string& caption, int fontSize,
                           const Color& plateColor, const Color& textColor);
// A round button with an icon; `iconScale` is the icon's share of the button's size.
engine::Button* RoundIconButton(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos,
                                float diameter, const std::string& icon, const Color& plateColor,
                                const Color& iconColor, float iconScale = 0.55f);
// A plate that reacts to being held (no click), with an icon and an optional caption under it.
GameObject* HoldPad(const std::string& name, GameObject* parent, vec2 anchor, vec2 pos, vec2 size,
                    float radius, const std::string& icon, const std::string& caption,
                    const Color& plateColor, const Color& iconColor);

}  // namespace content::ui
