#pragma once
// Panel pieces shared by the scenes' canvases: groups that slide in and out, pop-up windows,
// dimmed backdrops and the loading screen. Each is driven only by enabling its animator and
// playing a state by name, as the game code does.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace content::ui {

inline constexpr float kSlide = 0.45f;
inline constexpr float kPop = 0.3f;
inline constexpr float kFade = 0.25f;

// A group that slides between an off-screen and an on-screen anchored position, with the enable
// state as its entry clip (turning the animator on brings the group in).
engine::Animator* SlidingGroup(engine::GameObject* obj, const std::string& enable,
                               const std::string& disable, glm::vec2 onScreen, glm::vec2 offScreen);

// A group that fades in as it eases the last few units into place, and fades out easing back by
// `nudge`: a label at the screen's edge reads whole all the way in, where a slide from off screen
// shows it cut by the edge half way. Every graphic under `obj` fades between nothing and the
// alpha it was built with; the group starts unseen.
engine::Animator* FadingGroup(engine::GameObject* obj, const std::string& enable,
                              const std::string& disable, glm::vec2 onScreen, glm::vec2 nudge);

// A full-screen holder under `parent` whose animator pops the "Window" child in and out; the
// holder itself has no graphic, so it never catches touches. With a `backdrop` colour the holder
// also gets a dimmed "Dim" behind the window that fades in and out with it, for a panel whose
// states have no backdrop of their own to play.
engine::GameObject* PopUpPanel(engine::GameObject* parent, const engine::Color& panelColor,
                               const std::string& name, glm::vec2 size, const std::string& show,
                               const std::string& hide, engine::GameObject** window,
                               const engine::Color* backdrop = nullptr);

// A dimmed full-screen backdrop ("Dim" under the holder), faded in and out by
// "BackImageFadeEnable" and "BackImageFadeDisable".
engine::Animator* Backdrop(engine::GameObject* parent, const std::string& name,
                           const engine::Color& backdrop);

// The loading screen: a title, a ring that fills round and the percentage in it (returned in
// `text`). Starts hidden.
engine::GameObject* LoadingScreen(engine::GameObject* parent, const engine::Color& textColor,
                                  const engine::Color& accent, engine::Text** text);

}  // namespace content::ui
