#pragma once
// The one owner of the game's sound effects and the garage music, alive for the whole app run;
// every scene asks it for sounds through `SoundMAnager::instance` by calling a cue. Every cue
// first reads the player's "Sound" setting afresh and does nothing at all (not even a stop) unless
// it is 0; the music follows "Music". A cue that goes ahead writes the debug line "sound: <cue>",
// so a headless run shows what would have been heard.
//
// The sources are scene values: each is an AudioSource bound to its clip, with its volume and
// looping set on the scene object.
//
// The motor while accelerating is a small timed model run every frame: the run-up clip once when
// acceleration starts, and after 33 s of uninterrupted acceleration the sustained clip on
// `BIkeAccelarator_sound_Continue`, fired again every 7.25 s. That clip is played on the source
// itself (not layered as a one-shot) so that stopping the source - releasing the accelerator,
// braking, pausing - really silences the high revs; on a looping source a firing while it still
// sounds just lets the loop run on, which joins seamlessly.
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/audio/EngineRevs.h"
#include "game/audio/TrafficVoices.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundMAnager : public engine::Behaviour {
  LS_BEHAVIOUR(SoundMAnager)

 public:
  static void Reflect(engine::Reflector<SoundMAnager>& r);

  static inline SoundMAnager* instance = nullptr;

  // ---- Sound sources (scene values) ----
  engine::AudioSource* BtnClick = nullptr;
  engine::AudioSource* ShowRoomBackGround = nullptr;  // the garage music, the only music
  engine::AudioSource* LevelUpSound = nullptr;
  engine::AudioSource* BikePassSound = nullptr;
  engine::AudioSource* BikeCrashSound = nullptr;
  engine::AudioSource* ScoreCalculation = nullptr;
  engine::AudioSource* Car_horn = nullptr;
  engine::AudioSource* BigTruck_horn = nullptr;
  engine::AudioSource* MiniTruck_horn = nullptr;
  engine::AudioSource* BIkeAccelarator_sound_First = nullptr;
  engine::AudioSource* BIkeAccelarator_sound_Continue = nullptr;
  engine::AudioClipPtr BIkeAccelarator_sound_Continue_Clip;
  engine::AudioSource* Boost_take = nullptr;
  engine::AudioSource* Boost_loop = nullptr;
  engine::AudioSource* ClockTicTac = nullptr;
  engine::AudioSource* BikeCustoMize = nullptr;
  engine::AudioSource* Bike_idle_sound = nullptr;
  engine::AudioSource* PurchaseSound = nullptr;  // something bought in the garage

  // ---- The ride's running sounds (scene values too) ----
  // The motor clips carry the live engine voice; its revs follow the bike (EngineRevs), so the
  // run-up and the sustained segments sound the bike's gear and speed whenever they play.
  std::vector<engine::AudioSource*> TrafficVoices;  // the pool that goes round the nearest cars
  engine::AudioClipPtr TrafficCarClip;
  engine::AudioClipPtr TrafficTruckClip;
  // A very close pass may draw a horn, never more often than this.
  float PassHornSeconds = 9.0f;
  float PassHornReach = 1.8f;  // sideways, from the bike to the passed car's centre

  // ---- The acceleration sound model ----
  static constexpr float kRunUpSeconds = 33.0f;
  static constexpr float kRefireSeconds = 7.25f;
  float RestartAudioTime = 0.0f;          // until the sustained clip is fired again
  float BikeStartRacing = kRunUpSeconds;  // until the sustained clip takes over from the run-up
  bool Bike_Acc = false;                  // the run-up clip started in this acceleration
  bool Bike_Accelaration_flag = false;    // the model is armed

  // A second manager brought by a later scene removes itself; the first one survives loads.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- Cues ----
  void BtnSoundPlay();
  void BikePassSoundPlay();
  // 0 the small truck's horn, 1 the big truck's, anything else an ordinary car's.
  void TraffficSound(int obj);
  void Score_Calculation_sound_play();
  void Score_Calculation_sound_stop();
  // Stops the idle and arms the acceleration model; plays nothing itself.
  void Bike_Accelaration_sound_play();
  // Restarts the idle while the ride is moving, silences the motor and resets the model.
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
  void PurchaseSound_play();
  void Bike_Idle_Sound_Play();
  void Bike_Idle_Sound_Stop();

 private:
  // The "Sound" gate of every cue; logs the cue when it goes ahead.
  bool CueAllowed(const char* cue) const;
  void PlaySource(engine::AudioSource* source, const char* field);
  void StopSource(engine::AudioSource* source);
  void FireSustainedClip();
  bool RideIsMoving() const;
  // The revs and the traffic, every frame; neither reads nor draws from the ride's state.
  void UpdateRunningSounds();
  void PlayPassHorn(const game::TrafficVoices::Beside& car, float pan);

  bool duplicate_ = false;
  // The first one to wake in a scene that has two, until it starts and becomes the instance.
  static inline SoundMAnager* waking_ = nullptr;
  std::set<std::string> warnedMissing_;  // sources already reported missing
  EngineRevs revs_;
  game::TrafficVoices traffic_;
  float sinceSettingRead_ = 1e9f;  // the running sounds read "Sound" twice a second
  bool soundOn_ = true;
  float sinceHorn_ = 1e9f;
  unsigned closePasses_ = 0;
  float revsLogged_ = 0.0f;
};

}  // namespace game
