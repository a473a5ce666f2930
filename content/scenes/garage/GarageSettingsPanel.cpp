// The garage's settings panel: switches for sound effects and music (their pictures show the
// state; the controller swaps them) and the control scheme for the ride.
#include "content/scenes/UiBuilder.h"
#include "content/scenes/UiPanels.h"
#include "content/scenes/garage/GarageBuild.h"
#include "content/textures/Sprites.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "game/garage/ShowCaseHandler.h"

namespace content::garage {

using namespace ui;
using engine::TextAnchor;

namespace {

// Builds the settings window over its backdrop, with two switches, a control-scheme chooser and a
// button to close it. Row makes the shared strip with icon and caption, and the control itself is
// then added at the strip's right end. The switches and the close button call the handler by
// method name, while the switches and the chooser are also stored in g.h, so the handler can reach
// them.
const Color kInk(0.08f, 0.08f, 0.1f, 1.0f);

// y is measured from the window's centre to the row's centre. Rows are 74 high and the callers
// step by 84 (94, 10, -74), which leaves 10 between them.
GameObject* Row(Garage& g, GameObject* window, const std::string& name, float y,
                const std::string& icon, const std::string& caption) {
  GameObject* row =
      Plate(name, window, kCenter, vec2(0, y), vec2(480, 74), 18, g.c.panelLight)->gameObject();
  Picture("Icon", row, kLeft, vec2(18, 0), vec2(40), icon, g.c.text);
  Label("Caption", row, kLeft, vec2(74, 0), vec2(200, 40), caption, 22, g.c.text,
        TextAnchor::MiddleLeft, true);
  return row;
}

engine::Button* Switch(Garage& g, GameObject* row, const std::string& name,
                       const std::string& method) {
  // Each switch is built with the "on" picture, whatever the current setting is; the returned
  // button gives access to the picture through its targetGraphic.
  engine::Image* face =
      Picture(name, row, kRight, vec2(-18, 0), vec2(104, 52), "SwitchOn", Color(1));
  face->raycastTarget = true;
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = face;
  OnClick(button, g.target(), method);
  return button;
}

}  // namespace

void BuildSettingsPanel(Garage& g) {
  // Created before the panel, so that it draws beneath the window.
  g.h.settingPanelBack = Backdrop(g.canvas, "settingPanelBack", g.c.backdrop)->gameObject();
  GameObject* window = nullptr;
  const Color opaque(g.c.panel.r, g.c.panel.g, g.c.panel.b, 0.98f);  // nothing shows through
  g.h.SettingPanel = PopUpPanel(g.canvas, opaque, "SettingPanel", vec2(560, 440), "PopUpEnableAnim",
                                "PopUpDisableAnim", &window);
  Label("Title", window, kTop, vec2(0, -26), vec2(500, 50), "SETTINGS", 36, g.c.text,
        TextAnchor::MiddleCenter, true);
  g.h.SoundOnOff_btn = Switch(g, Row(g, window, "SoundRow", 94, "SoundOn", "SOUND"),
                              "SoundOnOff_btn", "ClickOnSoundBtn");
  g.h.MusicOnOff_btn = Switch(g, Row(g, window, "MusicRow", 10, "MusicOn", "MUSIC"),
                              "MusicOnOff_btn", "ClickOnMusicBtn");

  // Each press steps to the next scheme; every choice but tilt steers with on-screen buttons.
  GameObject* controls = Row(g, window, "ControlRow", -74, "Tilt", "CONTROLS");
  // The chooser's plate has the same right margin and height as the switches, so the three
  // controls line up.
  engine::Image* plate =
      Plate("Controle_DropDown", controls, kRight, vec2(-18, 0), vec2(210, 52), 26, g.c.accent);
  plate->raycastTarget = true;
  engine::Text* caption = AddText(Stretched("Label", plate->gameObject()), "TILT", 20, kInk,
                                  TextAnchor::MiddleCenter, true);
  auto* dropdown = plate->gameObject()->AddComponent<engine::Dropdown>();
  // The choice is known by its position in this list, so a new order changes what each index
  // stands for.
  dropdown->options = {"TILT", "BUTTONS", "ARROWS"};
  dropdown->captionText = caption;
  dropdown->targetGraphic = plate;
  // Comes after options and captionText are set, since it needs both to show the current choice.
  dropdown->RefreshShownValue();
  g.h.Controle_DropDown = dropdown;

  // The button's top is 92 above the window's bottom edge, and the control row ends at 109, so 17
  // units stay free between them.
  WideButton(g, window, "CloseBtn", kBottom, vec2(0, 26), vec2(240, 66), "DONE", g.c.accent, kInk,
             "CloseSettingPanel");
}

}  // namespace content::garage
