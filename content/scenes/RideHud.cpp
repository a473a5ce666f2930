#include "content/scenes/RideHud.h"

#include <algorithm>
#include <cmath>

#include "content/data/RideData.h"
#include "content/scenes/UiAnimations.h"
#include "content/scenes/UiBuilder.h"
#include "content/scenes/UiPanels.h"
#include "content/textures/Sprites.h"
#include "engine/anim/Animator.h"
#include "engine/core/ExactMath.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/results/AnimationEventHandle.h"
#include "game/results/LineGlow.h"
#include "game/results/ResultsSummary.h"
#include "game/ride/ClockLook.h"
#include "game/ride/ComboPlateLook.h"
#include "game/ride/ComboPopUpPlace.h"
#include "game/ride/ContinueOfferInfo.h"
#include "game/ride/CrackedScreen.h"
#include "game/ride/GameManager.h"
#include "game/ride/NewestPopUp.h"
#include "game/ride/PadHint.h"
#include "game/ride/SpeedCues.h"
#include "game/ride/SpeedoMeterNeddle.h"
#include "game/world/RideView.h"

namespace content {

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimProperty;
using engine::GameObject;
using engine::TextAnchor;
using glm::vec2;
using namespace ui;

constexpr int kStreaks = 18;
// Shared by the plate, its drain bar and the pop-up's resting place, so the pop-up stays beside
// the plate when this width changes.
constexpr float kComboWidth = 236.0f;
// The combo plate's top-right corner, from the canvas's top-right.
constexpr float kComboRight = -22.0f, kComboTop = -226.0f;

// Replaces the colour's own alpha rather than multiplying it.
Color WithAlpha(Color c, float a) { return Color(glm::vec3(c), a); }

// What every part of the HUD needs: the controller it wires into and the colours.
struct Hud {
  game::GameManager& gm;
  const HudColors& c;
  GameObject* canvas = nullptr;
  game::SpeedCues* cues = nullptr;
  GameObject* scorePlate = nullptr;
  GameObject* target() const { return gm.gameObject(); }
};

// Nearly opaque, so nothing of the ride (the crash's cracks above all) shows through a panel.
Color WindowColor(const Hud& h) { return WithAlpha(h.c.panel, 0.97f); }

engine::Text* Title(const Hud& h, GameObject* window, const std::string& text, float fromTop = 26) {
  // Leaves 20 units free on each side. `sizeDelta` equals the real width because the windows have
  // a fixed size; a stretched window would give the difference from its parent instead.
  const float width = Rect(window)->sizeDelta.x - 40.0f;
  return Label("Title", window, kTop, vec2(0, -fromTop), vec2(width, 50), text, 36, h.c.text,
               TextAnchor::MiddleCenter, true);
}

// A round icon button with a caption below it, clicking `method` on the controller.
engine::Button* CaptionedIconButton(const Hud& h, GameObject* parent, const std::string& name,
                                    vec2 pos, const std::string& icon, const std::string& caption,
                                    const std::string& method) {
  engine::Button* b =
      RoundIconButton(name, parent, kCenter, pos, 92, icon, h.c.panelLight, h.c.text, 0.5f);
  // The caption hangs below the button's lower edge but is its child, so the two move and hide
  // together.
  Label("Caption", b->gameObject(), kBottom, vec2(0, -30), vec2(140, 24), caption, 16, h.c.textDim,
        TextAnchor::MiddleCenter, true);
  OnClick(b, h.target(), method);
  return b;
}

// ---- HUD ------------------------------------------------------------------------------------

void BuildTopLeft(Hud& h) {
  GameObject* group = Element("LeftSideElement", h.canvas, kTopLeft, vec2(0), vec2(560, 170));
  h.gm.LeftSideElement = SlidingGroup(group, "LeftSideElementEnable", "LeftSideElementDisable",
                                      vec2(0), vec2(-600, 0));

  engine::Button* pause = RoundIconButton("PauseBtn", group, kTopLeft, vec2(22, -22), 84, "Pause",
                                          h.c.button, h.c.text);
  OnClick(pause, h.target(), "ClickOnPauseBtn");
  pause->navigation = engine::Navigation::None;  // Escape pauses; the arrows are for riding

  GameObject* score =
      Plate("ScorePlate", group, kTopLeft, vec2(122, -22), vec2(260, 84), 22, h.c.panel)
          ->gameObject();
  h.scorePlate = score;
  Label("Caption", score, kTopLeft, vec2(20, -8), vec2(160, 22), "SCORE", 16, h.c.textDim,
        TextAnchor::MiddleLeft, true);
  h.gm.ScoreText = Label("ScoreText", score, kBottomLeft, vec2(20, 6), vec2(230, 52), "0", 42,
                         h.c.text, TextAnchor::MiddleLeft, true);

  GameObject* distance =
      Plate("DistancePlate", group, kTopLeft, vec2(122, -114), vec2(190, 40), 20, h.c.panelLight)
          ->gameObject();
  h.gm.DistnceText = AddText(Stretched("DistnceText", distance), "KM 0.00", 20, h.c.text,
                             TextAnchor::MiddleCenter, true);
}

// The needle is the outer part of a spoke turning about the dial's centre: its pivot lies well
// below its own foot, so it sweeps the rim and never crosses the read-out in the middle.
void BuildNeedle(GameObject* dial, const SpeedometerSpec& spec, const Hud& h) {
  engine::Image* needle =
      Picture("SpeedoMeterNeddle", dial, kCenter, vec2(0), vec2(7, 32), "White", h.c.accent);
  // With a height of 32, this pivot puts the foot 1.85 * 32 = 59 units from the dial's centre and
  // the tip at 91. Changing the needle's height moves both, so the pivot has to be worked out
  // again with it.
  Rect(needle->gameObject())->pivot = vec2(0.5f, -1.85f);
  auto* turn = needle->gameObject()->AddComponent<game::SpeedoMeterNeddle>();
  turn->minAngle = spec.minAngle;
  turn->maxAngle = spec.maxAngle;
  turn->X_angle = spec.xAngle;
  turn->Y_angle = spec.yAngle;
  turn->SpeedoMeterMaxSpeed = spec.maxSpeed;
  turn->showSpeed(game::SpeedoMeterNeddle::kDialStartSpeed,
                  game::SpeedoMeterNeddle::kDialStartSpeed,
                  spec.maxSpeed);  // at rest until the bike exists
}

// Ticks and numbers for the dial's range: a number every `numberStep`, a small tick between.
// They turn about the dial's centre as the needle does, so they meet it at their speeds.
void BuildDialScale(GameObject* dial, const SpeedometerSpec& spec, const Hud& h) {
  constexpr float kRim = 78.0f;  // canvas units from the centre to the ticks' outer end
  const float from = game::SpeedoMeterNeddle::kDialStartSpeed;
  const float span = std::max(spec.maxSpeed - from, 1.0f);
  auto roll = [&](float speed) {
    return spec.minAngle + (spec.maxAngle - spec.minAngle) * (speed - from) / span;
  };
  const float half = spec.numberStep * 0.5f;
  for (float v = half; v <= spec.maxSpeed + 1e-3f; v += half) {
    if (v < from) continue;
    const bool major = std::fmod(v + 1e-3f, spec.numberStep) < 1e-2f;
    const vec2 size(major ? 4.0f : 2.5f, major ? 13.0f : 8.0f);
    engine::Image* tick = Picture("Tick", dial, kCenter, vec2(0), size, "White",
                                  WithAlpha(h.c.text, major ? 0.95f : 0.6f));
    Rect(tick->gameObject())->pivot = vec2(0.5f, -(kRim - size.y) / size.y);
    tick->transform()->localRotation = engine::Transform::Euler(glm::vec3(0, 0, roll(v)));
    if (!major) continue;
    const float a = glm::radians(roll(v));
    const vec2 at = vec2(-engine::ExactMath::Sin(a), engine::ExactMath::Cos(a)) * (kRim - 20.0f);
    Label("Number", dial, kCenter, at, vec2(40, 18), std::to_string(static_cast<int>(v)), 13,
          h.c.textDim, TextAnchor::MiddleCenter, true);
  }
}

void BuildSpeedometer(Hud& h, const SpeedometerSpec& spec) {
  GameObject* group = Element("RightSideElement", h.canvas, kTopRight, vec2(0), vec2(300, 240));
  h.gm.RightSideElement = SlidingGroup(group, "RightSideElementEnable", "RightSideElementDisable",
                                       vec2(0), vec2(340, 0));
  GameObject* dial =
      Picture("SpeedPlate", group, kTopRight, vec2(-22, -16), vec2(196), "Circle", h.c.panel)
          ->gameObject();
  Picture("Dial", dial, kCenter, vec2(0), vec2(196), "DialRim", WithAlpha(h.c.text, 0.85f));
  // The scale goes in first, then the needle, then the read-out, so the needle passes over the
  // ticks and the digits stay on top.
  BuildDialScale(dial, spec, h);
  BuildNeedle(dial, spec, h);
  // Sized to stay inside the ring of numbers, even at "335" under boost.
  h.gm.BikeSpeedText = Label("BikeSpeedText", dial, kCenter, vec2(0, 0), vec2(84, 48), "20", 38,
                             h.c.text, TextAnchor::MiddleCenter, true);
  Label("Unit", dial, kCenter, vec2(0, -34), vec2(120, 24), "KM/H", 16, h.c.accent,
        TextAnchor::MiddleCenter, true);
}

void BuildTimeAttack(Hud& h) {
  engine::Image* plate =
      Plate("TimeForTimeAttacLable", h.canvas, kTop, vec2(0, -22), vec2(210, 76), 38, h.c.panel);
  GameObject* obj = plate->gameObject();
  Picture("Clock", obj, kLeft, vec2(16, 0), vec2(48), "Clock", h.c.text);
  // The seconds left, with their unit after them as on the bonus timers.
  h.gm.TimeForTimeAttacText = Label("TimeForTimeAttacText", obj, kLeft, vec2(70, 0), vec2(96, 64),
                                    "60", 46, h.c.good, TextAnchor::MiddleRight, true);
  Label("Unit", obj, kLeft, vec2(168, -6), vec2(28, 30), "s", 26, h.c.textDim,
        TextAnchor::MiddleLeft, true);
  auto* look = obj->AddComponent<game::ClockLook>();
  look->Digits = h.gm.TimeForTimeAttacText;
  look->KeepClearOf = h.scorePlate;
  GameObject* gain = Element("Gain", obj, kRight, vec2(0), vec2(0));
  gain->pictureOnly = true;
  look->GainText = Label("GainText", gain, kLeft, vec2(10, 0), vec2(120, 50), "+1 s", 34, h.c.good,
                         TextAnchor::MiddleLeft, true);
  h.gm.TimeForTimeAttacLable = obj;
  obj->SetActive(false);
}

// A label that comes in under the score while a bonus runs: a caption, the running time and
// its unit. Both bonus labels keep to the top-left corner, off the road and the traffic; `row`
// stacks them. They fade in place rather than slide in from off screen: the oncoming-lane label
// comes and goes each time the bike crosses the centre line, and a slide would keep showing it
// cut by the screen's edge.
Animator* BonusLabel(Hud& h, const std::string& name, const std::string& caption, int row,
                     const std::string& statePrefix, engine::Text** timeText,
                     const std::string& timeName) {
  const vec2 size(262, 50);
  GameObject* obj = Plate(name, h.canvas, kTopLeft, vec2(0), size, 14, h.c.panel)->gameObject();
  Picture("Stripe", obj, kLeft, vec2(8, 0), vec2(5, 34), "White", h.c.accent);
  Label("Caption", obj, kLeft, vec2(22, 0), vec2(130, 22), caption, 13, h.c.accent,
        TextAnchor::MiddleLeft, true);
  *timeText = Label(timeName, obj, kRight, vec2(-34, 1), vec2(80, 36), "0.0", 26, h.c.text,
                    TextAnchor::MiddleRight, true);
  Label("Unit", obj, kRight, vec2(-10, -3), vec2(24, 22), "s", 16, h.c.textDim,
        TextAnchor::MiddleLeft, true);
  // Row 0 sits at -166, 12 units under the distance plate, which ends at -154. Row 1 sits at -224,
  // leaving 8 units between the 50 unit plates.
  const float y = -166.0f - 58.0f * static_cast<float>(row);
  return FadingGroup(obj, statePrefix + "Enable", statePrefix + "Disable", vec2(22, y),
                     vec2(-26, 0));
}

void BuildCombo(Hud& h) {
  GameObject* label = Element("ComboLabel", h.canvas, kTopRight, vec2(kComboRight, kComboTop),
                              vec2(kComboWidth, 112));
  Animator* a = AddAnimator(label, "LeftSideElementEnable");
  a->AddState("LeftSideElementEnable", PopInClip("LeftSideElementEnable", "Content", kPop));
  a->AddState("LeftSideElementDisable", PopOutClip("LeftSideElementDisable", "Content", kPop));
  h.gm.ComboLabel = a;

  GameObject* content = Stretched("Content", label);
  content->SetActive(false);
  GameObject* glow = Picture("Glow", content, kCenter, vec2(0), vec2(kComboWidth + 70, 182), "Glow",
                             WithAlpha(h.c.accent, 0.0f))
                         ->gameObject();
  glow->pictureOnly = true;
  label->AddComponent<game::ComboPlateLook>()->Glow = glow->GetComponent<engine::Image>();
  Plate("Back", content, kCenter, vec2(0), vec2(kComboWidth, 112), 20, h.c.panel);
  h.gm.ComboX_text = Label("ComboX_text", content, kTopRight, vec2(-16, -2), vec2(204, 66), "2X",
                           56, h.c.accent, TextAnchor::MiddleRight, true);
  Label("Caption", content, kBottomLeft, vec2(16, 26), vec2(100, 18), "COMBO", 15, h.c.text,
        TextAnchor::MiddleLeft, true);

  engine::Image* track = Picture("Track", content, kBottom, vec2(0, 14), vec2(kComboWidth - 32, 10),
                                 "GlowBar", WithAlpha(h.c.text, 0.18f));
  (void)track;
  engine::Image* line = Picture("ComboGreenLine", content, kBottom, vec2(0, 14),
                                vec2(kComboWidth - 32, 10), "GlowBar", h.c.good);
  line->type = engine::ImageType::Filled;
  line->fillMethod = engine::FillMethod::Horizontal;
  Animator* lineAnim = AddAnimator(line->gameObject(), "ComboGreenLineAni");
  auto drain = std::make_shared<AnimationClip>();
  drain->name = "ComboGreenLineAni";
  drain->length = 5.0f;  // a combo lives five seconds after its last pass
  drain->AddTrack("", AnimProperty::FillAmount, {{0, glm::vec4(1)}, {5, glm::vec4(0)}});
  lineAnim->AddState("ComboGreenLineAni", drain);
  h.gm.ComboGreenLine = lineAnim;
}

// The "+300" that rises and fades beside the combo plate after each close pass, then removes
// itself. A pass with no plate up yet rises in the plate's place, ending where its "2X" will stand.
engine::AnimationClipPtr ComboPopUpRise(vec2 from, vec2 to) {
  // Builds a new clip for each path. The text jumps from 0.4 to 1.2 of its size in 0.15 s and
  // settles at 1 by 0.3 s; it stays opaque until 0.6 s, so the number can be read before it fades.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "ComboTextAnim";
  clip->length = 1.0f;
  clip->AddTrack("", AnimProperty::AnchoredPosition,
                 {{0, glm::vec4(from, 0, 0)}, {1, glm::vec4(to, 0, 0)}});
  clip->AddTrack("", AnimProperty::Scale,
                 {{0, glm::vec4(0.4f, 0.4f, 1, 0)},
                  {0.15f, glm::vec4(1.2f, 1.2f, 1, 0)},
                  {0.3f, glm::vec4(1, 1, 1, 0)}});
  clip->AddTrack("", AnimProperty::Alpha,
                 {{0, glm::vec4(1)}, {0.6f, glm::vec4(1)}, {1, glm::vec4(0)}});
  // Fires at the end of the clip, when alpha has reached zero, so the pop-up is removed once it
  // can no longer be seen. BuildComboPopUp adds the component that takes these events.
  clip->AddEvent(1.0f, "DestroyComboText");
  return clip;
}

void BuildComboPopUp(Hud& h) {
  GameObject* popup = GameObject::CreateTemplate("ComboText");
  const float beside = kComboRight - kComboWidth - 8;
  const vec2 from(beside, -250), to(beside, -222);
  Rect(popup)->Place(kTopRight, from, vec2(170, 48));
  Rect(popup)->pivot = vec2(1.0f, 0.5f);  // right-aligned, so "+1000" grows away from the plate
  engine::Text* points = AddText(popup, "+100", 34, h.c.coin, TextAnchor::MiddleRight, true);
  points->outlineColor = Color(0.02f, 0.03f, 0.06f, 0.85f);
  points->outlineWidth = 2.0f;
  // Shown on a pass paid at the cap, beside the points.
  GameObject* badge =
      Plate("MaxBadge", popup, kLeft, vec2(0, 0), vec2(66, 30), 15, h.c.accent)->gameObject();
  badge->pictureOnly = true;
  Label("Text", badge, kCenter, vec2(0), vec2(66, 30), "MAX", 17, Color(0.1f, 0.08f, 0.05f, 1),
        TextAnchor::MiddleCenter, true);
  badge->SetActive(false);
  popup->AddComponent<game::NewestPopUp>();
  Animator* a = AddAnimator(popup, "ComboTextAnim");
  a->AddState("ComboTextAnim", ComboPopUpRise(from, to));
  // The plate's "2X" stands right-aligned 16 in from its edge, centred 35 below its top.
  const vec2 plateTop(kComboRight - 16, kComboTop - 35);
  popup->AddComponent<game::ComboPopUpPlace>()->InThePlatesPlace =
      ComboPopUpRise(plateTop - vec2(0, 28), plateTop);
  popup->AddComponent<game::AnimationEventHandle>();
  h.gm.ComboTextTemplate = popup;
}

void BuildCountDown(Hud& h) {
  // Starts empty, so nothing shows in the middle of the screen until the controller writes a
  // count.
  engine::Text* text = Label("CountDownText", h.canvas, kCenter, vec2(0, 70), vec2(520, 230), "",
                             180, h.c.good, TextAnchor::MiddleCenter, true);
  Animator* a = AddAnimator(text->gameObject(), "CountDownGoAnim");
  auto go = std::make_shared<AnimationClip>();
  go->name = "CountDownGoAnim";
  go->length = 0.9f;
  go->AddTrack("", AnimProperty::Scale,
               {{0, glm::vec4(1, 1, 1, 0)},
                {0.25f, glm::vec4(1.35f, 1.35f, 1, 0)},
                {0.9f, glm::vec4(2.2f, 2.2f, 1, 0)}});
  go->AddTrack("", AnimProperty::Alpha,
               {{0, glm::vec4(1)}, {0.3f, glm::vec4(1)}, {0.9f, glm::vec4(0)}});
  // Fires when the fade is complete. The name is matched as text, so its odd capitals must stay
  // the same as in the component that answers it.
  go->AddEvent(0.9f, "COuntDownTExtFalse");
  a->AddState("CountDownGoAnim", go);
  text->gameObject()->AddComponent<game::AnimationEventHandle>();
  h.gm.CountDownText = text;
}

// A held round pad (steering).
GameObject* RoundPad(const Hud& h, const std::string& name, GameObject* parent, vec2 pos,
                     float diameter, const std::string& icon) {
  // Gives the look and the area of a pad but no action; the caller has to bind the hold itself.
  GameObject* obj = Element(name, parent, kBottomLeft, pos, vec2(diameter));
  AddImage(obj, sprites::Get("CircleButton"), h.c.button, true);
  Picture("Icon", obj, kCenter, vec2(0), vec2(diameter * 0.5f), icon, h.c.text);
  return obj;
}

// A pad lights while held and, for keys or a gamepad, shows a key cap above it naming the key.
void PadKeys(const Hud& h, GameObject* pad, int which) {
  auto* hint = pad->AddComponent<game::PadHint>();
  hint->pad = which;
  hint->Plate = pad->GetComponent<engine::Image>();
  hint->idle = h.c.button;
  hint->lit = h.c.accent;
  const float width = Rect(pad)->sizeDelta.x;
  GameObject* cap =
      Plate("KeyCap", pad, kTop, vec2(0, 30), vec2(width, 28), 10, h.c.panel)->gameObject();
  cap->pictureOnly = true;
  hint->KeyCap = cap;
  hint->KeyText = Label("Key", cap, kCenter, vec2(0), vec2(width, 28), "UP / W", 15, h.c.accent,
                        TextAnchor::MiddleCenter, true);
  cap->SetActive(false);
}

void BuildControls(Hud& h) {
  GameObject* bottom = GameObject::Create("BottomElement", h.canvas->transform());
  engine::RectTransform* rt = Rect(bottom);
  rt->anchorMin = vec2(0, 0);
  rt->anchorMax = vec2(1, 0);
  rt->pivot = vec2(0.5f, 0);
  rt->sizeDelta = vec2(0, 220);
  h.gm.BottomElement = SlidingGroup(bottom, "PlaySceneBottomPanelEnable",
                                    "PlaySceneBottomPanelDisable", vec2(0), vec2(0, -280));

  GameObject* gas = HoldPad("AccelaratorBtn", bottom, kBottomRight, vec2(-25, 25), vec2(125, 178),
                            24, "Accelerator", "GAS", h.c.button, h.c.text);
  OnHold(gas, h.target(), "AccelaratorEnter", "AccelaratorExit");
  PadKeys(h, gas, game::PadHint::Gas);

  // Tilt layout to start with; the ride moves it to the right when the buttons steer.
  GameObject* brake = HoldPad("BreakBtn", bottom, kBottomLeft, vec2(25, 25), vec2(135, 122), 24,
                              "Brake", "BRAKE", h.c.button, h.c.text);
  OnHold(brake, h.target(), "BreakEnter", "BreakExit");
  PadKeys(h, brake, game::PadHint::Brake);
  h.gm.BreakBtn = brake;

  GameObject* steer =
      Element("LeftRightControlPanle", bottom, kBottomLeft, vec2(0), vec2(390, 210));
  OnHold(RoundPad(h, "LeftBtn", steer, vec2(25, 25), 150, "ArrowLeft"), h.target(), "MoveLeft",
         "ExitLeftRight");
  OnHold(RoundPad(h, "RightBtn", steer, vec2(200, 25), 150, "ArrowRight"), h.target(), "MoveRight",
         "ExitLeftRight");
  steer->SetActive(false);
  h.gm.LeftRightControlPanle = steer;
}

void BuildBoost(Hud& h) {
  GameObject* group = Element("BoostPanel", h.canvas, kBottomRight, vec2(0), vec2(420, 360));
  h.gm.BoostPanel = SlidingGroup(group, "RightSideElementEnable", "RightSideElementDisable",
                                 vec2(0), vec2(460, 0));

  // Lit while the boost burns.
  h.cues->BoostButtonGlow =
      Picture("BoostGlow", group, kBottomRight, vec2(2, 192), vec2(180), "Glow", h.c.accent);
  GameObject* button = Element("BoostBtn", group, kBottomRight, vec2(-28, 222), vec2(120));
  h.cues->BoostButtonPlate = AddImage(button, sprites::Get("CircleButton"), h.c.button, true);
  h.cues->buttonIdle = h.c.button;
  h.cues->buttonLit = h.c.accent;
  Picture("Icon", button, kCenter, vec2(0, 2), vec2(74), "NitroColor", Color(1));
  OnHold(button, h.target(), "BoostEnter", "BoostExit");

  GameObject* badge =
      Picture("Count", button, kTopLeft, vec2(-4, 4), vec2(42), "Circle", h.c.accent)->gameObject();
  // The number is a child of the badge, which is a child of the button, so it follows the button
  // when the layout changes.
  h.gm.totalBoost_text = AddText(Stretched("totalBoost_text", badge), "5", 22,
                                 Color(0.1f, 0.08f, 0.05f, 1), TextAnchor::MiddleCenter, true);

  Label("Caption", group, kBottomRight, vec2(-160, 290), vec2(176, 22), "NITRO", 16, h.c.textDim,
        TextAnchor::MiddleRight, true);
  GameObject* bar =
      Plate("BoostBar", group, kBottomRight, vec2(-160, 262), vec2(176, 24), 12, h.c.panel)
          ->gameObject();
  // An inset of 4 on each side turns the 176 by 24 bar into 168 by 16, the size asked of the
  // sprite, so its round ends are not stretched.
  engine::Image* fill =
      AddImage(Stretched("BoostFillImg", bar, 4), sprites::RoundedPanel(168, 16, 8), h.c.accent);
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  h.gm.BoostFillImg = fill;
}

// Streaks along the screen's edges at speed and the boost's warm vignette, under the HUD.
void BuildSpeedCues(Hud& h) {
  GameObject* holder = Stretched("SpeedCues", h.canvas);
  // BuildBoost later adds the button's glow, plate and colours to this same component, so the
  // screen effects and the button light up from one place.
  h.cues = holder->AddComponent<game::SpeedCues>();
  // Starts with zero alpha, so the vignette covers the screen unseen until SpeedCues raises it.
  h.cues->BoostVignette = AddImage(Stretched("BoostVignette", holder), sprites::Get("Vignette"),
                                   Color(1.0f, 0.42f, 0.08f, 0.0f));
  GameObject* streaks = Stretched("Streaks", holder);
  for (int i = 0; i < kStreaks; ++i) {
    // Lengths repeat 150, 190, 230, 270 and thickness alternates between 3 and 4, so the streaks
    // vary without random numbers. They all start transparent at the centre; SpeedCues gets them
    // as a list to place.
    const float length = 150.0f + 40.0f * static_cast<float>(i % 4);
    engine::Image* s =
        Picture("Streak" + std::to_string(i), streaks, kCenter, vec2(0),
                vec2(length, 3.0f + static_cast<float>(i % 2)), "Streak", Color(1, 1, 1, 0));
    Rect(s->gameObject())->pivot = vec2(1.0f, 0.5f);  // the head leads, the tail trails inwards
    h.cues->Streaks.push_back(s);
  }
}

// The crash's cracks, one look per view (see CrackedScreen): the picture itself across the
// screen, and a flash and the edges' cracks, made for the picture only.
void BuildBrokenGlass(Hud& h) {
  GameObject* obj = Stretched("BrokenGlass", h.canvas);
  auto* look = obj->AddComponent<game::CrackedScreen>();
  look->Cracks = AddImage(obj, sprites::Get("BrokenGlass"), Color(1));
  GameObject* flash = Stretched("Flash", obj);
  flash->pictureOnly = true;
  look->Flash = AddImage(flash, sprites::Get("White"), Color(1.0f, 0.97f, 0.9f, 0.0f));
  GameObject* edges = Stretched("EdgeCracks", obj);
  edges->pictureOnly = true;
  look->EdgeCracks = AddImage(edges, sprites::Get("EdgeCracks"), Color(1));
  obj->SetActive(false);
  h.gm.BrokenGlass = obj;
}

// ---- Panels ---------------------------------------------------------------------------------

// What each key does, in two lines at the bottom of a window: after GO the bike only rolls until
// the throttle is held, and the boost burns only while its key is held.
void KeyLegend(const Hud& h, GameObject* window, float fromBottom) {
  GameObject* legend = Element("KeyLegend", window, kBottom, vec2(0, fromBottom), vec2(660, 48));
  legend->pictureOnly = true;
  Label("Line1", legend, kTop, vec2(0), vec2(660, 24),
        "UP/W: throttle (hold)   DOWN/S: brake   SPACE: boost, while held", 16, h.c.accent,
        TextAnchor::MiddleCenter, true);
  Label("Line2", legend, kBottom, vec2(0), vec2(660, 24),
        "LEFT/RIGHT: steer   C: chase or rider's view   ESC: pause, back", 16, h.c.accent,
        TextAnchor::MiddleCenter, true);
}

void BuildControlChoice(Hud& h) {
  GameObject* panel = Stretched("ControllSelectionPanel", h.canvas);
  AddImage(panel, nullptr, h.c.backdrop, true);
  GameObject* window =
      Plate("Window", panel, kCenter, vec2(0), vec2(700, 470), 28, h.c.panel)->gameObject();
  Title(h, window, "CHOOSE YOUR CONTROLS");
  Label("Hint", window, kTop, vec2(0, -78), vec2(600, 26), "You can change this later in Settings",
        18, h.c.textDim);
  auto option = [&](const std::string& name, float x, const std::string& icon,
                    const std::string& caption, const std::string& method) {
    engine::Image* plate =
        Plate(name, window, kCenter, vec2(x, -40), vec2(250, 210), 24, h.c.panelLight);
    plate->raycastTarget = true;
    auto* b = plate->gameObject()->AddComponent<engine::Button>();
    b->targetGraphic = plate;
    Picture("Icon", plate->gameObject(), kCenter, vec2(0, 22), vec2(120), icon, h.c.text);
    Label("Caption", plate->gameObject(), kBottom, vec2(0, 18), vec2(230, 30), caption, 24,
          h.c.accent, TextAnchor::MiddleCenter, true);
    OnClick(b, h.target(), method, engine::Value(panel));
  };
  option("TiltBtn", -140, "Tilt", "TILT", "ClickOnControll_Tilt");
  option("ButtonBtn", 140, "Buttons", "BUTTONS", "ClickOnControll_Button");
  // A computer has nothing to tilt: say what does it there, and what the other keys do.
  Label("KeysHint", window, kBottom, vec2(0, 58), vec2(620, 24),
        "On a computer, tilt is the Left/Right arrows (A/D) or a gamepad's stick", 17, h.c.textDim);
  KeyLegend(h, window, 8);
  panel->SetActive(false);
  h.gm.ControllSelectionPanel = panel;
}

void BuildPause(Hud& h) {
  GameObject* window = nullptr;
  GameObject* holder = PopUpPanel(h.canvas, WindowColor(h), "PausePanel", vec2(700, 500),
                                  "PopUpEnableAnim", "PopUpDisableAnim", &window);
  h.gm.PausePanel = holder->GetComponent<Animator>();
  Title(h, window, "PAUSED");
  engine::Button* resume = TextButton("ResumeBtn", window, kCenter, vec2(0, 55), vec2(360, 78),
                                      "RESUME", 30, h.c.accent, Color(0.1f, 0.08f, 0.05f, 1));
  Picture("Icon", resume->gameObject(), kLeft, vec2(26, 0), vec2(40), "Play",
          Color(0.1f, 0.08f, 0.05f, 1));
  OnClick(resume, h.target(), "ClickOnResumeBtn");
  resume->focusFirst = true;
  CaptionedIconButton(h, window, "HomeBtn", vec2(-150, -90), "Home", "HOME", "ClickOnHomeBtn");
  CaptionedIconButton(h, window, "RetryBtn", vec2(0, -90), "Retry", "RETRY", "ClickOnRetryBtn");
  CaptionedIconButton(h, window, "SettingsBtn", vec2(150, -90), "Settings", "SETTINGS",
                      "ClickOnSettingsBtn");
  KeyLegend(h, window, 14);
}

void BuildSettings(Hud& h) {
  GameObject* window = nullptr;
  GameObject* holder = PopUpPanel(h.canvas, WindowColor(h), "SettingPanel", vec2(540, 510),
                                  "PopUpEnableAnim", "PopUpDisableAnim", &window);
  h.gm.SettingPanel = holder->GetComponent<Animator>();
  Title(h, window, "SETTINGS");

  auto row = [&](const std::string& name, float y, const std::string& icon,
                 const std::string& caption) {
    GameObject* r =
        Plate(name, window, kCenter, vec2(0, y), vec2(460, 70), 18, h.c.panelLight)->gameObject();
    Picture("Icon", r, kLeft, vec2(16, 0), vec2(40), icon, h.c.text);
    Label("Caption", r, kLeft, vec2(70, 0), vec2(200, 40), caption, 22, h.c.text,
          TextAnchor::MiddleLeft, true);
    return r;
  };
  auto toggle = [&](GameObject* r, const std::string& name, const std::string& method) {
    // One image serves as both the switch's picture and the button's surface. The controller keeps
    // this image, so it can show the other state by changing the sprite.
    engine::Image* img =
        Picture(name, r, kRight, vec2(-16, 0), vec2(100, 50), "SwitchOn", Color(1));
    img->raycastTarget = true;
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    b->targetGraphic = img;
    OnClick(b, h.target(), method);
    return img;
  };
  h.gm.SoundOnOff_btn =
      toggle(row("SoundRow", 130, "SoundOn", "SOUND"), "SoundOnOff_btn", "ClickOnSoundBtn");
  h.gm.MusicOnOff_btn =
      toggle(row("MusicRow", 50, "MusicOn", "MUSIC"), "MusicOnOff_btn", "ClickOnMusicBtn");
  // The order matters: on comes first and off second, and the controller picks by position.
  h.gm.OnOffSprite = {sprites::Get("SwitchOn"), sprites::Get("SwitchOff")};

  // The control scheme: a drop-down whose first child is the text naming the scheme.
  GameObject* controls = row("ControlRow", -30, "Tilt", "CONTROLS");
  engine::Image* plate =
      Plate("ControlBtn", controls, kRight, vec2(-16, 0), vec2(170, 50), 25, h.c.accent);
  plate->raycastTarget = true;
  GameObject* control = plate->gameObject();
  engine::Text* caption = AddText(Stretched("Label", control), "TILT", 22,
                                  Color(0.1f, 0.08f, 0.05f, 1), TextAnchor::MiddleCenter, true);
  auto* dropdown = control->AddComponent<engine::Dropdown>();
  // The choice is known by its position, 0 for tilt and 1 for buttons, so reordering the captions
  // would change what a choice means.
  dropdown->options = {"TILT", "BUTTON"};
  dropdown->captionText = caption;
  dropdown->targetGraphic = plate;
  h.gm.ControlBtn = control;
  h.gm.Controle_DropDown = dropdown;

  // The view the ride is seen from: behind the bike or from the rider's eyes.
  GameObject* viewRow = row("ViewRow", -110, "Video", "VIEW");
  engine::Button* view = TextButton("ViewBtn", viewRow, kRight, vec2(-16, 0), vec2(170, 50),
                                    "CHASE", 22, h.c.accent, Color(0.1f, 0.08f, 0.05f, 1));
  GameObject* camera = GameObject::Find("Main Camera");
  // The camera has to exist before the HUD is built. If it or its RideView is not there, the
  // button still appears, but it keeps the "CHASE" caption and does nothing when clicked.
  if (game::RideView* rideView = camera ? camera->GetComponent<game::RideView>() : nullptr) {
    OnClick(view, rideView->gameObject(), "ClickOnViewBtn");
    rideView->ViewText = view->gameObject()->GetComponentInChildren<engine::Text>(true);
  }

  engine::Button* done = TextButton("CloseBtn", window, kBottom, vec2(0, 26), vec2(240, 62), "DONE",
                                    26, h.c.accent, Color(0.1f, 0.08f, 0.05f, 1));
  OnClick(done, h.target(), "DisableSettingPanel");
}

// One thing a continue keeps, as a small plate: the amount over its caption.
engine::Text* KeptPlate(const Hud& h, GameObject* parent, float x, const std::string& caption) {
  GameObject* plate =
      Plate("Kept" + caption, parent, kCenter, vec2(x, -80), vec2(150, 56), 14, h.c.panelLight)
          ->gameObject();
  Label("Caption", plate, kBottom, vec2(0, 4), vec2(140, 16), caption, 12, h.c.textDim,
        TextAnchor::MiddleCenter, true);
  return Label("Value", plate, kTop, vec2(0, -3), vec2(140, 32), "0", 24, h.c.text,
               TextAnchor::MiddleCenter, true);
}

void BuildContinue(Hud& h) {
  GameObject* window = nullptr;
  GameObject* holder = PopUpPanel(h.canvas, WindowColor(h), "ContinuePanle", vec2(560, 560),
                                  "PanelEnableAnim", "PanelDisableAnim", &window);
  h.gm.ContinuePanle = holder->GetComponent<Animator>();
  Title(h, window, "CONTINUE?");

  // The offer's clock: a ring that drains; its animation ticks, arms the back key and ends the
  // offer when it runs out.
  GameObject* clock = Element("ContinueTImeProgress", window, kCenter, vec2(0, 66), vec2(170));
  Picture("Track", clock, kCenter, vec2(0), vec2(170), "Ring", WithAlpha(h.c.text, 0.15f));
  engine::Image* ring = AddImage(clock, sprites::Get("Ring"), h.c.good);
  ring->type = engine::ImageType::Filled;
  ring->fillMethod = engine::FillMethod::Radial360;
  ring->fillOrigin = 2;
  Picture("Video", clock, kCenter, vec2(0, -46), vec2(30), "Video", h.c.textDim);
  Animator* a = AddAnimator(clock, "ContinueProgress");
  auto progress = std::make_shared<AnimationClip>();
  progress->name = "ContinueProgress";
  progress->length = 7.0f;
  progress->AddTrack("", AnimProperty::FillAmount, {{0, glm::vec4(1)}, {7, glm::vec4(0)}});
  progress->AddEvent(0.0f, "ContinueCounDownSoundPLay");
  progress->AddEvent(1.5f, "EnableNothanksBtn");
  progress->AddEvent(7.0f, "ContinueTimeOver");
  a->AddState("ContinueProgress", progress);
  clock->AddComponent<game::AnimationEventHandle>();
  h.gm.ContinueTImeProgress = a;

  // What is at stake: the seconds left in the ring, and what a continue keeps of the run.
  GameObject* stake = Stretched("Stake", window);
  stake->pictureOnly = true;
  auto* info = stake->AddComponent<game::ContinueOfferInfo>();
  info->Clock = a;
  info->SecondsText = Label("Seconds", stake, kCenter, vec2(0, 74), vec2(100, 72), "7", 64,
                            h.c.text, TextAnchor::MiddleCenter, true);
  Label("Unit", stake, kCenter, vec2(38, 60), vec2(30, 26), "s", 24, h.c.textDim,
        TextAnchor::MiddleLeft, true);
  Label("Keeps", stake, kCenter, vec2(0, -40), vec2(500, 20), "A CONTINUE KEEPS", 14, h.c.accent,
        TextAnchor::MiddleCenter, true);
  info->ScoreText = KeptPlate(h, stake, -160, "SCORE");
  info->DistanceText = KeptPlate(h, stake, 0, "KM");
  info->OvertakesText = KeptPlate(h, stake, 160, "OVERTAKES");

  Label("Hint", window, kCenter, vec2(0, -128), vec2(500, 28), "Watch a short video to keep riding",
        19, h.c.textDim);
  engine::Button* watch = TextButton("WatchVideoBtn", window, kBottom, vec2(0, 94), vec2(340, 70),
                                     "CONTINUE", 28, h.c.good, Color(0.03f, 0.12f, 0.06f, 1));
  Picture("Icon", watch->gameObject(), kLeft, vec2(22, 0), vec2(40), "Video",
          Color(0.03f, 0.12f, 0.06f, 1));
  OnClick(watch, h.target(), "ClickOnWatchVideo");
  engine::Button* no = TextButton("NoThanksBtn", window, kBottom, vec2(0, 24), vec2(240, 54),
                                  "NO THANKS", 20, h.c.panelLight, h.c.textDim);
  OnClick(no, h.target(), "ClickOnNoThanks");
}

// One line of the results table: what, how much, and the coins it pays.
void ResultRow(const Hud& h, GameObject* table, int index, const std::string& caption,
               engine::Text** value, const std::string& valueName, engine::Text** coins,
               const std::string& coinsName) {
  const float y = -index * 52.0f;
  GameObject* r = Plate("Row" + std::to_string(index), table, kTop, vec2(0, y), vec2(440, 44), 12,
                        h.c.panelLight)
                      ->gameObject();
  GameObject* glow =
      Picture("Glow", r, kCenter, vec2(0), vec2(500, 84), "Glow", WithAlpha(h.c.coin, 0.0f))
          ->gameObject();
  glow->pictureOnly = true;
  Label("Caption", r, kLeft, vec2(14, 0), vec2(200, 34), caption, 17, h.c.textDim,
        TextAnchor::MiddleLeft, true);
  *value = Label(valueName, r, kCenter, vec2(50, 0), vec2(100, 34), "0", 22, h.c.text,
                 TextAnchor::MiddleRight, true);
  *coins = Label(coinsName, r, kRight, vec2(-40, 0), vec2(90, 34), "0", 22, h.c.coin,
                 TextAnchor::MiddleRight, true);
  auto* lineGlow = r->AddComponent<game::LineGlow>();
  lineGlow->Count = *coins;
  lineGlow->Glow = glow->GetComponent<engine::Image>();
  Picture("Coin", r, kRight, vec2(-10, 0), vec2(24), "Coin", Color(1));
}

void BuildResults(Hud& h) {
  GameObject* window = nullptr;
  GameObject* holder = PopUpPanel(h.canvas, WindowColor(h), "GameOverPanel", vec2(820, 560),
                                  "ScorePanelEnableAnim", "ScorePanelDisableAnim", &window);
  Animator* a = holder->GetComponent<Animator>();
  // The tally runs from the panel's animation: prepare the circle, count the coins, fill.
  auto& show = *a->states["ScorePanelEnableAnim"];
  show.length = 1.3f;
  show.AddEvent(0.4f, "fillLevelProgressBeforeAnimation");
  show.AddEvent(0.5f, "SetAllCoin");
  show.AddEvent(1.2f, "FillLevelCercle");
  show.AddEvent(1.25f, "LevelUpSoundPlay");
  a->AddState("HighScoreLabelAnim", PopInClip("HighScoreLabelAnim", "Window/HighScore", 0.4f));
  holder->AddComponent<game::AnimationEventHandle>();
  h.gm.GameOverPanel = a;
  Title(h, window, "RIDE OVER");
  auto* summary = window->AddComponent<game::ResultsSummary>();
  summary->ModeText = Label("ModeText", window, kTop, vec2(0, -74), vec2(600, 24), "", 16,
                            h.c.textDim, TextAnchor::MiddleCenter, true);

  // Left: level circle and score.
  GameObject* level = Element("Level", window, kTopLeft, vec2(50, -100), vec2(210));
  Picture("Track", level, kCenter, vec2(0), vec2(210), "Ring", WithAlpha(h.c.text, 0.15f));
  engine::Image* fill = AddImage(level, sprites::Get("Ring"), h.c.accent);
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Radial360;
  fill->fillOrigin = 2;
  fill->SetFillAmount(0.0f);
  h.gm.LevelFillImage = fill;
  h.gm.LevelTextOnGameover =
      Label("LevelTextOnGameover", level, kCenter, vec2(0, 10), vec2(160, 80), "1", 68, h.c.text,
            TextAnchor::MiddleCenter, true);
  Label("Caption", level, kCenter, vec2(0, -46), vec2(160, 26), "LEVEL", 18, h.c.textDim,
        TextAnchor::MiddleCenter, true);

  // Score and its "NEW BEST!" sit high enough that HOME's focus frame below never touches them.
  Label("ScoreCaption", window, kTopLeft, vec2(50, -316), vec2(210, 26), "SCORE", 18, h.c.textDim,
        TextAnchor::MiddleCenter, true);
  h.gm.ScoreTextOnGameover =
      Label("ScoreTextOnGameover", window, kTopLeft, vec2(50, -340), vec2(210, 60), "0", 48,
            h.c.text, TextAnchor::MiddleCenter, true);
  engine::Image* best =
      Plate("HighScore", window, kTopLeft, vec2(70, -402), vec2(170, 40), 20, h.c.accent);
  Label("Text", best->gameObject(), kCenter, vec2(0), vec2(170, 40), "NEW BEST!", 20,
        Color(0.1f, 0.08f, 0.05f, 1), TextAnchor::MiddleCenter, true);
  best->gameObject()->SetActive(false);

  // Right: what the ride earned.
  GameObject* table = Element("Table", window, kTopRight, vec2(-40, -100), vec2(440, 330));
  ResultRow(h, table, 0, "DISTANCE KM", &h.gm.TotalDistanceText, "TotalDistanceText",
            &h.gm.TotalDistanceCoinText, "TotalDistanceCoinText");
  ResultRow(h, table, 1, "CLOSE OVERTAKES", &h.gm.CloseOvertakeText, "CloseOvertakeText",
            &h.gm.CloseOvertakeCoinText, "CloseOvertakeCoinText");
  ResultRow(h, table, 2, "HIGH SPEED SEC", &h.gm.HighSpeedTextOnGameOver, "HighSpeedTextOnGameOver",
            &h.gm.HighSpeedCoinText, "HighSpeedCoinText");
  ResultRow(h, table, 3, "OPPOSITE LANE SEC", &h.gm.OppositeText, "OppositeText",
            &h.gm.OppositeCoinText, "OppositeCoinText");
  GameObject* total =
      Plate("Total", table, kTop, vec2(0, -222), vec2(440, 58), 16, h.c.accent)->gameObject();
  Label("Caption", total, kLeft, vec2(16, 0), vec2(200, 40), "TOTAL", 24,
        Color(0.1f, 0.08f, 0.05f, 1), TextAnchor::MiddleLeft, true);
  h.gm.TotalCoinText = Label("TotalCoinText", total, kRight, vec2(-46, 0), vec2(200, 44), "0", 30,
                             Color(0.1f, 0.08f, 0.05f, 1), TextAnchor::MiddleRight, true);
  Picture("Coin", total, kRight, vec2(-10, 0), vec2(30), "Coin", Color(1));
  GameObject* bonus = Label("PlusCoinLabel", table, kTop, vec2(0, -290), vec2(440, 28),
                            "+15% SNOW BONUS", 18, h.c.coin, TextAnchor::MiddleRight, true)
                          ->gameObject();
  bonus->SetActive(false);
  holder->GetComponent<game::AnimationEventHandle>()->plusCoinLabel = bonus;
  // The coins the player has now, the run banked.
  GameObject* balance = Element("Balance", table, kTop, vec2(0, -320), vec2(440, 28));
  Label("Caption", balance, kLeft, vec2(14, 0), vec2(100, 28), "BALANCE", 16, h.c.textDim,
        TextAnchor::MiddleLeft, true);
  summary->BalanceText = Label("BalanceText", balance, kLeft, vec2(96, 0), vec2(110, 28), "0", 20,
                               h.c.coin, TextAnchor::MiddleRight, true);
  Picture("Coin", balance, kLeft, vec2(212, 0), vec2(20), "Coin", Color(1));

  engine::Button* home = TextButton("HomeBtn", window, kBottom, vec2(-130, 30), vec2(220, 66),
                                    "HOME", 26, h.c.panelLight, h.c.text);
  OnClick(home, h.target(), "ClickOnHomeBtn");
  engine::Button* retry = TextButton("RetryBtn", window, kBottom, vec2(130, 30), vec2(220, 66),
                                     "RETRY", 26, h.c.accent, Color(0.1f, 0.08f, 0.05f, 1));
  OnClick(retry, h.target(), "ClickOnRetryBtn");
  retry->focusFirst = true;  // another go is what most players want after a run
}

// Light texts get a dark outline so they read over snow, fog and sunlit road as well as on their
// plates; dark captions on bright buttons stay as they are.
void OutlineLightTexts(GameObject* canvas) {
  for (engine::Text* t : canvas->GetComponentsInChildren<engine::Text>(true)) {
    // Weighs the channels by how bright they look. The dark caption colour (0.1, 0.08, 0.05) comes
    // to about 0.08 and is left alone, while white comes to 1 and is outlined.
    const float luma = 0.3f * t->color.r + 0.59f * t->color.g + 0.11f * t->color.b;
    if (luma < 0.45f) continue;
    t->outlineColor = Color(0.02f, 0.03f, 0.06f, 0.85f);
    // Larger letters get a thicker line: size 46 takes 2.5, size 26 takes 1.8 and size 16 takes
    // 1.3, so small text is not choked by its outline.
    t->outlineWidth = t->fontSize >= 40 ? 2.5f : t->fontSize >= 24 ? 1.8f : 1.3f;
  }
}

}  // namespace

