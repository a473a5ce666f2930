// The garage's service panels: the coin store with its free-coins offer, the message panel that
// free coins and sign-in share, the waiting overlay of a connectivity check, the game-services
// panel, the house-advert icon slots with their icon template, and the full-screen offline advert.
#include <memory>
#include <string>

#include "content/scenes/UiAnimations.h"
#include "content/scenes/UiBuilder.h"
#include "content/scenes/UiPanels.h"
#include "content/scenes/garage/GarageBuild.h"
#include "content/textures/Sprites.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/ShowCaseHandler.h"

namespace content::garage {

using namespace ui;
using engine::TextAnchor;

namespace {

const Color kInk(0.08f, 0.08f, 0.1f, 1);
const Color kGreen(0.12f, 0.68f, 0.32f, 1);

// The service windows sit over busy panels: nearly opaque, so their text reads cleanly.
Color Window(const Garage& g) { return Color(glm::vec3(g.c.panel), 0.97f); }

// A round close control in the window's top-right corner.
engine::Button* CloseButton(const Garage& g, GameObject* window, const std::string& method) {
  engine::Button* b = RoundIconButton("CloseBtn", window, kTopRight, vec2(-14, -14), 58, "Cross",
                                      g.c.panelLight, g.c.text, 0.45f);
  OnClick(b, g.target(), method);
  return b;
}

void BuildStore(Garage& g) {
  g.h.Store_Panel_Back = Backdrop(g.canvas, "Store_Panel_Back", g.c.backdrop)->gameObject();
  GameObject* window = nullptr;
  g.h.Store_Panel = PopUpPanel(g.canvas, Window(g), "Store_Panel", vec2(640, 400),
                               "PopUpEnableAnim", "PopUpDisableAnim", &window);
  Label("Title", window, kTop, vec2(0, -26), vec2(520, 56), "COIN STORE", 40, g.c.text,
        TextAnchor::MiddleCenter, true);
  CloseButton(g, window, "DisableStorePanel");

  // The free-coins offer: a card with the reward and the button that plays the video.
  GameObject* card =
      Plate("FreeCoins", window, kCenter, vec2(0, -36), vec2(560, 210), 22, g.c.panelLight)
          ->gameObject();
  Picture("Video", card, kLeft, vec2(30, 24), vec2(96), "Video", g.c.accent);
  Label("Caption", card, kTopLeft, vec2(150, -22), vec2(380, 44), "FREE COINS", 32, g.c.text,
        TextAnchor::MiddleLeft, true);
  Picture("Coin", card, kTopLeft, vec2(150, -76), vec2(40), "Coin", Color(1.0f));
  Label("Amount", card, kTopLeft, vec2(198, -72), vec2(200, 48), "+500", 36, g.c.coin,
        TextAnchor::MiddleLeft, true);
  Label("Hint", card, kBottomLeft, vec2(30, 14), vec2(280, 36), "Watch a video to the end", 19,
        g.c.textDim, TextAnchor::MiddleLeft, false);
  WideButton(g, card, "GetCoinBtn", kBottomRight, vec2(-24, 20), vec2(200, 72), "GET", kGreen,
             g.c.text, "ClickOnGetCoin");
}

void BuildMessagePanel(Garage& g) {
  g.h.BackRewardedVideoAdsPAnel =
      Backdrop(g.canvas, "BackRewardedVideoAdsPAnel", g.c.backdrop)->gameObject();
  GameObject* window = nullptr;
  g.h.RewardedVideoAdsPanel =
      PopUpPanel(g.canvas, Window(g), "RewardedVideoAdsPanel", vec2(620, 380), "PopUpEnableAnim",
                 "PopUpDisableAnim", &window);
  g.h.RewardedVideoAdsPanel_TOP_text =
      Label("TopText", window, kTop, vec2(0, -26), vec2(500, 56), "FREE COIN", 38, g.c.text,
            TextAnchor::MiddleCenter, true);
  // The close control closes the panel the way the back key does, back to whichever panel it
  // was opened over.
  CloseButton(g, window, "RunBackButtonEvent");
  engine::Text* message = Label("RewardeVideoAvailableText", window, kCenter, vec2(0, 34),
                                vec2(560, 110), "", 27, g.c.text, TextAnchor::MiddleCenter, false);
  g.h.RewardeVideoAvailableText = message;
  Label("Status", message->gameObject(), kBottom, vec2(0, -40), vec2(360, 40), "", 24, g.c.accent,
        TextAnchor::MiddleCenter, true);
  engine::Button* watch = WideButton(g, window, "WatchRewardedAdsBtn", kBottom, vec2(0, 30),
                                     vec2(300, 80), "WATCH", kGreen, g.c.text, "WatchRewardedAds");
  Picture("Icon", watch->gameObject(), kLeft, vec2(26, 0), vec2(40), "Video", g.c.text);
  watch->transform()->localScale = glm::vec3(0.0f);
  g.h.WatchRewardedAdsBtn = watch;
}

void BuildWaitingOverlay(Garage& g) {
  GameObject* overlay = Stretched("HUD_panel", g.canvas);
  AddImage(overlay, nullptr, Color(0, 0, 0, 0.6f), true);  // nothing behind it can be pressed
  GameObject* spinner = Element("Spinner", overlay, kCenter, vec2(0, 20), vec2(96));
  Picture("Track", spinner, kCenter, vec2(0), vec2(96), "Ring", Color(1, 1, 1, 0.15f));
  engine::Image* ring = AddImage(spinner, sprites::Get("Ring"), g.c.accent);
  ring->type = engine::ImageType::Filled;
  ring->fillMethod = engine::FillMethod::Radial360;
  ring->fillOrigin = 2;
  engine::Animator* a = AddAnimator(spinner, "Spin", true);
  auto spin = std::make_shared<engine::AnimationClip>();
  spin->name = "Spin";
  spin->length = 1.0f;
  spin->loop = true;
  spin->AddTrack("", engine::AnimProperty::FillAmount, {{0, glm::vec4(0)}, {1.0f, glm::vec4(1)}});
  a->AddState("Spin", spin);
  Label("Text", overlay, kCenter, vec2(0, -64), vec2(500, 44), "CONNECTING...", 28, g.c.text,
        TextAnchor::MiddleCenter, true);
  overlay->SetActive(false);
  g.h.HUD_panel = overlay;
}

void BuildPlayGamesPanel(Garage& g) {
  GameObject* window = nullptr;
  // Dimmed behind like every other dialog; its states are the panel's own, so the dim is too.
  g.h.PlayGames_Panel =
      PopUpPanel(g.canvas, Window(g), "PlayGames_Panel", vec2(560, 330), "PlayGamesPanelEnable",
                 "PlayGamesPanelDisable", &window, &g.c.backdrop);
  Label("Title", window, kTop, vec2(0, -24), vec2(460, 52), "GAME SERVICES", 34, g.c.text,
        TextAnchor::MiddleCenter, true);
  CloseButton(g, window, "ClickOn_PlayGames");
  engine::Button* sign = WideButton(g, window, "SignInBtn", kTop, vec2(0, -100), vec2(380, 72),
                                    "SIGN IN", g.c.accent, kInk, "ClickOn_PlayGames_SignIN");
  g.h.playGames_Sign_inOut_BTntext = sign->gameObject()->GetComponentInChildren<engine::Text>(true);
  g.h.ShowLeaderBoardBtn =
      WideButton(g, window, "ShowLeaderBoardBtn", kBottomLeft, vec2(40, 36), vec2(225, 72),
                 "RANKING", g.c.panelLight, g.c.text, "ClickOn_LeaderBoard");
  g.h.ShowAchivementBtn =
      WideButton(g, window, "ShowAchivementBtn", kBottomRight, vec2(-40, 36), vec2(225, 72),
                 "AWARDS", g.c.panelLight, g.c.text, "ClickOn_Achievement");
}

// Two slots side by side in the start screen's corner, and the icon a slot holds: the advertised
// app's picture as a button, with its name under it.
void BuildIconAds(Garage& g, GameObject* panel) {
  for (int i = 0; i < 2; ++i) {
    GameObject* slot =
        Element("Slot" + std::to_string(i), panel, kRight, vec2(-i * 130.0f, 10), vec2(110));
    slot->SetActive(false);
  }
  GameObject* icon = GameObject::CreateTemplate("IconAd");
  auto* rect = icon->AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = vec2(0.5f);
  rect->sizeDelta = vec2(100);
  engine::Image* picture = AddImage(icon, nullptr, Color(1.0f), true);
  picture->preserveAspect = true;
  auto* button = icon->AddComponent<engine::Button>();
  button->targetGraphic = picture;
  Label("Name", icon, kBottom, vec2(0, -30), vec2(130, 26), "", 16, g.c.text,
        TextAnchor::MiddleCenter, true);
  g.h.IconAdsTemplate = icon;
}

// The offline advert covers the screen: the picture, with a button to get the app and a close
// control.
void BuildOfflineAd(Garage& g) {
  GameObject* holder = Stretched("OfflineAd", g.canvas);
  // Stretched over the screen: the pictures are made for a wide screen.
  engine::Image* picture = AddImage(holder, nullptr, Color(1.0f), true);
  engine::Button* close = RoundIconButton("CloseBtn", holder, kTopRight, vec2(-24, -24), 64,
                                          "Cross", g.c.panel, g.c.text, 0.45f);
  OnClick(close, g.target(), "ClickonCloseOfflineAds");
  WideButton(g, holder, "DownloadBtn", kBottom, vec2(0, 36), vec2(320, 84), "GET IT", kGreen,
             g.c.text, "ClickonDownloadButton");
  holder->SetActive(false);
  g.h.adImage = picture;
}

}  // namespace

void BuildServicePanels(Garage& g) {
  BuildPlayGamesPanel(g);
  BuildStore(g);
  BuildMessagePanel(g);
  if (g.h.IconAdsPanel) BuildIconAds(g, g.h.IconAdsPanel);
  BuildOfflineAd(g);
  BuildWaitingOverlay(g);
}

}  // namespace content::garage
