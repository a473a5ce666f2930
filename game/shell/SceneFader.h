#pragma once
// An overlay that brings a scene in from an opaque picture: each time it is enabled the picture
// fades from opaque to clear over `fadeSpeed` seconds and then switches itself off, so it no
// longer covers (or catches touches meant for) what is under it.
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}

namespace game {

class SceneFader : public engine::Behaviour {
  LS_BEHAVIOUR(SceneFader)

 public:
  static void Reflect(engine::Reflector<SceneFader>& r);

  enum class FadeDirection { In = 0, Out = 1 };

  // ---- Scene values ----
  engine::Image* fadeOutUIImage = nullptr;  // full screen; its colour's alpha is animated
  float fadeSpeed = 0.8f;                   // seconds for a whole fade

  void OnEnable() override;

  engine::Routine Fade(FadeDirection fadeDirection);
};

}  // namespace game
