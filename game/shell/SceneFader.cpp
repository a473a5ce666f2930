#include "game/shell/SceneFader.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace game {

void SceneFader::OnEnable() { StartCoroutine(Fade(FadeDirection::Out)); }

engine::Routine SceneFader::Fade(FadeDirection fadeDirection) {
  if (!fadeOutUIImage) {
    engine::Log::Warn("fader: no overlay image on {}", gameObject()->name);
    co_return;
  }
  // Only fading out (opaque to clear) is ever asked for; In would run the other way.
  const bool out = fadeDirection == FadeDirection::Out;
  float alpha = out ? 1.0f : 0.0f;
  const float target = out ? 0.0f : 1.0f;
  // A zero or negative length would never finish; it means "at once".
  const float step = fadeSpeed > 0.0f ? 1.0f / fadeSpeed : 1.0e9f;
  fadeOutUIImage->enabled = true;
  while (out ? alpha >= target : alpha <= target) {
    fadeOutUIImage->color.a = alpha;
    alpha += (out ? -1.0f : 1.0f) * engine::Time::deltaTime * step;
    co_await engine::NextFrame{};
  }
  if (out) fadeOutUIImage->enabled = false;
}

void SceneFader::Reflect(engine::Reflector<SceneFader>& r) {
  r.Field("fadeSpeed", &SceneFader::fadeSpeed)
      .Field("fadeOutUIImage", &SceneFader::fadeOutUIImage)
      .Computed("alpha",
                [](const SceneFader& f) {
                  return engine::Value(f.fadeOutUIImage ? f.fadeOutUIImage->color.a : 0.0f);
                })
      .Computed("imageEnabled", [](const SceneFader& f) {
        return engine::Value(f.fadeOutUIImage && f.fadeOutUIImage->enabled);
      });
}

}  // namespace game
