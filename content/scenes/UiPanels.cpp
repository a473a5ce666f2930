#include "content/scenes/UiPanels.h"

#include <memory>

#include "content/scenes/UiAnimations.h"
#include "content/scenes/UiBuilder.h"
#include "content/textures/Sprites.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/LoadingRing.h"

namespace content::ui {

namespace {

// "Child/Grandchild" from `root` down to `obj`; empty for the root itself.
std::string PathBelow(const GameObject* root, const GameObject* obj) {
  std::string path;
  // Walks up from the object and puts each parent's name in front: "Label" first, then
  // "Card/Label". If `root` is not an ancestor, the walk ends at the top of the hierarchy and the
  // path holds every name up to there.
  for (const engine::Transform* t = obj->transform(); t && t->gameObject() != root; t = t->parent())
    path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
  return path;
}

}  // namespace

using engine::Animator;
using engine::TextAnchor;

engine::Animator* SlidingGroup(GameObject* obj, const std::string& enable,
                               const std::string& disable, vec2 onScreen, vec2 offScreen) {
  // Matches the first key of the enable clip, so the group does not jump when that clip starts.
  Rect(obj)->anchoredPosition = offScreen;
  Animator* a = AddAnimator(obj, enable);
  a->AddState(enable, SlideClip(enable, offScreen, onScreen, kSlide));
  a->AddState(disable, SlideClip(disable, onScreen, offScreen, kSlide));
  return a;
}

engine::Animator* FadingGroup(GameObject* obj, const std::string& enable,
                              const std::string& disable, vec2 onScreen, vec2 nudge) {
  const vec2 aside = onScreen + nudge;
  Rect(obj)->anchoredPosition = aside;
  engine::AnimationClipPtr in = SlideClip(enable, aside, onScreen, kSlide);
  engine::AnimationClipPtr out = SlideClip(disable, onScreen, aside, kSlide);
  // Seen before it has travelled far, gone before it is back.
  constexpr float kFadeShare = 0.6f;
  // Graphics are collected once, here, so the group's children must be built before this call; one
  // added later gets no alpha track and stays visible.
  for (engine::Graphic* g : obj->GetComponentsInChildren<engine::Graphic>(true)) {
    const std::string path = PathBelow(obj, g->gameObject());
    // The built alpha has to be read before it is zeroed below. A second call on the same group
    // would record 0 as the shown alpha and never fade in. A graphic built at 0.8 reaches 0.8
    // after 0.27 s (0.45 * 0.6), while the slide is given the full 0.45 s.
    const glm::vec4 shown(g->color.a), unseen(0.0f);
    in->AddTrack(path, engine::AnimProperty::Alpha, {{0, unseen}, {kSlide * kFadeShare, shown}});
    out->AddTrack(path, engine::AnimProperty::Alpha, {{0, shown}, {kSlide * kFadeShare, unseen}});
    g->color.a = 0.0f;
  }
  Animator* a = AddAnimator(obj, enable);
  a->AddState(enable, in);
  a->AddState(disable, out);
  return a;
}

GameObject* PopUpPanel(GameObject* parent, const Color& panelColor, const std::string& name,
                       vec2 size, const std::string& show, const std::string& hide,
                       GameObject** window, const Color* backdrop) {
  GameObject* holder = Stretched(name, parent);
  Animator* a = AddAnimator(holder, show);
  auto in = PopInClip(show, "Window", kPop);
  // Closing is given 0.24 s (0.3 * 0.8), a little quicker than opening.
  auto out = PopOutClip(hide, "Window", kPop * 0.8f);
  if (backdrop) {
    // Its own dim, behind the window, fading with it as the shared backdrops do.
    GameObject* dim = Stretched("Dim", holder);
    AddImage(dim, nullptr, Color(glm::vec3(*backdrop), 0.0f), true);
    dim->SetActive(false);
    in->AddTrack("Dim", engine::AnimProperty::Active, {{0, glm::vec4(1)}});
    in->AddTrack("Dim", engine::AnimProperty::Alpha,
                 {{0, glm::vec4(0)}, {kFade, glm::vec4(backdrop->a)}});
    // Timed by the clip's own length rather than kFade, so the dim finishes together with the
    // closing window.
    out->AddTrack("Dim", engine::AnimProperty::Alpha,
                  {{0, glm::vec4(backdrop->a)}, {out->length, glm::vec4(0)}});
    // The off key shares the fade's end time: earlier it would cut the fade short, and without it
    // the invisible dim would stay active and go on taking touches.
    out->AddTrack("Dim", engine::AnimProperty::Active,
                  {{0, glm::vec4(1)}, {out->length, glm::vec4(0)}});
  }
  a->AddState(show, in);
  a->AddState(hide, out);
  engine::Image* plate = Plate("Window", holder, kCenter, vec2(0), size, 28, panelColor);
  plate->raycastTarget = true;  // touches on the window never reach what is behind it
  // The object is named "Window" because both pop clips address it by that path, and it stays
  // inactive until the show state plays.
  plate->gameObject()->SetActive(false);
  *window = plate->gameObject();
  return holder;
}

engine::Animator* Backdrop(GameObject* parent, const std::string& name, const Color& backdrop) {
  GameObject* holder = Stretched(name, parent);
  Animator* a = AddAnimator(holder, "BackImageFadeEnable");
  const float alpha = backdrop.a;
  a->AddState("BackImageFadeEnable", FadeInClip("BackImageFadeEnable", "Dim", alpha, kFade));
  a->AddState("BackImageFadeDisable", FadeOutClip("BackImageFadeDisable", "Dim", alpha, kFade));
  // The clips above were given only the name "Dim", so this name is their one link to the object.
  GameObject* dim = Stretched("Dim", holder);
  AddImage(dim, nullptr, Color(glm::vec3(backdrop), 0.0f), true);
  // The dim is a touch target even at zero alpha, so it must be inactive while hidden.
  dim->SetActive(false);
  return a;
}

GameObject* LoadingScreen(GameObject* parent, const Color& textColor, const Color& accent,
                          engine::Text** text) {
  GameObject* screen = Stretched("LoadingScreen", parent);
  AddImage(screen, nullptr, Color(0.05f, 0.06f, 0.09f, 1), true);
  Label("Title", screen, kCenter, vec2(0, 120), vec2(600, 70), "LOADING", 48, textColor,
        TextAnchor::MiddleCenter, true);
  GameObject* spinner = Element("Spinner", screen, kCenter, vec2(0, -10), vec2(130));
  Picture("Track", spinner, kCenter, vec2(0), vec2(130), "Ring",
          Color(glm::vec3(textColor), 0.12f));
  engine::Image* ring = AddImage(spinner, sprites::Get("Ring"), accent);
  ring->type = engine::ImageType::Filled;
  ring->fillMethod = engine::FillMethod::Radial360;
  ring->fillOrigin = 2;
  ring->SetFillAmount(0.0f);
  // The ring turns while it fills as far as the label's percentage says.
  Animator* a = AddAnimator(spinner, "Spin", true);
  auto spin = std::make_shared<engine::AnimationClip>();
  spin->name = "Spin";
  spin->length = 1.2f;
  spin->loop = true;
  spin->AddTrack("", engine::AnimProperty::LocalRotation,
                 {{0, glm::vec4(0)}, {1.2f, glm::vec4(0, 0, -360, 0)}});
  a->AddState("Spin", spin);
  *text = Label("LoadingText", screen, kCenter, vec2(0, -10), vec2(200, 50), "0%", 30, textColor,
                TextAnchor::MiddleCenter, true);
  auto* fill = spinner->AddComponent<game::LoadingRing>();
  fill->Ring = ring;
  fill->Label = *text;
  screen->SetActive(false);
  return screen;
}

}  // namespace content::ui
