#pragma once
// The wind in the rider's ears: a looping rush on the ride camera whose volume rises with the
// speed (and a little more under boost), silent when standing, paused or after the crash. It
// follows the player's "Sound" setting like every other effect.
#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

namespace game {

class WindSound : public engine::Behaviour {
  LS_BEHAVIOUR(WindSound)

 public:
  static void Reflect(engine::Reflector<WindSound>& r);

  engine::AudioSource* Wind = nullptr;  // scene: the looping wind source
  float fromSpeed = 60.0f;              // silent below, full at the bike's top speed
  float maxVolume = 0.55f;
  float boostVolume = 0.15f;  // added while boosting
  float ease = 3.0f;          // per second

  // The volume the wind is heading for.
  float TargetVolume(float speed, float topSpeed, bool boosting) const;
  float volume() const { return volume_; }

  void Update() override;

 private:
  float volume_ = 0.0f;
  float sinceSettingRead_ = 1e9f;
  bool soundOn_ = true;
};

}  // namespace game
