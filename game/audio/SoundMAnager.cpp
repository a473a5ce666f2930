#include "game/audio/SoundMAnager.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/profile/Profile.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/shared/Survivor.h"
#include "game/world/RideCameraFeel.h"
#include "game/world/TrafficCarHandle.h"

namespace game {

namespace {

// A stored 0 means on, and 0 is also the default, so a profile without this key plays sound. The
// music setting works the same way.
bool SoundOn() { return engine::Profile::GetInt(ProfileKeys::Sound, 0) == 0; }
bool MusicOn() { return engine::Profile::GetInt(ProfileKeys::Music, 0) == 0; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and survival

void SoundMAnager::Awake() { duplicate_ = RemoveIfLaterDuplicate(this, instance, waking_); }

void SoundMAnager::Start() {
  // A duplicate must stop here, or it would take over `instance`, be kept across loads and start
  // the garage music a second time.
  if (duplicate_) return;
  instance = this;
  // From here on `instance` marks the owner, so the marker for a manager that has woken but not
  // started is no longer needed.
  waking_ = nullptr;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  if (MusicOn()) {
    engine::Log::Debug("sound: ShowRoomBackGround");
    PlaySource(ShowRoomBackGround, "ShowRoomBackGround");
  }
}

void SoundMAnager::OnDestroy() {
  // Both statics are cleared only by the manager they point to, so a duplicate being destroyed
  // leaves the surviving one in place.
  if (instance == this) instance = nullptr;
  if (waking_ == this) waking_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The acceleration sound model

void SoundMAnager::Update() {
  if (duplicate_) return;
  UpdateRunningSounds();
  if (!Bike_Accelaration_flag) return;
  if (BikeStartRacing > 0.0f) {
    if (!Bike_Acc) {
      PlaySource(BIkeAccelarator_sound_First, "BIkeAccelarator_sound_First");
      Bike_Acc = true;
    }
    BikeStartRacing -= engine::Time::deltaTime;
    return;
  }
  if (RestartAudioTime > 0.0f) {
    RestartAudioTime -= engine::Time::deltaTime;
    return;
  }
  RestartAudioTime = kRefireSeconds;
  FireSustainedClip();
}

// Needs both the source and the clip; without either, the model keeps counting but nothing is
// heard.
void SoundMAnager::FireSustainedClip() {
  engine::AudioSource* source = BIkeAccelarator_sound_Continue;
  if (!source || !BIkeAccelarator_sound_Continue_Clip) {
    // insert reports true only for a new name, so the warning appears once per manager and not at
    // every firing.
    if (warnedMissing_.insert("BIkeAccelarator_sound_Continue_Clip").second)
      engine::Log::Warn(
          "sound: the sustained motor needs BIkeAccelarator_sound_Continue and its clip; it stays "
          "silent");
    return;
  }
  engine::Log::Debug("sound: BIkeAccelarator_sound_Continue_Clip");
  // A looping source still sounding carries on: restarting it would only put a seam in the loop.
  if (source->loop && source->isPlaying() && source->clip == BIkeAccelarator_sound_Continue_Clip)
    return;
  // Reached when the source is silent, does not loop or holds another clip. The clip is assigned
  // first so that Play starts the sustained one.
  source->clip = BIkeAccelarator_sound_Continue_Clip;
  source->Play();
}

void SoundMAnager::UpdateRunningSounds() {
  const float dt = engine::Time::deltaTime;
  sinceHorn_ += dt;
  sinceSettingRead_ += engine::Time::unscaledDeltaTime;
  if (sinceSettingRead_ >= 0.5f) {
    sinceSettingRead_ = 0.0f;
    soundOn_ = SoundOn();
  }
  const BikeHandler* bike = BikeHandler::instance;
  if (bike) {
    revs_.Step(bike->BikeSpeed, Constant::maxBikeSpeed, Bike_Accelaration_flag, Boosting(), dt);
    const engine::AudioClipPtr& motor =
        BIkeAccelarator_sound_First ? BIkeAccelarator_sound_First->clip : nullptr;
    if (motor && motor->stream) motor->stream->SetControls(revs_.hz(), revs_.load());
    revsLogged_ += dt;
    if (revsLogged_ >= 0.1f) {
      revsLogged_ = 0.0f;
      engine::Log::Debug("engine revs: {:.2f} {:.1f} {} {:d} {:.1f}", engine::Time::time,
                         bike->BikeSpeed, revs_.gear(), Bike_Accelaration_flag, revs_.hz());
    }
  }
  traffic_.Update(TrafficVoices, TrafficCarClip, TrafficTruckClip, soundOn_ && RideIsMoving());
}

// Without a GameManager the ride counts as not moving, so the stop cues that ask this leave the
// idle silent.
bool SoundMAnager::RideIsMoving() const {
  return GameManager::instance &&
         GameManager::instance->presentstate == GameManager::PlayerStates::move;
}

// ---------------------------------------------------------------------------------------------
// Helpers

bool SoundMAnager::CueAllowed(const char* cue) const {
  // A muted cue is logged too, marked "(sound off)", so the log tells a cue that was held back
  // from one that was never called.
  if (!SoundOn()) {
    engine::Log::Debug("sound: {} (sound off)", cue);
    return false;
  }
  engine::Log::Debug("sound: {}", cue);
  return true;
}

// `field` is both the name shown in the warning and the key that limits it to one per source, so
// each source needs its own string.
void SoundMAnager::PlaySource(engine::AudioSource* source, const char* field) {
  if (source) {
    source->Play();
  } else if (warnedMissing_.insert(field).second) {
    engine::Log::Warn("sound: the manager has no {} source; that cue stays silent", field);
  }
}

void SoundMAnager::StopSource(engine::AudioSource* source) {
  if (source) source->Stop();
}

// ---------------------------------------------------------------------------------------------
// Cues

void SoundMAnager::BtnSoundPlay() {
  if (CueAllowed("BtnSoundPlay")) PlaySource(BtnClick, "BtnClick");
}

void SoundMAnager::BikePassSoundPlay() {
  if (!CueAllowed("BikePassSoundPlay")) return;
  // A pass is heard on the side the car goes by.
  const game::TrafficVoices::Beside car = game::TrafficVoices::NearestCar(12.0f);
  const float pan = car.car ? (car.sideways < 0.0f ? -0.9f : 0.9f) : 0.0f;
  if (BikePassSound) BikePassSound->panStereo = pan;
  PlaySource(BikePassSound, "BikePassSound");
  PlayPassHorn(car, pan);
}

// Now and then a driver shaved that closely leans on the horn: only on a very close pass, never
// twice within PassHornSeconds, and then one such pass in three, counted, not drawn, so the
// ride's random source is left as it was.
void SoundMAnager::PlayPassHorn(const game::TrafficVoices::Beside& car, float pan) {
  if (!car.car || std::fabs(car.sideways) > PassHornReach || sinceHorn_ < PassHornSeconds) return;
  if (closePasses_++ % 3 != 0) return;
  sinceHorn_ = 0.0f;
  const int kind = TrafficCarHandle::HornFor(car.car->gameObject()->name);
  engine::AudioSource* horn = kind == 0 ? MiniTruck_horn : kind == 1 ? BigTruck_horn : Car_horn;
  engine::Log::Debug("sound: a horn for a close pass");
  if (horn) horn->panStereo = pan;
  PlaySource(horn, "Car_horn");
}

void SoundMAnager::TraffficSound(int obj) {
  if (!CueAllowed("TraffficSound")) return;
  for (engine::AudioSource* horn : {MiniTruck_horn, BigTruck_horn, Car_horn})
    if (horn) horn->panStereo = 0.0f;
  if (obj == 0)
    PlaySource(MiniTruck_horn, "MiniTruck_horn");
  else if (obj == 1)
    PlaySource(BigTruck_horn, "BigTruck_horn");
  else
    PlaySource(Car_horn, "Car_horn");
}

void SoundMAnager::Score_Calculation_sound_play() {
  if (CueAllowed("Score_Calculation_sound_play")) PlaySource(ScoreCalculation, "ScoreCalculation");
}

void SoundMAnager::Score_Calculation_sound_stop() {
  if (CueAllowed("Score_Calculation_sound_stop")) StopSource(ScoreCalculation);
}

// Calling this again during an acceleration leaves the timers and Bike_Acc alone, so the run-up
// carries on instead of starting over. The motor is first heard at the next Update.
void SoundMAnager::Bike_Accelaration_sound_play() {
  if (!CueAllowed("Bike_Accelaration_sound_play")) return;
  StopSource(Bike_idle_sound);
  Bike_Accelaration_flag = true;
}

void SoundMAnager::Bike_Accelaration_sound_stop() {
  if (!CueAllowed("Bike_Accelaration_sound_stop")) return;
  if (RideIsMoving()) PlaySource(Bike_idle_sound, "Bike_idle_sound");
  StopSource(BIkeAccelarator_sound_First);
  StopSource(BIkeAccelarator_sound_Continue);
  // These four go back together. With Bike_Acc left set, the next run-up would be silent; with
  // BikeStartRacing left alone after 10 s of acceleration, the next run-up would last only 23 s.
  Bike_Acc = false;
  Bike_Accelaration_flag = false;
  RestartAudioTime = 0.0f;
  BikeStartRacing = kRunUpSeconds;
}

void SoundMAnager::BoostTakeSooundPlay() {
  if (CueAllowed("BoostTakeSooundPlay")) PlaySource(Boost_take, "Boost_take");
}

void SoundMAnager::BoostLoopSooundPlay() {
  if (!CueAllowed("BoostLoopSooundPlay")) return;
  StopSource(Bike_idle_sound);
  PlaySource(Boost_loop, "Boost_loop");
}

// The idle that BoostLoopSooundPlay stopped comes back only if the ride is still moving; the loop
// is stopped either way.
void SoundMAnager::BoostLoopSooundStop() {
  if (!CueAllowed("BoostLoopSooundStop")) return;
  if (RideIsMoving()) PlaySource(Bike_idle_sound, "Bike_idle_sound");
  StopSource(Boost_loop);
}

void SoundMAnager::ClockTicTacSound_play() {
  if (CueAllowed("ClockTicTacSound_play")) PlaySource(ClockTicTac, "ClockTicTac");
}

engine::Routine SoundMAnager::ClockTicTacSound_stop() {
  // The setting is read after the wait, so the value at the end of the frame decides. A
  // ClockTicTacSound_play made earlier in the same frame is stopped as well.
  co_await engine::EndOfFrame{};
  // The manager outlives every scene, so it is still there when the frame ends.
  if (CueAllowed("ClockTicTacSound_stop")) StopSource(ClockTicTac);
}

void SoundMAnager::LevelUpSound_play() {
  if (CueAllowed("LevelUpSound_play")) PlaySource(LevelUpSound, "LevelUpSound");
}

void SoundMAnager::BikeCrashSound_Play() {
  if (CueAllowed("BikeCrashSound_Play")) PlaySource(BikeCrashSound, "BikeCrashSound");
}

void SoundMAnager::BikeCustomizeSound_play() {
  if (CueAllowed("BikeCustomizeSound_play")) PlaySource(BikeCustoMize, "BikeCustoMize");
}

void SoundMAnager::PurchaseSound_play() {
  if (CueAllowed("PurchaseSound_play")) PlaySource(PurchaseSound, "PurchaseSound");
}

void SoundMAnager::Bike_Idle_Sound_Play() {
  if (CueAllowed("Bike_Idle_Sound_Play")) PlaySource(Bike_idle_sound, "Bike_idle_sound");
}

void SoundMAnager::Bike_Idle_Sound_Stop() {
  if (CueAllowed("Bike_Idle_Sound_Stop")) StopSource(Bike_idle_sound);
}

// ---------------------------------------------------------------------------------------------
// Reflection

void SoundMAnager::Reflect(engine::Reflector<SoundMAnager>& r) {
  r.Computed("instance", [](const SoundMAnager&) { return engine::ObjectOf(instance); })
      .Field("BtnClick", &SoundMAnager::BtnClick)
      .Field("ShowRoomBackGround", &SoundMAnager::ShowRoomBackGround)
      .Field("LevelUpSound", &SoundMAnager::LevelUpSound)
      .Field("BikePassSound", &SoundMAnager::BikePassSound)
      .Field("BikeCrashSound", &SoundMAnager::BikeCrashSound)
      .Field("ScoreCalculation", &SoundMAnager::ScoreCalculation)
      .Field("Car_horn", &SoundMAnager::Car_horn)
      .Field("BigTruck_horn", &SoundMAnager::BigTruck_horn)
      .Field("MiniTruck_horn", &SoundMAnager::MiniTruck_horn)
      .Field("BIkeAccelarator_sound_First", &SoundMAnager::BIkeAccelarator_sound_First)
      .Field("BIkeAccelarator_sound_Continue", &SoundMAnager::BIkeAccelarator_sound_Continue)
      .Field("Boost_take", &SoundMAnager::Boost_take)
      .Field("Boost_loop", &SoundMAnager::Boost_loop)
      .Field("ClockTicTac", &SoundMAnager::ClockTicTac)
      .Field("BikeCustoMize", &SoundMAnager::BikeCustoMize)
      .Field("PurchaseSound", &SoundMAnager::PurchaseSound)
      .Field("Bike_idle_sound", &SoundMAnager::Bike_idle_sound)
      .Computed("BIkeAccelarator_sound_Continue_Clip",
                [](const SoundMAnager& s) {
                  return engine::Value(s.BIkeAccelarator_sound_Continue_Clip
                                           ? s.BIkeAccelarator_sound_Continue_Clip->name
                                           : std::string("null"));
                })
      .Field("RestartAudioTime", &SoundMAnager::RestartAudioTime)
      .Field("BikeStartRacing", &SoundMAnager::BikeStartRacing)
      .Field("Bike_Acc", &SoundMAnager::Bike_Acc)
      .Field("Bike_Accelaration_flag", &SoundMAnager::Bike_Accelaration_flag)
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
      .Method("ClockTicTacSound_stop", &SoundMAnager::ClockTicTacSound_stop)
      .Method("LevelUpSound_play", &SoundMAnager::LevelUpSound_play)
      .Method("BikeCrashSound_Play", &SoundMAnager::BikeCrashSound_Play)
      .Method("BikeCustomizeSound_play", &SoundMAnager::BikeCustomizeSound_play)
      .Method("PurchaseSound_play", &SoundMAnager::PurchaseSound_play)
      .Method("Bike_Idle_Sound_Play", &SoundMAnager::Bike_Idle_Sound_Play)
      .Method("Bike_Idle_Sound_Stop", &SoundMAnager::Bike_Idle_Sound_Stop);
}

}  // namespace game
