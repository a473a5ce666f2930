#include "content/scenes/SoundManagerBuilder.h"

#include <map>
#include <string>

#include "content/sounds/SoundSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundMAnager.h"

namespace content {

namespace {

// Synthesising takes a moment (the motor run-up alone is half a minute of sound), so each clip
// is made the first time a scene asks for it and shared from then on.
engine::AudioClipPtr Clip(const std::string& name) {
  static std::map<std::string, engine::AudioClipPtr> clips;
  auto& slot = clips[name];
  if (!slot) {
    SynthClip c = SynthesizeClip(name);
    slot = engine::AudioClip::Create(c.name, c.sampleRate, c.channels, std::move(c.samples));
  }
  return slot;
}

struct SourceSpec {
  engine::AudioSource* game::SoundMAnager::*field;
  const char* object;
  const char* clip;
  float volume;
  bool loop;
};

// Loud one-shots sit a little under the motor so a crash or a pass never drowns the ride.
const SourceSpec kSources[] = {
    {&game::SoundMAnager::BtnClick, "BtnClick", "Click", 0.8f, false},
    {&game::SoundMAnager::ShowRoomBackGround, "ShowRoomBackGround", "GarageMusic", 0.5f, true},
    {&game::SoundMAnager::LevelUpSound, "LevelUpSound", "LevelUp", 0.9f, false},
    {&game::SoundMAnager::BikePassSound, "BikePassSound", "PassWhoosh", 0.9f, false},
    {&game::SoundMAnager::BikeCrashSound, "BikeCrashSound", "Crash", 1.0f, false},
    {&game::SoundMAnager::ScoreCalculation, "ScoreCalculation", "CoinTally", 0.7f, true},
    {&game::SoundMAnager::Car_horn, "Car_horn", "HornCar", 0.8f, false},
    {&game::SoundMAnager::BigTruck_horn, "BigTruck_horn", "HornBigTruck", 0.8f, false},
    {&game::SoundMAnager::MiniTruck_horn, "MiniTruck_horn", "HornMiniTruck", 0.8f, false},
    {&game::SoundMAnager::BIkeAccelarator_sound_First, "BIkeAccelarator_sound_First",
     "BikeAccelerateStart", 0.8f, false},
    {&game::SoundMAnager::BIkeAccelarator_sound_Continue, "BIkeAccelarator_sound_Continue",
     "BikeAccelerate", 0.8f, true},
    {&game::SoundMAnager::Boost_take, "Boost_take", "BoostTake", 0.9f, false},
    {&game::SoundMAnager::Boost_loop, "Boost_loop", "Boost", 0.7f, true},
    {&game::SoundMAnager::ClockTicTac, "ClockTicTac", "ClockTick", 0.8f, true},
    {&game::SoundMAnager::BikeCustoMize, "BikeCustoMize", "BikeCustomize", 0.9f, false},
    {&game::SoundMAnager::Bike_idle_sound, "Bike_idle_sound", "BikeIdle", 0.7f, true},
};

}  // namespace

engine::GameObject* BuildSoundManager() {
  engine::GameObject* obj = engine::GameObject::Create("SoundManager");
  auto* manager = obj->AddComponent<game::SoundMAnager>();
  for (const SourceSpec& spec : kSources) {
    engine::GameObject* child = engine::GameObject::Create(spec.object, obj->transform());
    auto* source = child->AddComponent<engine::AudioSource>();
    source->clip = Clip(spec.clip);
    source->volume = spec.volume;
    source->loop = spec.loop;
    source->playOnAwake = false;  // every sound starts on its cue
    manager->*spec.field = source;
  }
  manager->BIkeAccelarator_sound_Continue_Clip = Clip("BikeAccelerate");
  return obj;
}

}  // namespace content
