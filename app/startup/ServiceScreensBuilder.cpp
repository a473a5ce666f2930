#include "app/startup/ServiceScreensBuilder.h"

#include <string>

#include "content/scenes/ServiceScreenPreview.h"
#include "content/scenes/Survivors.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/localservices/ServiceScreens.h"
#include "platform/services/Settings.h"

namespace app {

namespace {

using engine::GameObject;
using glm::vec2;
using namespace content::ui;

// At 0.94 alpha a trace of the game still shows through the backdrop.
const engine::Color kShade(0.02f, 0.03f, 0.05f, 0.94f);
const engine::Color kPanel(0.10f, 0.12f, 0.16f, 1.0f);
const engine::Color kAccent(1.0f, 0.74f, 0.16f, 1.0f);
const engine::Color kTextColor(0.93f, 0.94f, 0.96f, 1.0f);
const engine::Color kDimText(0.62f, 0.66f, 0.72f, 1.0f);

constexpr int kListColumns = 2;
// The advert's card, where a video would play.
const vec2 kCardAt(0, 30), kCardSize(760, 380);
constexpr int kListRowsPerColumn = 17;  // 34 places: the 33 achievements fit on one screen

// A full-screen panel that catches every pointer, so nothing below it can be pressed.
GameObject* Backdrop(const std::string& name, GameObject* parent) {
  GameObject* panel = Stretched(name, parent);
  AddImage(panel, nullptr, kShade, /*raycastTarget=*/true);
  return panel;
}

// Passing a `caption` returns the button's Text so its wording can change later; null leaves it at
// "CLOSE".
engine::Button* CloseButton(GameObject* parent, platform::ServiceScreens& screens,
                            const char* method, engine::Text** caption) {
  engine::Button* button =
      TextButton("CloseButton", parent, kTopRight, vec2(-110, -50), vec2(170, 56), "CLOSE", 22,
                 kAccent, engine::Color(0.08f, 0.08f, 0.1f, 1.0f));
  // The handler is bound by name on the object that holds ServiceScreens, so the string must match
  // the method's name there; the compiler can't catch a mismatch.
  OnClick(button, screens.gameObject(), method);
  if (caption) *caption = button->gameObject()->GetComponentInChildren<engine::Text>(true);
  return button;
}

void BuildAdvertOverlay(GameObject* canvas, platform::ServiceScreens& s) {
  GameObject* panel = Backdrop("AdPanel", canvas);
  s.AdPanel = panel;
  s.AdTitleText = Label("Title", panel, kTop, vec2(0, -52), vec2(800, 50), "REWARDED ADVERT", 30,
                        kAccent, engine::TextAnchor::MiddleCenter, true);
  // Where a video would play.
  Plate("Screen", panel, kCenter, kCardAt, kCardSize, 18, kPanel);
  Label("ScreenText", panel, kCenter, vec2(0, 90), vec2(700, 60), "Advert", 44, kTextColor,
        engine::TextAnchor::MiddleCenter, true);
  s.AdInfoText = Label("Info", panel, kCenter, vec2(0, 0), vec2(700, 80), "", 18, kDimText);
  s.AdCountdownText = Label("Countdown", panel, kCenter, vec2(0, -100), vec2(600, 50), "", 30,
                            kTextColor, engine::TextAnchor::MiddleCenter, true);
  Plate("ProgressBack", panel, kCenter, vec2(0, -150), vec2(700, 16), 8,
        engine::Color(0.2f, 0.22f, 0.27f, 1.0f));
  engine::Image* fill = AddImage(
      Element("ProgressFill", panel, kCenter, vec2(0, -150), vec2(700, 16)), nullptr, kAccent);
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->SetFillAmount(0.0f);
  s.AdProgressFill = fill;
  s.AdCloseButton = CloseButton(panel, s, "ClickOnAdvertClose", &s.AdCloseText);
  // SKIP stands just above the card's top-right corner, its right edge on the card's.
  engine::RectTransform* skip = Rect(s.AdCloseButton->gameObject());
  skip->anchorMin = skip->anchorMax = vec2(0.5f);
  skip->pivot = vec2(1.0f, 0.0f);
  skip->anchoredPosition = kCardAt + kCardSize * 0.5f + vec2(0, 8);
  panel->SetActive(false);
}

void BuildListScreen(GameObject* canvas, platform::ServiceScreens& s) {
  GameObject* panel = Backdrop("ListPanel", canvas);
  s.ListPanel = panel;
  // Title and subtitle line up with the rows' left edge (elements are placed by their corner).
  s.ListTitleText = Label("Title", panel, kTopLeft, vec2(45, -46), vec2(800, 44), "", 32, kAccent,
                          engine::TextAnchor::MiddleLeft, true);
  s.ListSubtitleText = Label("Subtitle", panel, kTopLeft, vec2(45, -88), vec2(800, 26), "", 18,
                             kDimText, engine::TextAnchor::MiddleLeft);
  const float sheetY = -36.0f, sheetHeight = 556.0f;
  Plate("Sheet", panel, kCenter, vec2(0, sheetY), vec2(1220, sheetHeight), 16, kPanel);
  const float columnWidth = 590.0f, rowHeight = 29.0f;
  // Centre of the top row: the sheet's top edge is -36 + 278 = 242, less 22 of padding and half a
  // row (14.5), giving 205.5. The 17th row is then centred at -258.5 and ends at -273, above the
  // sheet's bottom edge at -314.
  const float firstRowY = sheetY + sheetHeight * 0.5f - 22.0f - rowHeight * 0.5f;
  for (int c = 0; c < kListColumns; ++c) {
    for (int r = 0; r < kListRowsPerColumn; ++r) {
      // Column centres are -300 and 305, so the 590-wide rows span -595 to -5 and 10 to 600,
      // leaving a gap of 15. The left edge at -595 is 45 from the side of a 1280-wide canvas,
      // matching the title's x.
      const float x = -300.0f + static_cast<float>(c) * 605.0f;
      const float y = firstRowY - static_cast<float>(r) * rowHeight;
      // Rows are pushed down the left column first, so an index in ListRows equals the number in
      // the row's name: Row16 ends the left column and Row17 starts the right.
      s.ListRows.push_back(Label("Row" + std::to_string(c * kListRowsPerColumn + r), panel, kCenter,
                                 vec2(x, y), vec2(columnWidth, rowHeight), "", 16, kTextColor,
                                 engine::TextAnchor::MiddleLeft));
    }
  }
  Label("Hint", panel, kBottom, vec2(0, 22), vec2(800, 26), "Back key or CLOSE returns to the game",
        16, kDimText);
  s.ListCloseButton = CloseButton(panel, s, "ClickOnListClose", nullptr);
  panel->SetActive(false);
}

}  // namespace

void BuildServiceScreens() {
  GameObject* canvasObj = GameObject::Create("ServiceScreens");
  Rect(canvasObj);
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  // Positions and sizes in both panels are in units of this 1280x720 layout; 0.5 weighs width and
  // height equally when the window has another shape.
  canvas->referenceResolution = vec2(1280, 720);
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = content::kServiceScreensSortingOrder;
  // Added while its widget pointers are still unset; the caller's batch keeps it from waking until
  // the builders have filled them.
  auto* screens = canvasObj->AddComponent<platform::ServiceScreens>();
  BuildAdvertOverlay(canvasObj, *screens);
  BuildListScreen(canvasObj, *screens);
  const std::string& preview = platform::Settings::Current().tester.openScreen;
  if (!preview.empty()) canvasObj->AddComponent<content::ServiceScreenPreview>()->screen = preview;
}

}  // namespace app
