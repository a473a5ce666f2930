// The upgrade panel: one column per statistic with its value, a bar of the base value under a
// bar of the current one, the next step's amount and level, and the step's price on its button.
#include "content/scenes/UiBuilder.h"
#include "content/scenes/UiPanels.h"
#include "content/scenes/garage/GarageBuild.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/garage/ShowCaseHandler.h"

namespace content::garage {

using namespace ui;
using engine::TextAnchor;

namespace {

struct Column {
  const char* name;
  const char* unit;  // beside the value, which keeps its plain number; "" for none
  // The method is bound by name when the button is made, so the compiler does not notice a
  // misspelt one.
  const char* method;
  engine::Text* game::ShowCaseHandler::*value;
  engine::Image* game::ShowCaseHandler::*baseBar;
  engine::Image* game::ShowCaseHandler::*currentBar;
  engine::Text* game::ShowCaseHandler::*coin;
  engine::Text* game::ShowCaseHandler::*amount;
  engine::Text* game::ShowCaseHandler::*level;
  GameObject* game::ShowCaseHandler::*levelBadge;
  GameObject* game::ShowCaseHandler::*amountBadge;
};

// Makes a bar that is cut off from the right by its fill amount. The amount is not set here; it is
// left to whoever holds the returned image.
engine::Image* Bar(GameObject* parent, const std::string& name, vec2 pos, float width,
                   const Color& color) {
  engine::Image* bar = Picture(name, parent, kTopLeft, pos, vec2(width, 12), "White", color);
  bar->type = engine::ImageType::Filled;
  bar->fillMethod = engine::FillMethod::Horizontal;
  return bar;
}

// Each column is one statistic: its name and value on one line, the bars, and one row with the
// next step's amount, its level and the step's price on the buy button. Kept low, so the open
// panel leaves the whole bike on its turntable in view.
constexpr float kColumnWidth = 250.0f;
constexpr float kColumnGap = 14.0f;
constexpr float kPanelPadding = 24.0f;
// Comes to 4 * 250 + 3 * 14 + 2 * 24 = 1090 wide. The columns start 20 below the top edge and are
// 108 high, which leaves 22 of the 150 beneath them.
constexpr vec2 kPanelSize(4 * kColumnWidth + 3 * kColumnGap + 2 * kPanelPadding, 150);

void BuildColumn(Garage& g, GameObject* window, const Column& c, float x) {
  GameObject* col = Element(c.name, window, kTopLeft, vec2(x, -20), vec2(kColumnWidth, 108));
  Label("Caption", col, kTopLeft, vec2(0, 0), vec2(150, 34), c.name, 15, g.c.textDim,
        TextAnchor::MiddleLeft, true);
  const float unitWidth = *c.unit ? 40.0f : 0.0f;
  g.h.*c.value = Label("Value", col, kTopRight, vec2(-unitWidth, 0), vec2(100, 34), "", 28,
                       g.c.text, TextAnchor::MiddleRight, true);
  if (*c.unit)
    Label("Unit", col, kTopRight, vec2(0, -6), vec2(unitWidth - 4, 26), c.unit, 13, g.c.textDim,
          TextAnchor::MiddleRight, true);
  Picture("Track", col, kTopLeft, vec2(0, -40), vec2(kColumnWidth, 12), "White",
          Color(1, 1, 1, 0.1f));
  g.h.*c.currentBar = Bar(col, "Current", vec2(0, -40), kColumnWidth, g.c.accent);
  g.h.*c.baseBar = Bar(col, "Base", vec2(0, -40), kColumnWidth, Color(0.62f, 0.68f, 0.78f, 1));

  const float rowY = -64.0f, rowHeight = 44.0f;
  GameObject* amount = Plate("StepBadge", col, kTopLeft, vec2(0, rowY), vec2(64, rowHeight), 12,
                             Color(g.c.good.r, g.c.good.g, g.c.good.b, 0.22f))
                           ->gameObject();
  g.h.*c.amount = Label("Amount", amount, kCenter, vec2(0), vec2(60, 30), "", 20, g.c.good,
                        TextAnchor::MiddleCenter, true);
  g.h.*c.amountBadge = amount;
  GameObject* level =
      Plate("LevelBadge", col, kTopLeft, vec2(70, rowY), vec2(68, rowHeight), 12, g.c.panelLight)
          ->gameObject();
  Label("Caption", level, kLeft, vec2(7, 0), vec2(26, 30), "LV", 13, g.c.textDim,
        TextAnchor::MiddleLeft, true);
  g.h.*c.level = Label("Level", level, kRight, vec2(-8, 0), vec2(30, 30), "", 20, g.c.text,
                       TextAnchor::MiddleRight, true);
  g.h.*c.levelBadge = level;
  // The badge is the level the next step needs, not the player's own: said under it.
  Label("Caption", level, kBottom, vec2(0, -17), vec2(130, 16), "REQUIRES LEVEL", 11, g.c.textDim,
        TextAnchor::MiddleCenter, true);

  engine::Button* buy = WideButton(g, col, "BuyStepBtn", kTopRight, vec2(0, rowY),
                                   vec2(106, rowHeight), "", g.c.panelLight, g.c.text, c.method);
  g.h.*c.coin = CoinAmount(g, buy->gameObject(), "Price", kCenter, vec2(0, 0), 88, 20);
  buy->focusFirst = c.value == &game::ShowCaseHandler::MaxSpeedText_upgrade;  // the first step
}

}  // namespace

void BuildUpgradePanel(Garage& g) {
  using H = game::ShowCaseHandler;
  GameObject* panel = Element("BikeUpgradedPanel", g.canvas, kBottom, vec2(0, 0), kPanelSize);
  TakesShowroomRoom(g, panel, game::ShowroomFraming::Side::Bottom);
  SlidingGroup(panel, "BikeUpgradePanelEnableAnim", "BikeUpgradePanelDisableAnim",
               vec2(0, kBarHeight + 6), vec2(0, -kPanelSize.y - 50));
  Plate("Window", panel, kCenter, vec2(0), kPanelSize, 26, WindowColor(g.c))->raycastTarget = true;
  GameObject* window = panel->transform()->Find("Window")->gameObject();
  const Column columns[] = {
      {"TOP SPEED", "KM/H", "MaxSpeedUpgrade", &H::MaxSpeedText_upgrade,
       &H::MaxSpeed_DefaultProgress_upgrade, &H::MaxSpeed_UpdatedProgress_upgrade,
       &H::Maxspeed_Coin_text, &H::Maxspeed_upgradedCount_text, &H::Maxspeed_Require_text,
       &H::MaxSpeed_Require_Level_panel, &H::MaxSpeed_Updraded_panel},
      {"ACCELERATION", "", "AccelarationUpgrade", &H::AccelarationText_upgrade,
       &H::Accelaration_DefaultProgress_upgrade, &H::Accelaration_UpdatedProgress_upgrade,
       &H::Accelaration_Coin_text, &H::Accelaration_upgradedCount_text,
       &H::Accelaration_Require_text, &H::Accelaration_Require_Level_panel,
       &H::Accelaration_Updraded_panel},
      {"HANDLING", "", "HandlingSpeedUpgrade", &H::HandlingText_upgrade,
       &H::Handling_DefaultProgress_upgrade, &H::Handling_UpdatedProgress_upgrade,
       &H::Handling_Coin_text, &H::Handling_upgradedCount_text, &H::Handling_Require_text,
       &H::Handling_Require_Level_panel, &H::Handling_Updraded_panel},
      {"BRAKING", "", "BrakingUpgrade", &H::BrakingText_upgrade,
       &H::Braking_DefaultProgress_upgrade, &H::Braking_UpdatedProgress_upgrade,
       &H::Braking_Coin_text, &H::Braking_upgradedCount_text, &H::Braking_Require_text,
       &H::Braking_Require_Level_panel, &H::Braking_Updraded_panel},
  };
  for (int i = 0; i < 4; ++i)
    BuildColumn(g, window, columns[i], kPanelPadding + (kColumnWidth + kColumnGap) * i);
  g.h.BikeUpgradedPanel = panel;
}

}  // namespace content::garage
