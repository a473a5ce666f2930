#pragma once
// Scene-wide look: fog, ambient light and the sky. Scenes set these when they are built.
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  static inline bool fog = false;
  static inline FogMode fogMode = FogMode::ExponentialSquared;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  static inline float fogStartDistance = 0.0f;  // linear fog
  static inline float fogEndDistance = 300.0f;  // linear fog
  static inline float fogDensity = 0.01f;       // exponential fogs
  static inline Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
  // A procedural sky: "_SkyTint" (colour overhead), "_GroundColor" (below the horizon) and
  // "_Exposure" (brightness; 1.3 is a plain day). Null draws the camera's clear colour.
  static inline MaterialPtr skybox;

  static void Reset() {
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    ambientLight = Color(0.21f, 0.23f, 0.26f, 1.0f);
    skybox.reset();
  }

  // How much of a surface at `distance` is hidden by fog, 0 (clear) to 1 (only fog);
  // 0 when fog is off. Shared by the renderer's shader and its tests.
  static float FogFactor(float distance);
};

}  // namespace engine
