#pragma once
// The HUD's and panels' animation clips. The ride code only enables animators and plays states by
// name; what each state looks like is decided here.
#include <glm/glm.hpp>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"

namespace content::ui {

// Moves the animator's own element from `from` to `to` (anchored positions), easing out.
engine::AnimationClipPtr SlideClip(const std::string& name, glm::vec2 from, glm::vec2 to,
                                   float seconds);
// Shows (grows from nothing with a little overshoot) or hides (shrinks away, then switches off)
// the element at `path` below the animator.
engine::AnimationClipPtr PopInClip(const std::string& name, const std::string& path, float seconds);
engine::AnimationClipPtr PopOutClip(const std::string& name, const std::string& path,
                                    float seconds);
// Fades the graphic at `path` in (switching it on first) or out (switching it off at the end,
// so an invisible backdrop no longer swallows touches).
engine::AnimationClipPtr FadeInClip(const std::string& name, const std::string& path, float alpha,
                                    float seconds);
engine::AnimationClipPtr FadeOutClip(const std::string& name, const std::string& path,
                                     float fromAlpha, float seconds);

// An animator on `obj` with the given states, off until the ride turns it on.
engine::Animator* AddAnimator(engine::GameObject* obj, const std::string& defaultState,
                              bool enabled = false);

}  // namespace content::ui
