// The gloves panel: a row of glove cards, each showing its set's texture, name and price (or
// "DONE" once owned), a padlock while not owned, a frame on the chosen set and a buy button that
// slides out under a set offered for sale.
#include "content/scenes/UiAnimations.h"
#include "content/scenes/UiBuilder.h"
#include "content/scenes/UiPanels.h"
#include "content/scenes/garage/GarageBuild.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/garage/ShowCaseHandler.h"

namespace content::garage {

using namespace ui;
using engine::TextAnchor;

namespace {

constexpr float kCard = 168.0f;

void BuildCard(Garage& g, GameObject* list, int i) {
  const GloveSpec& spec = g.data.gloves[static_cast<size_t>(i)];
  auto& record = g.h.AllGloves[static_cast<size_t>(i)];
  const float x = 12.0f + (kCard + 24.0f) * static_cast<float>(i);
  engine::Image* plate = Plate("Gloves" + std::to_string(i), list, kTopLeft, vec2(x, 0),
                               vec2(kCard, 196), 20, g.c.panelLight);
  plate->raycastTarget = true;
  GameObject* card = plate->gameObject();
  auto* select = card->AddComponent<engine::Button>();
  select->targetGraphic = plate;
  OnClick(select, g.target(), "GlovesSelection", i);

  engine::Image* swatch =
      AddImage(Element("Swatch", card, kTop, vec2(0, -12), vec2(112)),
               engine::Sprite::Create("Swatch" + spec.name, record.gloves), Color(1.0f));
  Picture("Icon", swatch->gameObject(), kCenter, vec2(0), vec2(84), "Glove", Color(1, 1, 1, 0.28f));
  Label("Name", card, kTop, vec2(0, -128), vec2(kCard - 10, 24), spec.name, 18, g.c.text,
        TextAnchor::MiddleCenter, true);
  GameObject* priceRow = Element("PriceRow", card, kBottom, vec2(0, 8), vec2(kCard - 16, 32));
  record.CoinText = Label("CoinText", priceRow, kRight, vec2(-6, 0), vec2(96, 32),
                          spec.owned ? "DONE" : std::to_string(spec.price), 20, g.c.coin,
                          TextAnchor::MiddleRight, true);
  record.BuyText = Label("BuyText", priceRow, kLeft, vec2(6, 0), vec2(56, 32), "BUY", 16,
                         g.c.textDim, TextAnchor::MiddleLeft, true);
  if (spec.owned) record.BuyText->gameObject()->SetActive(false);
  record.Lock = Padlock(g, card, kTopRight, vec2(-8, -8), 44);
  record.Lock->SetActive(!spec.owned);
  record.OutLine = Outline(g, card);

  // The buy button pops out under the card while the set is offered for sale.
  GameObject* holder = Element("BuyBtn", card, kBottom, vec2(0, -64), vec2(kCard - 12, 50));
  engine::Animator* a = AddAnimator(holder, "GlovesBuyBtnEnable");
  a->AddState("GlovesBuyBtnEnable", PopInClip("GlovesBuyBtnEnable", "Button", kPop));
  a->AddState("GlovesBuyBtnDisable", PopOutClip("GlovesBuyBtnDisable", "Button", kPop));
  engine::Button* buy =
      WideButton(g, holder, "Button", kCenter, vec2(0), vec2(kCard - 12, 50), "BUY",
                 Color(0.12f, 0.68f, 0.32f, 1), g.c.text, "CLickOn_Buy_Gloves", i);
  buy->gameObject()->SetActive(false);
  record.BuyBtn = holder;
}

}  // namespace

void BuildGlovesPanel(Garage& g) {
  const auto count = static_cast<float>(g.data.gloves.size());
  const float width = 24.0f + (kCard + 24.0f) * count;
  GameObject* panel = Element("GlovesPanel", g.canvas, kBottom, vec2(0), vec2(width, 300));
  SlidingGroup(panel, "BikeUpgradePanelEnableAnim", "BikeUpgradePanelDisableAnim",
               vec2(0, kBarHeight + 6), vec2(0, -360));
  engine::Image* window =
      Plate("Window", panel, kTop, vec2(0), vec2(width, 300), 26, WindowColor(g.c));
  window->raycastTarget = true;
  // Window, viewport and list: the list is what the panel scrolls back when it opens.
  GameObject* viewport = Stretched("Viewport", window->gameObject());
  GameObject* list = Element("List", viewport, kTopLeft, vec2(0, -25), vec2(width, 200));
  for (int i = 0; i < static_cast<int>(g.data.gloves.size()); ++i) BuildCard(g, list, i);
  g.h.GlovesPanel = panel;
}

}  // namespace content::garage
