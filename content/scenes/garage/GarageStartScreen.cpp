// The garage's top bar (level and coins, over both screens) and the start screen: the title, the
// big play button and the row of main buttons, sliding away when the showroom opens.
#include "content/scenes/UiAnimations.h"
#include "content/scenes/UiBuilder.h"
#include "content/scenes/UiPanels.h"
#include "content/scenes/garage/GarageBuild.h"
#include "content/textures/Sprites.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/ShowCaseHandler.h"

namespace content::garage {

using namespace ui;
using engine::TextAnchor;

// Parents both plates to the canvas itself, so they stay still while the screens below them slide.
// The level text, the level bar and the coin text are kept in g.h; the "1", the "0" and the empty
// bar stand until they are updated through those handles.
void BuildTopBar(Garage& g) {
  TopShade(g.canvas);

  GameObject* level =
      Plate("LevelPlate", g.canvas, kTopLeft, vec2(24, -20), vec2(300, 78), 24, g.c.panel)
          ->gameObject();
  TakesShowroomRoom(g, level, game::ShowroomFraming::Side::Top);
  GameObject* badge =
      Picture("Badge", level, kLeft, vec2(12, 0), vec2(58), "CircleButton", g.c.accent)
          ->gameObject();
  g.h.LevelText = Label("LevelText", badge, kCenter, vec2(0, 0), vec2(58), "1", 28,
                        Color(0.08f, 0.08f, 0.1f, 1), TextAnchor::MiddleCenter, true);
  Label("Caption", level, kTopLeft, vec2(84, -10), vec2(200, 22), "LEVEL", 16, g.c.textDim,
        TextAnchor::MiddleLeft, true);
  Picture("Track", level, kBottomLeft, vec2(84, 18), vec2(196, 14), "White", Color(1, 1, 1, 0.14f));
  // Has the same position and size as the track and is made after it, so it covers the track from
  // the left as it fills. At a fill amount of 0.25 it shows 49 of its 196 units and the faint
  // track shows in the rest.
  engine::Image* fill =
      Picture("LevelFillImage", level, kBottomLeft, vec2(84, 18), vec2(196, 14), "White", g.c.good);
  // The fill amount cuts the image only in the Filled type; the full width would be drawn
  // otherwise.
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->SetFillAmount(0.0f);
  g.h.LevelFillImage = fill;

  GameObject* coins =
      Plate("CoinPlate", g.canvas, kTopRight, vec2(-24, -20), vec2(250, 78), 24, g.c.panel)
          ->gameObject();
  TakesShowroomRoom(g, coins, game::ShowroomFraming::Side::Top);
  Picture("Coin", coins, kLeft, vec2(14, 0), vec2(48), "Coin", Color(1.0f));
  Label("Caption", coins, kTopLeft, vec2(74, -10), vec2(160, 22), "COINS", 16, g.c.textDim,
        TextAnchor::MiddleLeft, true);
  g.h.CoinText = Label("CoinText", coins, kBottomLeft, vec2(74, 6), vec2(164, 42), "0", 32,
                       g.c.coin, TextAnchor::MiddleLeft, true);
}

void BuildStartScreen(Garage& g) {
  GameObject* screen = Stretched("BottomPanel_StartScreen", g.canvas);
  SlidingGroup(screen, "BottomPanelEnAbleAnim", "BottomPanelDisAbleAnim", vec2(0), vec2(-1400, 0));
  Rect(screen)->anchoredPosition = vec2(0);  // the garage opens on the start screen
  g.h.BottomPanel_StartScreen = screen;

  Label("Title", screen, kTopLeft, vec2(56, -128), vec2(620, 96), "LANESPLIT", 84, g.c.text,
        TextAnchor::MiddleLeft, true);
  Picture("TitleBar", screen, kTopLeft, vec2(62, -226), vec2(240, 7), "White", g.c.accent);
  Label("Tagline", screen, kTopLeft, vec2(60, -242), vec2(620, 32),
        "Split the lanes. Beat the traffic.", 24, g.c.textDim, TextAnchor::MiddleLeft, false);

  engine::Button* play =
      WideButton(g, screen, "PlayBtn", kBottomLeft, vec2(60, 196), vec2(380, 104), "PLAY",
                 g.c.accent, Color(0.08f, 0.08f, 0.1f, 1), "ClickOnStart", 0);
  play->focusFirst = true;
  Picture("Icon", play->gameObject(), kLeft, vec2(36, 0), vec2(46), "Play",
          Color(0.08f, 0.08f, 0.1f, 1));

  GameObject* row = Element("MainButtons", screen, kBottomLeft, vec2(60, 50), vec2(600, 110));
  IconButton(g, row, "ShowRoomBtn", kLeft, vec2(0, 12), 84, "Showroom", "GARAGE",
             "ClickOnShowRoom");
  IconButton(g, row, "CoinStoreBtn", kLeft, vec2(118, 12), 84, "Cart", "STORE", "ClickOn_CoinBtn");
  IconButton(g, row, "PlayGamesBtn", kLeft, vec2(236, 12), 84, "Trophy", "RANKS",
             "ClickOn_PlayGames");
  // The button hands itself over: it is greyed while its connectivity check runs.
  engine::Button* more =
      IconButton(g, row, "MoreGamesBtn", kLeft, vec2(354, 12), 84, "Grid", "MORE", "");
  OnClick(more, g.target(), "ClickOnMoreBtn", engine::Value(more->gameObject()));
  IconButton(g, row, "SettingsBtn", kLeft, vec2(472, 12), 84, "Settings", "SETTINGS",
             "ClickOnSettingsBtn");

  // What the keys do, for a player at a keyboard: the focus frame alone does not say it.
  Label("KeysHint", screen, kBottomRight, vec2(-40, 18), vec2(620, 22),
        "ARROWS / TAB  MOVE     ENTER  CHOOSE     ESC  BACK", 14, g.c.textDim,
        TextAnchor::MiddleRight, true);

  // House-advert icons appear here when the profile asks for them.
  GameObject* ads = Element("HouseAdIcons", screen, kBottomRight, vec2(-40, 50), vec2(260, 120));
  ads->SetActive(false);
  g.h.IconAdsPanel = ads;
}

}  // namespace content::garage
