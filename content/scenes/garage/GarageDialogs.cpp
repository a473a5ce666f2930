// The shortfall dialog: not enough coins (dismiss, or go to the coin store) or not enough level
// (dismiss only, centred). The controller sets its text, shows the coin or the level badge and
// lays out its buttons.
#include "content/scenes/UiBuilder.h"
#include "content/scenes/UiPanels.h"
#include "content/scenes/garage/GarageBuild.h"
#include "content/textures/Sprites.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/garage/ShowCaseHandler.h"

namespace content::garage {

using namespace ui;
using engine::TextAnchor;

void BuildShortfallDialog(Garage& g) {
  g.h.PopUpBackImage = Backdrop(g.canvas, "PopUpBackImage", g.c.backdrop)->gameObject();
  GameObject* window = nullptr;
  g.h.NotEnoughCoinPanel =
      PopUpPanel(g.canvas, WindowColor(g.c), "NotEnoughCoinPanel", vec2(600, 330),
                 "PopUpEnableAnim", "PopUpDisableAnim", &window);
  // Money short: a coin. Level short: the level badge of the top bar, with the level needed.
  g.h.NotEnoughCoinPanel_CoinIcon =
      Picture("Icon", window, kTop, vec2(0, -22), vec2(56), "Coin", Color(1.0f))->gameObject();
  GameObject* level =
      Picture("LevelIcon", window, kTop, vec2(0, -18), vec2(64), "CircleButton", g.c.accent)
          ->gameObject();
  g.h.NotEnoughCoinPanel_LevelText =
      Label("Level", level, kCenter, vec2(0), vec2(64), "", 30, Color(0.08f, 0.08f, 0.1f, 1),
            TextAnchor::MiddleCenter, true);
  level->SetActive(false);
  g.h.NotEnoughCoinPanel_LevelIcon = level;
  g.h.NotEnoughCoinPanel_Text =
      Label("NotEnoughCoinPanel_Text", window, kTop, vec2(0, -92), vec2(540, 110), "", 24, g.c.text,
            TextAnchor::MiddleCenter, false);

  // "No" is a face whose picture the controller swaps (a cross beside "yes", a tick alone).
  GameObject* no = Element("NoBtn", window, kBottomLeft, vec2(80, 20), vec2(200, 76));
  engine::Image* face = AddImage(no, sprites::Get("NoLook"), Color(1.0f), true);
  auto* noButton = no->AddComponent<engine::Button>();
  noButton->targetGraphic = face;
  OnClick(noButton, g.target(), "ClickOnNo_EnoughCoin");
  g.h.NotEnoughCoinPAnel_No_Btn = noButton;

  engine::Button* yes =
      WideButton(g, window, "YesBtn", kBottomRight, vec2(-80, 20), vec2(220, 76), "STORE",
                 Color(0.12f, 0.68f, 0.32f, 1), g.c.text, "ClickOnYes_EnoughCoin");
  g.h.NotEnoughCoinPAnel_Yes_Btn = yes;
}

}  // namespace content::garage
