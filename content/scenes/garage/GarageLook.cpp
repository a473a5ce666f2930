// Pieces of the garage's look shared by its panel builders.
#include "content/scenes/UiBuilder.h"
#include "content/scenes/garage/GarageBuild.h"
#include "content/textures/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/ShowCaseHandler.h"

namespace content::garage {

using namespace ui;
using engine::TextAnchor;

// Builds the small parts that the garage's panel builders share: wired buttons, the selection
// frame, the padlock badge and the coin amount. Each helper puts its objects under a parent the
// caller passes, takes its colours from g.c where it isn't given them, and returns the one piece
// the caller still needs to fill, show or store. Clicks are bound by method name to the handler's
// game object, which target() returns, so the strings passed in must match names known there.
GameObject* Garage::target() const { return h.gameObject(); }

engine::Button* IconButton(const Garage& g, GameObject* parent, const std::string& name,
                           vec2 anchor, vec2 pos, float diameter, const std::string& icon,
                           const std::string& caption, const std::string& method) {
  // Caption and method are both optional; an empty string skips that step, leaving a bare icon or
  // a button that the caller wires itself.
  engine::Button* b =
      RoundIconButton(name, parent, anchor, pos, diameter, icon, g.c.panelLight, g.c.text, 0.5f);
  if (!caption.empty())
    Label("Caption", b->gameObject(), kBottom, vec2(0, -26), vec2(150, 22), caption, 15,
          g.c.textDim, TextAnchor::MiddleCenter, true);
  if (!method.empty()) OnClick(b, g.target(), method);
  return b;
}

engine::Button* WideButton(const Garage& g, GameObject* parent, const std::string& name,
                           vec2 anchor, vec2 pos, vec2 size, const std::string& caption,
                           const Color& plate, const Color& ink, const std::string& method,
                           int arg) {
  // The letter size follows the height, cut to a whole number: a button 72 high gets 30 (72 * 0.42
  // = 30.24).
  engine::Button* b = TextButton(name, parent, anchor, pos, size, caption,
                                 static_cast<int>(size.y * 0.42f), plate, ink);
  if (!method.empty()) {
    // Zero is a real card index, so only a negative arg means that the method is called without
    // one.
    if (arg >= 0)
      OnClick(b, g.target(), method, arg);
    else
      OnClick(b, g.target(), method);
  }
  return b;
}

// Four thin bars, so the frame stays crisp at any card size.
GameObject* Outline(const Garage& g, GameObject* card, const std::string& name) {
  GameObject* frame = Stretched(name, card, -5.0f);
  constexpr float kLine = 4.0f;
  // The frame stands 5 units outside the card on each side, hence 10 more in both directions: a
  // 288 by 250 card gets bars for 298 by 260. The size is read once here, so a card resized later
  // keeps its old frame.
  const vec2 size = Rect(card)->sizeDelta + vec2(10.0f);
  Picture("Top", frame, kTop, vec2(0, 0), vec2(size.x, kLine), "White", g.c.accent);
  Picture("Bottom", frame, kBottom, vec2(0, 0), vec2(size.x, kLine), "White", g.c.accent);
  Picture("Left", frame, kLeft, vec2(0, 0), vec2(kLine, size.y), "White", g.c.accent);
  Picture("Right", frame, kRight, vec2(0, 0), vec2(kLine, size.y), "White", g.c.accent);
  // Frames start hidden; the caller shows the one on the chosen card.
  frame->SetActive(false);
  return frame;
}

void TakesShowroomRoom(const Garage& g, GameObject* panel, game::ShowroomFraming::Side side) {
  // While framing is null the panel is silently left out, so framing must be set before the panels
  // are built.
  if (g.framing) g.framing->blockers.push_back({panel, side});
}

GameObject* Padlock(const Garage& g, GameObject* parent, vec2 anchor, vec2 pos, float size) {
  engine::Image* badge = Picture("Lock", parent, anchor, pos, vec2(size), "CircleButton",
                                 Color(0.08f, 0.09f, 0.12f, 0.9f));
  // The icon is a child of the badge, so switching the returned object off hides both.
  Picture("Icon", badge->gameObject(), kCenter, vec2(0), vec2(size * 0.58f), "Padlock", g.c.text);
  return badge->gameObject();
}

engine::Text* CoinAmount(const Garage& g, GameObject* parent, const std::string& name, vec2 anchor,
                         vec2 pos, float width, int fontSize, TextAnchor align) {
  GameObject* row = Element(name, parent, anchor, pos, vec2(width, fontSize * 1.4f));
  // Coin and number share the width: at font size 24 and width 96 the coin is 26.4 wide, the text
  // starts at 32.4 and has 63.6 left. The text starts empty, and the caller writes the amount
  // through the returned pointer.
  const float icon = fontSize * 1.1f;
  Picture("Coin", row, kLeft, vec2(0, 0), vec2(icon), "Coin", Color(1.0f));
  return Label("Value", row, kLeft, vec2(icon + 6.0f, 0),
               vec2(width - icon - 6.0f, fontSize * 1.4f), "", fontSize, g.c.coin, align, true);
}

}  // namespace content::garage
