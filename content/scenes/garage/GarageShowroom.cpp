// The showroom's own controls: the bottom bar with the three sub-panel buttons (and their
// highlights), the ride-or-buy button, the price panel of a bike not owned, the bike's details
// and the next/previous arrows.
#include <memory>

#include "content/scenes/UiAnimations.h"
#include "content/scenes/UiBuilder.h"
#include "content/scenes/UiPanels.h"
#include "content/scenes/garage/GarageBuild.h"
#include "content/textures/Sprites.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/ShowCaseHandler.h"

namespace content::garage {

using namespace ui;
using engine::TextAnchor;
using Side = game::ShowroomFraming::Side;

namespace {

// A sub-panel button over a ring that lights up while its panel is open.
void SubPanelButton(Garage& g, GameObject* parent, const std::string& name, float x,
                    const std::string& icon, const std::string& caption,
                    const std::string& method) {
  // The ring is made before its button so that it lies behind it, and starts at alpha 0, so
  // nothing shows until its colour is changed. It is 100 wide against the button's 84 and begins 8
  // further left, which leaves 8 units of ring on both sides: for x = 20 it spans 12 to 112 and
  // the button 20 to 104.
  engine::Image* ring = Picture(name + "Highlight", parent, kLeft, vec2(x - 8, 12), vec2(100),
                                "Ring", Color(1, 1, 1, 0));
  // The index in this list is the order of the calls in BuildBar: 0 for upgrade, 1 for paint, 2
  // for gloves. Reordering those calls changes which ring an index means.
  g.h.SelectedBtnImg.push_back(ring);
  IconButton(g, parent, name, kLeft, vec2(x, 12), 84, icon, caption, method);
}

void BuildBar(Garage& g, GameObject* showroom) {
  // As wide as the screen, so the back and ride buttons stay in their corners on any window.
  GameObject* bar = Element("Bar", showroom, kBottom, vec2(0, 0), vec2(0, kBarHeight + 40));
  Rect(bar)->anchorMin = kBottomLeft;
  Rect(bar)->anchorMax = kBottomRight;
  AddImage(Stretched("Shade", bar), sprites::Get("FadeUp"), Color(0, 0, 0, 0.0f));
  TakesShowroomRoom(g, bar, Side::Bottom);

  engine::Button* back =
      IconButton(g, bar, "BackBtn", kBottomLeft, vec2(40, 36), 72, "Back", "BACK", "CliconBack");
  (void)back;

  GameObject* owned = Element("BtnPanel_ShowRoom", bar, kBottom, vec2(-150, 18), vec2(420, 110));
  SubPanelButton(g, owned, "UpgradeBtn", 20, "Wrench", "UPGRADE", "ClickOnBikeUpgrade");
  SubPanelButton(g, owned, "PaintBtn", 160, "Paint", "PAINT", "ClickOnBodyColor");
  SubPanelButton(g, owned, "GlovesBtn", 300, "Glove", "GLOVES", "ClickOnGloves");
  g.h.BtnPanel_ShowRoom = owned;

  GameObject* price =
      Plate("RequireCoinPanel_ShowRoom", bar, kBottom, vec2(-120, 28), vec2(470, 96), 26, g.c.panel)
          ->gameObject();
  Padlock(g, price, kLeft, vec2(14, 0), 64);
  Label("Caption", price, kTopLeft, vec2(92, -10), vec2(360, 24), "NOT OWNED YET", 17, g.c.textDim,
        TextAnchor::MiddleLeft, true);
  Label("LevelCaption", price, kBottomLeft, vec2(92, 12), vec2(84, 40), "REQUIRES LEVEL", 13,
        g.c.textDim, TextAnchor::MiddleLeft, true);
  g.h.Bike_require_Level_text = Label("Bike_require_Level_text", price, kBottomLeft, vec2(200, 12),
                                      vec2(48, 40), "", 30, g.c.text, TextAnchor::MiddleLeft, true);
  g.h.Bike_require_Coin_text = CoinAmount(g, price, "Price", kBottomLeft, vec2(250, 18), 206, 30);
  price->SetActive(false);
  g.h.RequireCoinPanel_ShowRoom = price;

  // The ride-or-buy button: its first child carries the face that says which it is.
  GameObject* next = Element("NextBtnOn_ShowRoom", bar, kBottomRight, vec2(-40, 34), vec2(260, 98));
  auto* button = next->AddComponent<engine::Button>();
  GameObject* face = Stretched("Face", next);
  engine::Image* img = AddImage(face, sprites::Get("RideLook"), Color(1.0f), true);
  button->targetGraphic = img;
  button->focusFirst = true;  // ride the bike shown, or buy it
  g.h.NextBtnOn_ShowRoom = button;
}

// The statistics of the bike on display, at a glance.
void BuildDetails(Garage& g, GameObject* showroom) {
  GameObject* plate =
      Plate("Details", showroom, kTopLeft, vec2(24, -112), vec2(230, 250), 22, g.c.panel)
          ->gameObject();
  TakesShowroomRoom(g, plate, Side::Left);
  g.h.BikeNameText = Label("BikeName", plate, kTopLeft, vec2(16, -10), vec2(200, 34), "", 26,
                           g.c.text, TextAnchor::MiddleLeft, true);
  Picture("NameBar", plate, kTopLeft, vec2(17, -46), vec2(60, 4), "White", g.c.accent);
  // The values keep their plain numbers; the unit is a caption beside each.
  const char* names[] = {"TOP SPEED", "ACCELERATION", "HANDLING", "BRAKING"};
  const char* units[] = {"KM/H", "", "", ""};
  engine::Text** labels[] = {&g.h.MaxSpeedText, &g.h.AccelarationText, &g.h.HandlingText,
                             &g.h.BrakingText};
  for (int i = 0; i < 4; ++i) {
    const float y = -56.0f - 47.0f * static_cast<float>(i);
    Label(std::string(names[i]) + "Caption", plate, kTopLeft, vec2(16, y), vec2(200, 18), names[i],
          14, g.c.textDim, TextAnchor::MiddleLeft, true);
    *labels[i] = Label(std::string(names[i]) + "Value", plate, kTopLeft, vec2(16, y - 18),
                       vec2(74, 26), "", 22, g.c.text, TextAnchor::MiddleLeft, true);
    Label(std::string(names[i]) + "Unit", plate, kTopLeft, vec2(92, y - 22), vec2(110, 20),
          units[i], 14, g.c.textDim, TextAnchor::MiddleLeft, true);
  }
}

// Hangs the arrows from the canvas instead of the showroom panel, so they do not slide with it and
// have clips of their own.
void BuildArrows(Garage& g) {
  GameObject* holder = Stretched("NextPreviousBtnPanel", g.canvas);
  engine::Animator* a = AddAnimator(holder, "NextPreviousBtnEnableAnim");
  // Both clips are given the name "Arrows", so the child created below must keep that name.
  a->AddState("NextPreviousBtnEnableAnim", PopInClip("NextPreviousBtnEnableAnim", "Arrows", kPop));
  a->AddState("NextPreviousBtnDisableAnim",
              PopOutClip("NextPreviousBtnDisableAnim", "Arrows", kPop));
  GameObject* arrows = Stretched("Arrows", holder);
  TakesShowroomRoom(g,
                    IconButton(g, arrows, "PreviousBtn", kLeft, vec2(36, -40), 92, "ArrowLeft", "",
                               "PreviousBike")
                        ->gameObject(),
                    Side::Left);
  TakesShowroomRoom(
      g,
      IconButton(g, arrows, "NextBtn", kRight, vec2(-36, -40), 92, "ArrowRight", "", "NextBike")
          ->gameObject(),
      Side::Right);
  // Hides the child and leaves the holder active, because the holder carries the animator that
  // brings the arrows in.
  arrows->SetActive(false);
  g.h.NextPreviousBtnPanel = holder;
}

// A burst of warm light over the bike when something is bought, under the showroom's controls.
void BuildPurchaseFlash(Garage& g) {
  GameObject* holder = Element("PurchaseFlash", g.canvas, kCenter, vec2(0, 20), vec2(980, 640));
  engine::Image* light = Picture("Light", holder, kCenter, vec2(0), vec2(980, 640), "Glow",
                                 Color(1.0f, 0.93f, 0.7f, 0.0f));
  light->raycastTarget = false;
  light->gameObject()->SetActive(false);
  constexpr float kRise = 0.08f, kLength = 0.75f;
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "PurchaseFlash";
  clip->length = kLength;
  clip->AddTrack("Light", engine::AnimProperty::Active,
                 {{0, glm::vec4(1)}, {kLength, glm::vec4(0)}});
  clip->AddTrack("Light", engine::AnimProperty::Alpha,
                 {{0, glm::vec4(0)}, {kRise, glm::vec4(0.9f)}, {kLength, glm::vec4(0)}});
  clip->AddTrack("Light", engine::AnimProperty::Scale,
                 {{0, glm::vec4(0.7f, 0.7f, 1, 0)}, {kLength, glm::vec4(1.2f, 1.2f, 1, 0)}});
  AddAnimator(holder, "PurchaseFlash")->AddState("PurchaseFlash", clip);
  g.h.PurchaseFlash = holder;
}

}  // namespace

void BuildShowroom(Garage& g) {
  BuildPurchaseFlash(g);
  GameObject* showroom = Stretched("BottomPanel_ShowRoom", g.canvas);
  SlidingGroup(showroom, "BottomPanelEnAbleAnim", "BottomPanelDisAbleAnim", vec2(0), vec2(1400, 0));
  g.h.BottomPanel_ShowRoom = showroom;
  BuildDetails(g, showroom);
  BuildBar(g, showroom);
  BuildArrows(g);

  // Button looks, by the positions the controller uses.
  for (const char* look :
       {"PlayLook", "BuyLook", "RideLook", "NoLook", "OkLook", "SwitchOn", "SwitchOff"})
    g.h.BtnSprite.push_back(sprites::Get(look));
}

}  // namespace content::garage
