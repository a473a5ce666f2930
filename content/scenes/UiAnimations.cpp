/*
 * Builds keyframe clips for sliding, popping and fading interface elements, and the animators that
 * play them. Each clip function starts from NewClip and adds tracks whose values travel as vec4,
 * whatever the property. The show and hide clips are pairs: hiding ends with the element inactive,
 * so showing keys it active at time zero.
 */
#include "content/scenes/UiAnimations.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"

namespace content::ui {

using engine::AnimationClip;
using engine::AnimProperty;
using engine::Keyframe;

namespace {

// Cubic ease-out for t from 0 to 1: fast at first, then settling. At t = 0.5 it gives 1 - 0.125 =
// 0.875.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }

// Keys sampled from an ease-out curve, so the linear interpolation between them reads as a curve.
std::vector<Keyframe> EasedKeys(glm::vec4 from, glm::vec4 to, float seconds) {
  std::vector<Keyframe> keys;
  constexpr int kSteps = 6;
  // The inclusive bound yields seven keys, so both end values are hit exactly. From 0 to 100 over
  // 0.6 seconds, the middle key (i = 3) is 87.5 at 0.3 seconds.
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    keys.push_back({t * seconds, from + (to - from) * EaseOut(t)});
  }
  return keys;
}

engine::AnimationClipPtr NewClip(const std::string& name, float seconds) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = seconds;
  return clip;
}

glm::vec4 V(glm::vec2 v) { return glm::vec4(v, 0, 0); }
// Scales x and y together and holds z at 1, so only the flat size changes.
glm::vec4 S(float s) { return glm::vec4(s, s, 1, 0); }

}  // namespace

engine::AnimationClipPtr SlideClip(const std::string& name, glm::vec2 from, glm::vec2 to,
                                   float seconds) {
  auto clip = NewClip(name, seconds);
  clip->AddTrack("", AnimProperty::AnchoredPosition, EasedKeys(V(from), V(to), seconds));
  return clip;
}

engine::AnimationClipPtr PopInClip(const std::string& name, const std::string& path,
                                   float seconds) {
  auto clip = NewClip(name, seconds);
  clip->AddTrack(path, AnimProperty::Active, {{0, glm::vec4(1)}});
  // Key times are fractions of the length: over 0.4 seconds the scale reaches 0.9 at 0.18,
  // overshoots to 1.06 at 0.28 and rests at 1.
  clip->AddTrack(
      path, AnimProperty::Scale,
      {{0, S(0.0f)}, {seconds * 0.45f, S(0.9f)}, {seconds * 0.7f, S(1.06f)}, {seconds, S(1.0f)}});
  return clip;
}

engine::AnimationClipPtr PopOutClip(const std::string& name, const std::string& path,
                                    float seconds) {
  auto clip = NewClip(name, seconds);
  clip->AddTrack(path, AnimProperty::Scale,
                 {{0, S(1.0f)}, {seconds * 0.3f, S(1.05f)}, {seconds, S(0.0f)}});
  clip->AddTrack(path, AnimProperty::Active, {{0, glm::vec4(1)}, {seconds, glm::vec4(0)}});
  return clip;
}

engine::AnimationClipPtr FadeInClip(const std::string& name, const std::string& path, float alpha,
                                    float seconds) {
  auto clip = NewClip(name, seconds);
  clip->AddTrack(path, AnimProperty::Active, {{0, glm::vec4(1)}});
  clip->AddTrack(path, AnimProperty::Alpha, {{0, glm::vec4(0)}, {seconds, glm::vec4(alpha)}});
  return clip;
}

engine::AnimationClipPtr FadeOutClip(const std::string& name, const std::string& path,
                                     float fromAlpha, float seconds) {
  auto clip = NewClip(name, seconds);
  // fromAlpha should equal the alpha the element was faded in to, otherwise its opacity jumps on
  // the first frame.
  clip->AddTrack(path, AnimProperty::Alpha, {{0, glm::vec4(fromAlpha)}, {seconds, glm::vec4(0)}});
  clip->AddTrack(path, AnimProperty::Active, {{0, glm::vec4(1)}, {seconds, glm::vec4(0)}});
  return clip;
}

engine::Animator* AddAnimator(engine::GameObject* obj, const std::string& defaultState,
                              bool enabled) {
  auto* animator = obj->AddComponent<engine::Animator>();
  // Only a name is stored here; the caller still has to add a state with that name to the returned
  // animator.
  animator->defaultState = defaultState;
  animator->SetEnabled(enabled);
  return animator;
}

}  // namespace content::ui
