// The gloves panel: a row of glove cards, each showing its set's texture, name and price (or
// "DONE" once owned), a padlock while not owned, a frame on the chosen set and a buy button that
// pops in on a set offered for sale. The row is kept low, so the showroom's bike stays in view.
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

constexpr vec2 kCard(150.0f, 160.0f);
constexpr float kGap = 18.0f;
constexpr float kPad = 14.0f;

void BuildCard(Garage& g, GameObject* list, int i) {
  const GloveSpec& spec = g.data.gloves[static_cast<size_t>(i)];
  auto& record = g.h.AllGloves[static_cast<size_t>(i)];
  const float x = kGap + (kCard.x + kGap) * static_cast<float>(i);
  engine::Image* plate =
      Plate("Gloves" + std::to_string(i), list, kTopLeft, vec2(x, 0), kCard, 20, g.c.panelLight);
  plate->raycastTarget = true;
  GameObject* card = plate->gameObject();
  auto* select = card->AddComponent<engine::Button>();
  select->targetGraphic = plate;
  OnClick(select, g.target(), "GlovesSelection", i);

  engine::Image* swatch =
      AddImage(Element("Swatch", card, kTop, vec2(0, -10), vec2(84)),
               engine::Sprite::Create("Swatch" + spec.name, record.gloves), Color(1.0f));
  Picture("Icon", swatch->gameObject(), kCenter, vec2(0), vec2(64), "Glove", Color(1, 1, 1, 0.28f));
  Label("Name", card, kTop, vec2(0, -98), vec2(kCard.x - 10, 22), spec.name, 17, g.c.text,
        TextAnchor::MiddleCenter, true);
  GameObject* priceRow = Element("PriceRow", card, kBottom, vec2(0, 6), vec2(kCard.x - 16, 30));
  record.CoinText = Label("CoinText", priceRow, kRight, vec2(-6, 0), vec2(80, 30),
                          spec.owned ? "DONE" : std::to_string(spec.price), 19, g.c.coin,
                          TextAnchor::MiddleRight, true);
  record.BuyText = Label("BuyText", priceRow, kLeft, vec2(6, 0), vec2(50, 30), "BUY", 15,
                         g.c.textDim, TextAnchor::MiddleLeft, true);
  if (spec.owned) record.BuyText->gameObject()->SetActive(false);
  // Every owned set reads DONE; the one the rider wears says so over its picture.
  engine::Image* worn = Plate("WornTag", card, kTopLeft, vec2(6, -6), vec2(58, 22), 10, g.c.good);
  Label("Text", worn->gameObject(), kCenter, vec2(0), vec2(56, 20), "WORN", 13,
        Color(0.06f, 0.08f, 0.06f, 1), TextAnchor::MiddleCenter, true);
  worn->raycastTarget = false;  // a tap on it picks the card under it
  worn->gameObject()->SetActive(false);
  record.WornTag = worn->gameObject();
  record.Lock = Padlock(g, card, kTopRight, vec2(-6, -6), 40);
  record.Lock->SetActive(!spec.owned);
  record.OutLine = Outline(g, card);

  // The buy button pops in over the price row while the set is offered for sale, and carries
  // the price itself, so the panel needs no room under its cards.
  GameObject* holder = Element("BuyBtn", card, kBottom, vec2(0, 4), vec2(kCard.x - 10, 40));
  engine::Animator* a = AddAnimator(holder, "GlovesBuyBtnEnable");
  a->AddState("GlovesBuyBtnEnable", PopInClip("GlovesBuyBtnEnable", "Button", kPop));
  a->AddState("GlovesBuyBtnDisable", PopOutClip("GlovesBuyBtnDisable", "Button", kPop));
  engine::Button* buy =
      WideButton(g, holder, "Button", kCenter, vec2(0), vec2(kCard.x - 10, 40), "",
                 Color(0.12f, 0.68f, 0.32f, 1), g.c.text, "CLickOn_Buy_Gloves", i);
  Label("Caption", buy->gameObject(), kLeft, vec2(12, 0), vec2(44, 30), "BUY", 17, g.c.text,
        TextAnchor::MiddleLeft, true);
  CoinAmount(g, buy->gameObject(), "Price", kRight, vec2(-8, 0), 76, 17, TextAnchor::MiddleLeft)
      ->text = std::to_string(spec.price);
  buy->gameObject()->SetActive(false);
  record.BuyBtn = holder;
}

}  // namespace

void BuildGlovesPanel(Garage& g) {
  const auto count = static_cast<float>(g.data.gloves.size());
  const vec2 size(kGap + (kCard.x + kGap) * count, kCard.y + 2 * kPad);
  GameObject* panel = Element("GlovesPanel", g.canvas, kBottom, vec2(0), size);
  SlidingGroup(panel, "BikeUpgradePanelEnableAnim", "BikeUpgradePanelDisableAnim",
               vec2(0, kBarHeight + 6), vec2(0, -size.y - 60));
  TakesShowroomRoom(g, panel, game::ShowroomFraming::Side::Bottom);
  engine::Image* window = Plate("Window", panel, kTop, vec2(0), size, 26, WindowColor(g.c));
  window->raycastTarget = true;
  // Window, viewport and list: the list is what the panel scrolls back when it opens.
  GameObject* viewport = Stretched("Viewport", window->gameObject());
  GameObject* list = Element("List", viewport, kTopLeft, vec2(0, -kPad), vec2(size.x, kCard.y));
  for (int i = 0; i < static_cast<int>(g.data.gloves.size()); ++i) BuildCard(g, list, i);
  g.h.GlovesPanel = panel;
}

}  // namespace content::garage
