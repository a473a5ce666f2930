/*
 * Assembles the opening scene from shared builders: the long-lived objects, the object that
 * carries the splash logic, the 3D stage, then the canvas with its loading bar and fader. The bar
 * is a timed animation and no real load progress reaches it; it stays in step with the splash only
 * because its length is computed from the splash handler's own wait constants.
 */
#include "content/scenes/SplashScene.h"

#include <memory>
#include <string>

#include "content/data/RideData.h"
#include "content/models/BikeModels.h"
#include "content/models/RoadModels.h"
#include "content/scenes/Survivors.h"
#include "content/scenes/TitleCard.h"
#include "content/scenes/UiAnimations.h"
#include "content/scenes/UiBuilder.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/shell/Scriptablew.h"
#include "game/shell/SplashHandler.h"

namespace content {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using glm::vec2;
using namespace ui;

// How long the bar takes to fill: the splash's five seconds and its pause before the load.
constexpr float kBarSeconds =
    static_cast<float>(game::SplashHandler::kWaitCount) + game::SplashHandler::kBeforeLoadSeconds;

void BuildLoadingBar(GameObject* canvas, const HudColors& c) {
  GameObject* bar = Element("LoadingBar", canvas, kBottom, vec2(0, 64), vec2(560, 10));
  AddImage(bar, nullptr, Color(glm::vec3(c.text), 0.16f));
  GameObject* fillObj = Stretched("Fill", bar);
  engine::Image* fill = AddImage(fillObj, nullptr, c.accent);
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->SetFillAmount(0.0f);
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Fill";
  clip->length = kBarSeconds;
  // The empty path means the animator's own element, so the animator has to sit on the fill
  // object, not on the bar. Two keys give a steady fill: halfway through kBarSeconds the amount is
  // 0.5.
  clip->AddTrack("", engine::AnimProperty::FillAmount,
                 {{0, glm::vec4(0)}, {kBarSeconds, glm::vec4(1)}});
  // Passed as enabled because AddAnimator leaves animators off by default and nothing in this
  // scene turns this one on.
  AddAnimator(fillObj, "Fill", true)->AddState("Fill", clip);
  Label("Hint", canvas, kBottom, vec2(0, 90), vec2(900, 30),
        "TIP: PASS CARS CLOSE AT SPEED TO CHAIN COMBOS", 18, c.textDim, TextAnchor::MiddleCenter,
        true);
  Label("Loading", canvas, kBottom, vec2(0, 34), vec2(600, 24), "WARMING UP THE GARAGE", 15,
        Color(glm::vec3(c.text), 0.55f), TextAnchor::MiddleCenter, true);
}

}  // namespace

void BuildSplashScene() {
  const RideData data = LoadRideData();
  BuildSurvivors();

  GameObject* splash = GameObject::Create("SplashHandler");
  splash->AddComponent<game::SplashHandler>();
  splash->AddComponent<game::Scriptablew>();

  BuildTitleStage(data);
  GameObject* canvas = TitleCanvas(data.hud);
  BuildLoadingBar(canvas, data.hud);
  // Added after the other canvas elements, since its black picture has to cover them all.
  BuildFader(canvas);
}

}  // namespace content
