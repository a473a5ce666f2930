// The start screen's exit dialog with its rate-us row of five faces, the short thanks that a
// lower face earns, and the thanks screen shown while the game quits.
#include <memory>
#include <string>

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
using game::ShowCaseHandler;

namespace {

constexpr int kFaces = 5;
constexpr float kFaceSize = 78.0f;
constexpr float kFaceGap = 104.0f;
const char* const kFaceLabels[kFaces] = {"HATE IT", "NOT GREAT", "IT'S OK", "LIKE IT", "LOVE IT"};
const Color kInk(0.08f, 0.08f, 0.1f, 1.0f);

// The faces sit in one row and their labels in another below it; each label's height in its row
// is what the controller moves (resting at -3, dropped to -10 under the chosen face).
void BuildFaces(Garage& g, GameObject* window) {
  Label("RateTitle", window, kTop, vec2(0, -104), vec2(560, 28), "ENJOYING THE RIDE? RATE US!", 19,
        g.c.textDim, TextAnchor::MiddleCenter, true);
  GameObject* row = Element("Faces", window, kTop, vec2(0, -140), vec2(kFaceGap * kFaces, 96));
  GameObject* labels = Element("Labels", window, kTop, vec2(0, -236), vec2(kFaceGap * kFaces, 34));
  for (int k = 0; k < kFaces; ++k) {
    const float x = (static_cast<float>(k) - (kFaces - 1) * 0.5f) * kFaceGap;
    const std::string sprite = "Face" + std::to_string(k);
    // Named by its index: the controller reads the face's number from the name.
    engine::Image* face =
        Picture(std::to_string(k), row, kCenter, vec2(x, 0), vec2(kFaceSize), sprite, Color(1));
    face->raycastTarget = true;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    OnClick(button, g.target(), "ClickOnRateUsEmoji", engine::Value(face->gameObject()));
    g.h.OriginalEmoji.push_back(sprites::Get(sprite));
    engine::Text* label =
        Label("EmojiText" + std::to_string(k), labels, kTop,
              vec2(x, ShowCaseHandler::kEmojiTextRestY), vec2(kFaceGap, 24), kFaceLabels[k], 14,
              ShowCaseHandler::kEmojiTextRestColor, TextAnchor::MiddleCenter, true);
    g.h.EmojiText.push_back(label->gameObject());
  }
  // The marker: the chosen face again, larger, over its own button (it never takes the touch).
  engine::Image* marker =
      Picture("SelectedEmoji", row, kCenter, vec2(0), vec2(kFaceSize * 1.28f), "Face4", Color(1));
  marker->raycastTarget = false;
  marker->enabled = false;
  g.h.SelectedEmoji = marker;
}

// A small card that pops up over the dialog's foot for a moment, then goes by itself.
void BuildThanksForReview(Garage& g, GameObject* window) {
  GameObject* holder =
      Element("ThanksForReviewPanel", window, kBottom, vec2(0, 112), vec2(440, 44));
  engine::Image* card = Plate("Card", holder, kCenter, vec2(0), vec2(440, 44), 20, g.c.good);
  Label("Text", card->gameObject(), kCenter, vec2(0), vec2(420, 32),
        "THANKS! WE'LL KEEP MAKING IT BETTER", 17, kInk, TextAnchor::MiddleCenter, true);
  card->gameObject()->SetActive(false);
  constexpr float kIn = 0.25f, kShown = 2.0f, kOut = 0.25f;
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "ThanksForReview";
  clip->length = kIn + kShown + kOut;
  clip->AddTrack("Card", engine::AnimProperty::Active,
                 {{0, glm::vec4(1)}, {kIn + kShown + kOut, glm::vec4(0)}});
  clip->AddTrack("Card", engine::AnimProperty::Scale,
                 {{0, glm::vec4(0.6f, 0.6f, 1, 0)},
                  {kIn, glm::vec4(1, 1, 1, 0)},
                  {kIn + kShown, glm::vec4(1, 1, 1, 0)},
                  {kIn + kShown + kOut, glm::vec4(0.6f, 0.6f, 1, 0)}});
  AddAnimator(holder, "ThanksForReview")->AddState("ThanksForReview", clip);
  g.h.ThanksForReviewPanel = holder;
}

void BuildDialog(Garage& g) {
  engine::Animator* dim = Backdrop(g.canvas, "ExitPanelBack", g.c.backdrop);
  // The dim itself closes the dialog, but only while the dialog is up.
  auto* backButton = dim->gameObject()->AddComponent<engine::Button>();
  backButton->interactable = false;
  OnClick(backButton, g.target(), "ClickOnRateUsDisable");
  g.h.ExitPanelBack = backButton;

  GameObject* window = nullptr;
  // Opaque, unlike the HUD's plates: nothing of the garage should show through the question.
  const Color plate(g.c.panel.r, g.c.panel.g, g.c.panel.b, 0.98f);
  g.h.ExitPanel = PopUpPanel(g.canvas, plate, "ExitPanel", vec2(640, 440), "ExitPanelEnable",
                             "ExitPanelDisable", &window);
  Label("Title", window, kTop, vec2(0, -20), vec2(600, 50), "LEAVING ALREADY?", 36, g.c.text,
        TextAnchor::MiddleCenter, true);
  Label("Question", window, kTop, vec2(0, -74), vec2(600, 28), "The road will be waiting.", 19,
        g.c.textDim, TextAnchor::MiddleCenter, false);
  BuildFaces(g, window);
  BuildThanksForReview(g, window);

  // Escape then Enter keeps the player in the game; a rating is only ever given on purpose.
  WideButton(g, window, "NoBtn", kBottomLeft, vec2(60, 26), vec2(240, 72), "STAY", g.c.accent, kInk,
             "ClickOnNo_Exit")
      ->focusFirst = true;
  engine::Button* yes = WideButton(g, window, "YesBtn", kBottomRight, vec2(-60, 26), vec2(240, 72),
                                   "QUIT", g.c.panelLight, g.c.text, "");
  OnClick(yes, g.target(), "ClickOnYes_Exit", engine::Value(yes->gameObject()));
}

// Over everything, opaque: the last thing the player sees.
void BuildExitThanks(Garage& g) {
  GameObject* screen = Stretched("ExitThnaksPanel", g.canvas);
  AddImage(screen, nullptr, Color(0.04f, 0.05f, 0.08f, 1.0f), true);
  Picture("Smile", screen, kCenter, vec2(0, 110), vec2(96), "Face4", Color(1));
  Label("Title", screen, kCenter, vec2(0, 10), vec2(1000, 80), "THANKS FOR RIDING!", 60, g.c.text,
        TextAnchor::MiddleCenter, true);
  Picture("Bar", screen, kCenter, vec2(0, -42), vec2(240, 6), "White", g.c.accent);
  Label("Subtitle", screen, kCenter, vec2(0, -82), vec2(1000, 36), "See you on the road.", 26,
        g.c.textDim, TextAnchor::MiddleCenter, false);
  screen->SetActive(false);
  g.h.ExitThnaksPanel = screen;
}

}  // namespace

void BuildExitDialog(Garage& g) { BuildDialog(g); }

void BuildExitThanksScreen(Garage& g) { BuildExitThanks(g); }

}  // namespace content::garage