void BuildRideHud(game::GameManager& gm, const RideData& data) {
  Hud h{gm, data.hud};
  h.canvas = GameObject::Create("Canvas");
  h.canvas->tag = "Canvas";
  Rect(h.canvas);
  auto* canvas = h.canvas->AddComponent<engine::Canvas>();
  canvas->referenceResolution = vec2(1280, 720);
  canvas->matchWidthOrHeight = 0.5f;

  // Back to front.
  BuildSpeedCues(h);
  TopShade(h.canvas);

  BuildTopLeft(h);
  BuildSpeedometer(h, data.speedometer);
  BuildTimeAttack(h);
  h.gm.HighSpeedLable = BonusLabel(h, "HighSpeedLable", "HIGH SPEED", 0, "LeftSideElement",
                                   &gm.HighSpeedText, "HighSpeedText");
  h.gm.OppositeHighSpeedLable =
      BonusLabel(h, "OppositeHighSpeedLable", "OPPOSITE LANE", 1, "RightSideElement",
                 &gm.OppositeHighSpeedTimeText, "OppositeHighSpeedTimeText");
  BuildCombo(h);
  BuildComboPopUp(h);
  BuildControls(h);
  BuildBoost(h);
  BuildCountDown(h);

  BuildBrokenGlass(h);

  BuildControlChoice(h);
  gm.ContinuePanleBack = Backdrop(h.canvas, "ContinuePanleBack", h.c.backdrop);
  BuildPause(h);
  BuildContinue(h);
  BuildResults(h);
  gm.settingPanelBack = Backdrop(h.canvas, "settingPanelBack", h.c.backdrop);
  BuildSettings(h);
  h.gm.LoadingScreen = LoadingScreen(h.canvas, h.c.text, h.c.accent, &h.gm.LoadingText);
  OutlineLightTexts(h.canvas);
}

}  // namespace content
