/*
 * Works out the share of a surface still visible at a distance under the chosen fog curve and
 * returns the rest as fog.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RenderSettings::FogFactor(float distance) {
  if (!fog) return 0.0f;
  const float d = std::max(distance, 0.0f);
  float visible = 1.0f;
  switch (fogMode) {
    case FogMode::Linear: {
      const float span = fogEndDistance - fogStartDistance;
      // A tiny or negative span becomes a hard edge; otherwise start 0, end 300 and distance 75
      // leave 0.75 visible.
      visible = span <= 1e-6f ? (d < fogEndDistance ? 1.0f : 0.0f) : (fogEndDistance - d) / span;
      break;
    }
    case FogMode::Exponential:
      visible = std::exp(-fogDensity * d);
      break;
    case FogMode::ExponentialSquared:
      visible = std::exp(-(fogDensity * d) * (fogDensity * d));
      break;
  }
  return 1.0f - std::clamp(visible, 0.0f, 1.0f);
}

}  // namespace engine
