#include "content/scenes/Survivors.h"

#include <string>
#include <vector>

#include "content/sounds/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundMAnager.h"
#include "game/results/PlayGamesHandler.h"
#include "game/shell/AdController.h"

namespace content {

namespace {

using engine::GameObject;
using game::SoundMAnager;

// ---------------------------------------------------------------------------------------------
// Sound manager

using engine::AudioBus;

struct SourceSpec {
  engine::AudioSource* SoundMAnager::*field;
  const char* name;  // the child object, named after the field
  const char* clip;
  float volume;
  bool loop;
  AudioBus bus;
  float duckRideDb = 0.0f;       // the ride's bed steps back while it sounds
  float fadeOutSeconds = 0.03f;  // a stop fades over this long
  int voices = 1;                // overlapping plays
  bool holdUnderLive = false;    // silent while the running motor plays
};

// Music and the motor sit under the effects; the loops that run for long stretches (idle, boost,
// the sustained motor) are quieter still so the cues on top of them stay clear. The sounds that
// must cut through the ride (a pass, a boost, the crash) duck its bed; the motor and the music
// fade rather than stop dead.
const std::vector<SourceSpec> kSources = {
    {&SoundMAnager::BtnClick, "BtnClick", "Click", 0.8f, false, AudioBus::UI},
    {&SoundMAnager::ShowRoomBackGround, "ShowRoomBackGround", "GarageMusic", 0.45f, true,
     AudioBus::Music, 0.0f, 0.4f},
    {&SoundMAnager::LevelUpSound, "LevelUpSound", "LevelUp", 0.9f, false, AudioBus::UI},
    // Passes come faster than a whoosh lasts: a few overlap, each heard whole.
    {&SoundMAnager::BikePassSound, "BikePassSound", "PassWhoosh", 0.25f, false, AudioBus::Effects,
     -6.0f, 0.05f, 4},
    {&SoundMAnager::BikeCrashSound, "BikeCrashSound", "Crash", 1.0f, false, AudioBus::Effects,
     -14.0f},
    {&SoundMAnager::ScoreCalculation, "ScoreCalculation", "CoinTally", 0.7f, true, AudioBus::UI},
    {&SoundMAnager::Car_horn, "Car_horn", "HornCar", 0.7f, false, AudioBus::Traffic, 0.0f, 0.08f},
    {&SoundMAnager::BigTruck_horn, "BigTruck_horn", "HornBigTruck", 0.8f, false, AudioBus::Traffic,
     0.0f, 0.08f},
    {&SoundMAnager::MiniTruck_horn, "MiniTruck_horn", "HornMiniTruck", 0.7f, false,
     AudioBus::Traffic, 0.0f, 0.08f},
    {&SoundMAnager::BIkeAccelarator_sound_First, "BIkeAccelarator_sound_First",
     "BikeAccelerateStart", 0.7f, false, AudioBus::Engine, 0.0f, 0.45f},
    // Each firing plays the next segment of the running motor, taking over from the last.
    {&SoundMAnager::BIkeAccelarator_sound_Continue, "BIkeAccelarator_sound_Continue",
     "BikeAccelerate", 0.7f, false, AudioBus::Engine, 0.0f, 0.45f},
    {&SoundMAnager::Boost_take, "Boost_take", "BoostTake", 0.25f, false, AudioBus::Effects, -3.0f},
    {&SoundMAnager::Boost_loop, "Boost_loop", "Boost", 0.16f, true, AudioBus::Effects, -3.0f,
     0.25f},
    {&SoundMAnager::ClockTicTac, "ClockTicTac", "ClockTick", 0.8f, true, AudioBus::UI},
    {&SoundMAnager::BikeCustoMize, "BikeCustoMize", "BikeCustomize", 0.9f, false, AudioBus::UI},
    {&SoundMAnager::Bike_idle_sound, "Bike_idle_sound", "BikeIdle", 0.55f, true, AudioBus::Engine,
     0.0f, 0.3f, 1, true},
    {&SoundMAnager::PurchaseSound, "PurchaseSound", "Purchase", 0.9f, false, AudioBus::UI},
};

constexpr int kTrafficVoices = 4;

// The mix's balance between the buses, set so a ride and the garage play at about the same
// loudness, with the master's limiter only catching the rare pile-up.
engine::AudioBusGains MixBalance() {
  engine::AudioBusGains trims;
  trims.master = 0.6f;
  trims[AudioBus::Engine] = 0.8f;
  // The crash has to stand well out of a loud ride: the effects' bus is the loudest, and the
  // effects that come often (passes, boosts) are quiet on it.
  trims[AudioBus::Effects] = 4.0f;
  trims[AudioBus::Traffic] = 0.8f;
  trims[AudioBus::Wind] = 0.7f;
  trims[AudioBus::Music] = 2.5f;
  trims[AudioBus::UI] = 0.9f;
  return trims;
}

void BuildSoundManager() {
  GameObject* obj = GameObject::Create("SoundManager");
  auto* manager = obj->AddComponent<SoundMAnager>();
  for (const SourceSpec& spec : kSources) {
    GameObject* child = GameObject::Create(spec.name, obj->transform());
    auto* source = child->AddComponent<engine::AudioSource>();
    source->clip = sounds::Clip(spec.clip);
    source->volume = spec.volume;
    source->loop = spec.loop;
    source->playOnAwake = false;
    source->bus = spec.bus;
    source->duckRideDb = spec.duckRideDb;
    source->fadeOutSeconds = spec.fadeOutSeconds;
    source->voices = spec.voices;
    source->holdUnderLive = spec.holdUnderLive;
    manager->*spec.field = source;
  }
  manager->BIkeAccelarator_sound_Continue_Clip = sounds::Clip("BikeAccelerate");
  for (int i = 0; i < kTrafficVoices; ++i) {
    // On the manager itself: the ride's state (which objects exist) stays as it was.
    auto* source = obj->AddComponent<engine::AudioSource>();
    source->clip = sounds::Clip("TrafficCar");
    source->loop = true;
    source->playOnAwake = false;
    source->volume = 0.0f;
    source->bus = AudioBus::Traffic;
    source->fadeOutSeconds = 0.25f;
    manager->TrafficVoices.push_back(source);
  }
  manager->TrafficCarClip = sounds::Clip("TrafficCar");
  manager->TrafficTruckClip = sounds::Clip("TrafficTruck");
  engine::Engine::Current()->System<engine::AudioSystem>().SetBusTrims(MixBalance());
}

}  // namespace

void BuildSurvivors() {
  BuildSoundManager();
  engine::GameObject::Create("PlayGamesHandler")->AddComponent<game::PlayGamesHandler>();
  engine::GameObject::Create("AdController")->AddComponent<game::AdController>();
}

}  // namespace content
