#pragma once
// `BrokenGlass` as each view sees it, from the crash until a continue hides it. From the rider's
// eyes the visor has cracked: cracks run across the whole screen. Behind the bike there is no
// glass to look through, so the hit flashes white and cracks creep in from the screen's edges and
// stay there, leaving the wreck in the middle clear.
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}

namespace game {

class CrackedScreen : public engine::Behaviour {
  LS_BEHAVIOUR(CrackedScreen)

 public:
  static void Reflect(engine::Reflector<CrackedScreen>& r);

  engine::Image* Cracks = nullptr;      // scene: across the screen (the rider's view)
  engine::Image* Flash = nullptr;       // scene: the impact's flash (the chase view)
  engine::Image* EdgeCracks = nullptr;  // scene: cracks at the edges (the chase view)
  float flashFor = 0.35f;               // seconds the flash takes to fade
  float edgesIn = 0.3f;                 // seconds the edge cracks take to come in

  void OnEnable() override;
  void Update() override;

  bool chaseLook() const { return chase_; }

 private:
  void Show(float t);

  bool chase_ = true;
  float time_ = 0.0f;
};

}  // namespace game
