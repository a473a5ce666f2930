/*
 * Two coroutines keep the snow going: one waits and releases a wave of flakes, the other fades a
 * single flake and then starts a new wave. Waves can therefore overlap, and a flake's alpha tells
 * whether it is free.
 */
#include "game/world/SnowHandler.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SnowHandler::Start() { StartCoroutine(WaitForSnowGenerate()); }

engine::Routine SnowHandler::WaitForSnowGenerate() {
  co_await engine::WaitForSeconds{static_cast<float>(Draw(2, 5))};
  // The upper end is excluded, so a wave has 1 to 4 flakes.
  const int wave = Draw(1, 5);
  for (int i = 0; i < wave; ++i) {
    co_await engine::WaitForSeconds{1.0f};
    if (i >= static_cast<int>(SnowImg.size()) || !SnowImg[i]) {
      engine::Log::Warn("snow: flake {} is missing ({} given); the wave stops", i, SnowImg.size());
      co_return;
    }
    engine::Image* flake = SnowImg[i];
    // A skipped flake still uses up its turn and its second of waiting.
    if (flake->color.a != 0.0f) continue;  // still fading from an earlier wave
    if (auto* rect = flake->gameObject()->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = glm::vec2(Draw(-370, 370), Draw(-220, 120));
    StartCoroutine(SetAlphForSnow(flake));
  }
}

engine::Routine SnowHandler::SetAlphForSnow(engine::Image* img) {
  img->color = engine::Color(1.0f);
  while (img->color.a > 0.0f) {
    img->color.a -= engine::Time::deltaTime / kFadeSeconds;
    co_await engine::NextFrame{};
  }
  // The subtraction usually ends below 0; the exact 0 is what marks the flake as free for the next
  // wave.
  img->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
  StartCoroutine(WaitForSnowGenerate());
}

// Needs lo < hi, since the remainder is taken by their difference. Draw(-370, 370) gives -370 to
// 369. The state must not be 0, or it would stay 0.
int SnowHandler::Draw(int lo, int hi) {
  // xorshift64*: plenty for scattering flakes.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
  return lo + static_cast<int>((r >> 33) % static_cast<uint64_t>(hi - lo));
}

void SnowHandler::Reflect(engine::Reflector<SnowHandler>& r) {
  r.Field("SnowImg", &SnowHandler::SnowImg);
}

}  // namespace game
