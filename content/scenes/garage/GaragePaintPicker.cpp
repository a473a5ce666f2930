// The paint picker at the right of the showroom (a hue strip, a saturation-value square, the
// buy-paint button and a close button) and the dialog that confirms a paint purchase.
#include <utility>

#include "content/scenes/UiAnimations.h"
#include "content/scenes/UiBuilder.h"
#include "content/scenes/UiPanels.h"
#include "content/scenes/garage/GarageBuild.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/PaintKnob.h"
#include "game/garage/PaintSelector.h"
#include "game/garage/ShowCaseHandler.h"

namespace content::garage {

using namespace ui;
using engine::TextAnchor;

namespace {

// Builds the paint picker, hidden at first, and the dialog that asks before a paint is bought. The
// square and the hue strip are made the same way, as an area that takes presses with a child named
// "Knob" marking a point in it. A PaintSelector on the picker's root is given the name of the
// function for a set colour, and the buttons call the garage handler by method name. The parts
// used later are stored in g.h. The dialog is built last, so it draws over the picker.
constexpr float kSquare = 232.0f;

// An area of the picker: its pivot at the lower left, so local points run from 0 to its size.
GameObject* Area(const std::string& name, GameObject* parent, vec2 pos, vec2 size) {
  GameObject* area = Element(name, parent, kBottomLeft, pos, size);
  // No sprite is given here, only a white image that takes presses over the whole area.
  AddImage(area, nullptr, Color(1.0f), true);
  return area;
}

GameObject* Knob(GameObject* area, vec2 size) {
  GameObject* knob = Element("Knob", area, kBottomLeft, vec2(0), size);
  // The anchor stays at the area's lower left while the pivot moves to the knob's middle, so
  // anchoredPosition is the very point the knob marks. With the corner as pivot, a knob of 30
  // would sit 15 units off.
  Rect(knob)->pivot = vec2(0.5f);
  AddImage(knob, nullptr, Color(0, 0, 0, 0));
  Picture("Ring", knob, kCenter, vec2(0), size, "Ring", Color(1.0f));
  // Six units larger than the ring, so the dark rim reaches 3 units beyond it on each side and
  // keeps the white ring visible on pale colours.
  Picture("Shadow", knob, kCenter, vec2(0), size + vec2(6), "Ring", Color(0, 0, 0, 0.45f));
  return knob;
}

void BuildConfirmation(Garage& g) {
  // The backdrop is created before the panel, so it lies beneath the window and over what was
  // built earlier.
  g.h.PurchaseColor_Panel_Back =
      Backdrop(g.canvas, "PurchaseColor_Panel_Back", g.c.backdrop)->gameObject();
  // PopUpPanel fills this in; the dialog's contents go into the window, while g.h keeps the panel
  // that is returned.
  GameObject* window = nullptr;
  g.h.PurchaseColor_Panel =
      PopUpPanel(g.canvas, WindowColor(g.c), "PurchaseColor_Panel", vec2(560, 300),
                 "PopUpEnableAnim", "PopUpDisableAnim", &window);
  Label("Title", window, kTop, vec2(0, -28), vec2(520, 44), "NEW PAINT", 34, g.c.text,
        TextAnchor::MiddleCenter, true);
  Label("Message", window, kTop, vec2(0, -84), vec2(500, 64), "Paint your bike in this colour?", 24,
        g.c.textDim, TextAnchor::MiddleCenter, false);
  // The price is fixed text, written again on the picker's buy button; change both together.
  CoinAmount(g, window, "Price", kTop, vec2(-40, -150), 140, 28)->text = "250";
  WideButton(g, window, "NoBtn", kBottomLeft, vec2(40, 28), vec2(220, 76), "NO", g.c.panelLight,
             g.c.text, "CLickOnColorPurchase_No");
  WideButton(g, window, "YesBtn", kBottomRight, vec2(-40, 28), vec2(220, 76), "YES", g.c.accent,
             Color(0.08f, 0.08f, 0.1f, 1), "CLickOnColorPurchase_Yes");
}

}  // namespace

void BuildPaintPicker(Garage& g) {
  GameObject* picker = Element("ColorPickeForBody", g.canvas, kRight, vec2(0), vec2(380, 420));
  TakesShowroomRoom(g, picker, game::ShowroomFraming::Side::Right);
  SlidingGroup(picker, "ColorPickerEnableAnim", "ColorPickerDisableAnim", vec2(-24, 40),
               vec2(420, 40));
  engine::Image* plate = Plate("Plate", picker, kCenter, vec2(0), vec2(380, 420), 26, g.c.panel);
  plate->raycastTarget = true;
  Label("Title", picker, kTopLeft, vec2(24, -16), vec2(260, 34), "PAINT", 26, g.c.text,
        TextAnchor::MiddleLeft, true);
  engine::Button* close = RoundIconButton("CloseBtn", picker, kTopRight, vec2(-14, -12), 48,
                                          "Cross", g.c.panelLight, g.c.text);
  OnClick(close, g.target(), "ClickOnClose_ColorPicker");

  GameObject* square = Area("SaturationValue", picker, vec2(24, 96), vec2(kSquare));
  Knob(square, vec2(30));
  GameObject* hue = Area("Hue", picker, vec2(24 + kSquare + 28, 96), vec2(56, kSquare));
  Knob(hue, vec2(64, 22));
  Rect(hue->transform()->Find("Knob")->gameObject())->anchoredPosition = vec2(28, 0);

  engine::Button* buy =
      WideButton(g, picker, "PurchaseColor_btn", kBottom, vec2(0, 20), vec2(332, 62), "",
                 Color(0.12f, 0.68f, 0.32f, 1), g.c.text, "ClickOnPurcase_Color");
  Label("Caption", buy->gameObject(), kLeft, vec2(28, 0), vec2(150, 40), "BUY PAINT", 22, g.c.text,
        TextAnchor::MiddleLeft, true);
  CoinAmount(g, buy->gameObject(), "Price", kRight, vec2(-28, 0), 96, 24)->text = "250";
  buy->interactable = false;
  g.h.PurchaseColor_btn = buy;

  auto* selector = picker->AddComponent<game::PaintSelector>();
  selector->colorSetFunctionName = "OnSetColor";
  // The arrows move the knobs once the focus is on the square or the strip.
  for (auto [area, which] : {std::pair{square, game::PaintKnob::Area::SaturationValue},
                             std::pair{hue, game::PaintKnob::Area::Hue}}) {
    auto* keys = area->AddComponent<game::PaintKnob>();
    keys->picker = selector;
    keys->area = which;
    keys->focusFirst = which == game::PaintKnob::Area::SaturationValue;  // the colour itself
  }
  g.h.ColorPickeForBody = selector;
  // Off until the garage opens it, so its first set-up comes after the garage has started.
  picker->SetActive(false);

  BuildConfirmation(g);
}

}  // namespace content::garage
