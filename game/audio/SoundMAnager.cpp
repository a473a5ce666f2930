#include "game/audio/SoundMAnager.h"

#include "engine/core/Log.h"
#include "game/shared/ReflectHelpers.h"

namespace game {

namespace {
void LogCue(const char* cue) { engine::Log::Debug("sound: {}", cue); }
}  // namespace

void SoundMAnager::Awake() {
  if (instance && instance != this) engine::GameObject::Destroy(gameObject());
}

void SoundMAnager::Start() {
  if (instance && instance != this) return;
  instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void SoundMAnager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundMAnager::BtnSoundPlay() { LogCue("BtnSoundPlay"); }
void SoundMAnager::BikePassSoundPlay() { LogCue("BikePassSoundPlay"); }
void SoundMAnager::TraffficSound(int obj) { engine::Log::Debug("sound: TraffficSound {}", obj); }
void SoundMAnager::Score_Calculation_sound_play() { LogCue("Score_Calculation_sound_play"); }
void SoundMAnager::Score_Calculation_sound_stop() { LogCue("Score_Calculation_sound_stop"); }
void SoundMAnager::Bike_Accelaration_sound_play() { LogCue("Bike_Accelaration_sound_play"); }
void SoundMAnager::Bike_Accelaration_sound_stop() { LogCue("Bike_Accelaration_sound_stop"); }
void SoundMAnager::BoostTakeSooundPlay() { LogCue("BoostTakeSooundPlay"); }
void SoundMAnager::BoostLoopSooundPlay() { LogCue("BoostLoopSooundPlay"); }
void SoundMAnager::BoostLoopSooundStop() { LogCue("BoostLoopSooundStop"); }
void SoundMAnager::ClockTicTacSound_play() { LogCue("ClockTicTacSound_play"); }

engine::Routine SoundMAnager::ClockTicTacSound_stop() {
  co_await engine::EndOfFrame{};
  LogCue("ClockTicTacSound_stop");
}

void SoundMAnager::LevelUpSound_play() { LogCue("LevelUpSound_play"); }
void SoundMAnager::BikeCrashSound_Play() { LogCue("BikeCrashSound_Play"); }
void SoundMAnager::BikeCustomizeSound_play() { LogCue("BikeCustomizeSound_play"); }
void SoundMAnager::Bike_Idle_Sound_Play() { LogCue("Bike_Idle_Sound_Play"); }
void SoundMAnager::Bike_Idle_Sound_Stop() { LogCue("Bike_Idle_Sound_Stop"); }

void SoundMAnager::Reflect(engine::Reflector<SoundMAnager>& r) {
  r.Computed("instance", [](const SoundMAnager&) { return ObjectOf(instance); })
      .Method("BtnSoundPlay", &SoundMAnager::BtnSoundPlay)
      .Method("BikePassSoundPlay", &SoundMAnager::BikePassSoundPlay)
      .Method("TraffficSound", &SoundMAnager::TraffficSound)
      .Method("Score_Calculation_sound_play", &SoundMAnager::Score_Calculation_sound_play)
      .Method("Score_Calculation_sound_stop", &SoundMAnager::Score_Calculation_sound_stop)
      .Method("Bike_Accelaration_sound_play", &SoundMAnager::Bike_Accelaration_sound_play)
      .Method("Bike_Accelaration_sound_stop", &SoundMAnager::Bike_Accelaration_sound_stop)
      .Method("BoostTakeSooundPlay", &SoundMAnager::BoostTakeSooundPlay)
      .Method("BoostLoopSooundPlay", &SoundMAnager::BoostLoopSooundPlay)
      .Method("BoostLoopSooundStop", &SoundMAnager::BoostLoopSooundStop)
      .Method("ClockTicTacSound_play", &SoundMAnager::ClockTicTacSound_play)
      .Method("LevelUpSound_play", &SoundMAnager::LevelUpSound_play)
      .Method("BikeCrashSound_Play", &SoundMAnager::BikeCrashSound_Play)
      .Method("BikeCustomizeSound_play", &SoundMAnager::BikeCustomizeSound_play)
      .Method("Bike_Idle_Sound_Play", &SoundMAnager::Bike_Idle_Sound_Play)
      .Method("Bike_Idle_Sound_Stop", &SoundMAnager::Bike_Idle_Sound_Stop);
}

}  // namespace game
