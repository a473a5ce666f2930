#pragma once
// The one owner of the game's sound effects and the garage music, alive for the whole app run;
// every scene asks it for sounds through `SoundMAnager::instance` by calling a cue. Each cue
// writes a debug line "sound: <cue>" so headless runs can follow what would be heard. The sound
// sources, the sound and music settings and the motor's acceleration model join here.
#include "engine/core/Behaviour.h"

namespace game {

class SoundMAnager : public engine::Behaviour {
  LS_BEHAVIOUR(SoundMAnager)

 public:
  static void Reflect(engine::Reflector<SoundMAnager>& r);

  static inline SoundMAnager* instance = nullptr;

  // A second manager brought by a later scene removes itself; the first one survives loads.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void BtnSoundPlay();
  void BikePassSoundPlay();
  void TraffficSound(int obj);
  void Score_Calculation_sound_play();
  void Score_Calculation_sound_stop();
  void Bike_Accelaration_sound_play();
  void Bike_Accelaration_sound_stop();
  void BoostTakeSooundPlay();
  void BoostLoopSooundPlay();
  void BoostLoopSooundStop();
  void ClockTicTacSound_play();
  // Stops the clock at the end of the current frame; the caller runs it on its own object.
  engine::Routine ClockTicTacSound_stop();
  void LevelUpSound_play();
  void BikeCrashSound_Play();
  void BikeCustomizeSound_play();
  void Bike_Idle_Sound_Play();
  void Bike_Idle_Sound_Stop();
};

}  // namespace game
