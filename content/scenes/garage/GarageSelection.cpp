// Launching a ride: the dimmed backdrop, the way panel (four ways, the three with stakes showing
// their best scores, and NEXT), the environment panel (four environments, locked ones with padlock,
// level and price, and the play-or-buy button) and the loading screen.
#include "content/scenes/UiAnimations.h"
#include "content/scenes/UiBuilder.h"
#include "content/scenes/UiPanels.h"
#include "content/scenes/garage/GarageBuild.h"
#include "content/textures/RoadPreviews.h"
#include "content/textures/Sprites.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/ShowCaseHandler.h"

namespace content::garage {

using namespace ui;
using engine::TextAnchor;

namespace {

// A centred window popped in and out by the selection states.
GameObject* SelectionWindow(Garage& g, const std::string& name, vec2 size, GameObject** window) {
  // Both selection panels share this pair of state names, so the same name opens or closes either
  // one. Contents belong in the window written through the last argument, not in the returned
  // panel.
  return PopUpPanel(g.canvas, WindowColor(g.c), name, size, "CitySelectionPanelEnable",
                    "CitySelectionPanelDisable", window);
}

// Makes a whole plate into one button that passes its index to the named handler method, so a
// single method serves a full row of cards.
engine::Button* Card(Garage& g, GameObject* parent, const std::string& name, vec2 pos, vec2 size,
                     const std::string& method, int index) {
  engine::Image* plate = Plate(name, parent, kTopLeft, pos, size, 20, g.c.panelLight);
  // Lets the plate itself take presses, so the card reacts over its full area and not just on a
  // small control.
  plate->raycastTarget = true;
  auto* b = plate->gameObject()->AddComponent<engine::Button>();
  b->targetGraphic = plate;
  OnClick(b, g.target(), method, index);
  return b;
}

void BackButton(Garage& g, GameObject* window) {
  engine::Button* back = RoundIconButton("BackBtn", window, kTopLeft, vec2(18, -16), 54, "Back",
                                         g.c.panelLight, g.c.text);
  // Both windows call the same method and pass no argument, so the call itself doesn't tell which
  // window it came from.
  OnClick(back, g.target(), "CliconBack");
}

void BuildWays(Garage& g) {
  GameObject* window = nullptr;
  g.h.WaySelectionPanel = SelectionWindow(g, "WaySelectionPanel", vec2(1080, 470), &window);
  BackButton(g, window);
  Label("Title", window, kTop, vec2(0, -22), vec2(600, 50), "CHOOSE YOUR WAY", 36, g.c.text,
        TextAnchor::MiddleCenter, true);
  const char* icons[] = {"ArrowRight", "TwoWay", "Clock", "Tilt"};
  // The free ride keeps no best: it has nothing at stake.
  engine::Text** best[] = {&g.h.OneWay_highScoreText, &g.h.TwoWay_highScoreText,
                           &g.h.TimeAttack_highScoreText, nullptr};
  for (int i = 0; i < static_cast<int>(g.data.ways.size()) && i < 4; ++i) {
    const WaySpec& way = g.data.ways[static_cast<size_t>(i)];
    engine::Button* card = Card(g, window, "Way" + std::to_string(i), vec2(36.0f + 256.0f * i, -96),
                                vec2(232, 250), "WaySelection", i);
    GameObject* c = card->gameObject();
    Picture("Icon", c, kTop, vec2(0, -20), vec2(64), icons[i], g.c.accent);
    Label("Name", c, kTop, vec2(0, -96), vec2(220, 36), way.name, 28, g.c.text,
          TextAnchor::MiddleCenter, true);
    Label("Caption", c, kTop, vec2(0, -134), vec2(210, 40), way.caption, 16, g.c.textDim,
          TextAnchor::MiddleCenter, false);
    if (!best[i]) {
      Label("NoStakes", c, kBottom, vec2(0, 18), vec2(210, 40), "NO SCORE, NO COINS", 16,
            g.c.textDim, TextAnchor::MiddleCenter, true);
    } else {
      Label("BestCaption", c, kBottom, vec2(0, 46), vec2(210, 20), "BEST", 14, g.c.textDim,
            TextAnchor::MiddleCenter, true);
      *best[i] = Label("Best", c, kBottom, vec2(0, 14), vec2(210, 32), "---", 26, g.c.coin,
                       TextAnchor::MiddleCenter, true);
    }
    g.h.AllWay[static_cast<size_t>(i)].OutLine = Outline(g, c);
  }
  if (!g.h.AllWay.empty() && g.h.AllWay[0].OutLine) g.h.AllWay[0].OutLine->SetActive(true);
  // NEXT goes on with the way chosen, ONE WAY when the panel first opens: Enter plays it.
  WideButton(g, window, "NextBtn", kBottom, vec2(0, 24), vec2(300, 80), "NEXT", g.c.accent,
             Color(0.08f, 0.08f, 0.1f, 1), "ClickOnWaySelectionNExtBtn")
      ->focusFirst = true;
}

void BuildEnvironments(Garage& g) {
  GameObject* window = nullptr;
  g.h.CitySelectionPanel = SelectionWindow(g, "CitySelectionPanel", vec2(1080, 470), &window);
  BackButton(g, window);
  Label("Title", window, kTop, vec2(0, -22), vec2(600, 50), "CHOOSE YOUR ROAD", 36, g.c.text,
        TextAnchor::MiddleCenter, true);
  for (int i = 0; i < static_cast<int>(g.data.environments.size()); ++i) {
    const EnvironmentOffer& env = g.data.environments[static_cast<size_t>(i)];
    auto& record = g.h.AllCity[static_cast<size_t>(i)];
    engine::Button* card = Card(g, window, "City" + std::to_string(i),
                                vec2(36.0f + 256.0f * i, -96), vec2(232, 250), "CitySlection", i);
    GameObject* c = card->gameObject();
    // A little view of the environment: its sky and land, and the road into the distance.
    AddImage(Element("Preview", c, kTop, vec2(0, -14), vec2(204, 104)), RoadPreview(i),
             Color(1.0f));
    Label("Name", c, kTop, vec2(0, -122), vec2(220, 36), env.name, 26, g.c.text,
          TextAnchor::MiddleCenter, true);
    record.LockObj = Padlock(g, c, kTopRight, vec2(-10, -10), 46);
    GameObject* badge = Element("RequireLevelObj", c, kBottom, vec2(0, 12), vec2(210, 80));
    Label("Level", badge, kTop, vec2(0, 0), vec2(210, 30), "LEVEL " + std::to_string(env.level), 20,
          g.c.textDim, TextAnchor::MiddleCenter, true);
    CoinAmount(g, badge, "Price", kBottom, vec2(0, 4), 120, 26)->text = std::to_string(env.price);
    record.RequireLevelObj = badge;
    if (i == 0) {
      record.LockObj->SetActive(false);
      badge->SetActive(false);
    }
    record.OutLine = Outline(g, c);
  }
  if (!g.h.AllCity.empty() && g.h.AllCity[0].OutLine) g.h.AllCity[0].OutLine->SetActive(true);

  GameObject* play = Element("PlayBtnOnCitySelection", window, kBottom, vec2(0, 22), vec2(280, 96));
  engine::Image* face = AddImage(play, sprites::Get("PlayLook"), Color(1.0f), true);
  auto* button = play->AddComponent<engine::Button>();
  button->targetGraphic = face;
  button->focusFirst = true;  // plays (or buys) the road chosen
  g.h.PlayBtnOnCitySelection = button;
}

}  // namespace

// The order of creation sets the drawing order: the dim layer first, then the two windows above
// it, and the loading screen over them all.
void BuildSelectionPanels(Garage& g) {
  GameObject* bg = Stretched("SelectionBG", g.canvas);
  engine::Animator* a = AddAnimator(bg, "CitySelectionFadeEnable");
  // The fades run between zero and the backdrop colour's own alpha, so the dim layer ends as dark
  // as that colour asks.
  const float alpha = g.c.backdrop.a;
  a->AddState("CitySelectionFadeEnable",
              FadeInClip("CitySelectionFadeEnable", "Dim", alpha, kFade));
  a->AddState("CitySelectionFadeDisable",
              FadeOutClip("CitySelectionFadeDisable", "Dim", alpha, kFade));
  // The name must stay the same as the "Dim" path in both clips above, which is how they find this
  // child of the animated object.
  GameObject* dim = Stretched("Dim", bg);
  AddImage(dim, nullptr, Color(glm::vec3(g.c.backdrop), 0.0f), true);
  // Even at alpha 0 the image takes presses and would cover the garage's buttons, so it is kept
  // inactive until needed.
  dim->SetActive(false);
  g.h.SelectionBG = bg;

  BuildWays(g);
  BuildEnvironments(g);
  g.h.LoadingScreen = LoadingScreen(g.canvas, g.c.text, g.c.accent, &g.h.LoadingText);
}

}  // namespace content::garage
