#include "game/world/WindSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/profile/Profile.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/world/RideCameraFeel.h"

namespace game {

namespace {
constexpr float kSettingReadSeconds = 0.5f;  // the setting is a profile read; not every frame
}

float WindSound::TargetVolume(float speed, float topSpeed, bool boosting) const {
  const float span = std::max(topSpeed - fromSpeed, 1.0f);
  const float t = std::clamp((speed - fromSpeed) / span, 0.0f, 1.0f);
  // Squaring keeps the wind faint until the bike is fast. With fromSpeed 60 and a top speed of
  // 160, a speed of 110 gives t = 0.5 and 0.55 * 0.25 = 0.1375, plus 0.15 under boost.
  return maxVolume * t * t + (boosting ? boostVolume : 0.0f);
}

void WindSound::Update() {
  if (!Wind) return;
  const float dt = engine::Time::deltaTime;
  sinceSettingRead_ += engine::Time::unscaledDeltaTime;
  if (sinceSettingRead_ >= kSettingReadSeconds) {
    sinceSettingRead_ = 0.0f;
    soundOn_ = engine::Profile::GetInt(ProfileKeys::Sound, 0) == 0;
  }
  const GameManager* gm = GameManager::instance;
  const BikeHandler* bike = BikeHandler::instance;
  const bool riding = gm && bike && gm->presentstate == GameManager::PlayerStates::move;
  if (riding && soundOn_) {
    const float target = TargetVolume(bike->BikeSpeed, Constant::maxBikeSpeed, Boosting());
    volume_ += (target - volume_) * std::clamp(ease * dt, 0.0f, 1.0f);
  } else {
    // A pause, the crash or the sound switched off: the wind stops, and the mixer fades it.
    volume_ = 0.0f;
  }
  if (volume_ < 0.005f) {
    if (Wind->isPlaying()) Wind->Stop();
    return;
  }
  Wind->volume = volume_;
  if (!Wind->isPlaying()) Wind->Play();
}

void WindSound::Reflect(engine::Reflector<WindSound>& r) {
  r.Field("fromSpeed", &WindSound::fromSpeed)
      .Field("maxVolume", &WindSound::maxVolume)
      .Field("boostVolume", &WindSound::boostVolume)
      .Computed("volume", [](const WindSound& w) -> engine::Value { return w.volume(); });
}

}  // namespace game
