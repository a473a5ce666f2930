#include "content/scenes/Survivors.h"

#include <string>
#include <vector>

#include "content/sounds/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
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

struct SourceSpec {
  engine::AudioSource* SoundMAnager::*field;
  const char* name;  // the child object, named after the field
  const char* clip;
  float volume;
  bool loop;
};

// Music and the motor sit under the effects; the loops that run for long stretches (idle, boost,
// the sustained motor) are quieter still so the cues on top of them stay clear.
const std::vector<SourceSpec> kSources = {
    {&SoundMAnager::BtnClick, "BtnClick", "Click", 0.8f, false},
    {&SoundMAnager::ShowRoomBackGround, "ShowRoomBackGround", "GarageMusic", 0.45f, true},
    {&SoundMAnager::LevelUpSound, "LevelUpSound", "LevelUp", 0.9f, false},
    {&SoundMAnager::BikePassSound, "BikePassSound", "PassWhoosh", 0.9f, false},
    {&SoundMAnager::BikeCrashSound, "BikeCrashSound", "Crash", 1.0f, false},
    {&SoundMAnager::ScoreCalculation, "ScoreCalculation", "CoinTally", 0.7f, true},
    {&SoundMAnager::Car_horn, "Car_horn", "HornCar", 0.7f, false},
    {&SoundMAnager::BigTruck_horn, "BigTruck_horn", "HornBigTruck", 0.8f, false},
    {&SoundMAnager::MiniTruck_horn, "MiniTruck_horn", "HornMiniTruck", 0.7f, false},
    {&SoundMAnager::BIkeAccelarator_sound_First, "BIkeAccelarator_sound_First",
     "BikeAccelerateStart", 0.7f, false},
    // Looping, so the sustained motor is one seamless sound that stopping the source ends.
    {&SoundMAnager::BIkeAccelarator_sound_Continue, "BIkeAccelarator_sound_Continue",
     "BikeAccelerate", 0.7f, true},
    {&SoundMAnager::Boost_take, "Boost_take", "BoostTake", 0.9f, false},
    {&SoundMAnager::Boost_loop, "Boost_loop", "Boost", 0.6f, true},
    {&SoundMAnager::ClockTicTac, "ClockTicTac", "ClockTick", 0.8f, true},
    {&SoundMAnager::BikeCustoMize, "BikeCustoMize", "BikeCustomize", 0.9f, false},
    {&SoundMAnager::Bike_idle_sound, "Bike_idle_sound", "BikeIdle", 0.55f, true},
};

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
    manager->*spec.field = source;
  }
  manager->BIkeAccelarator_sound_Continue_Clip = sounds::Clip("BikeAccelerate");
}

}  // namespace

void BuildSurvivors() {
  BuildSoundManager();
  engine::GameObject::Create("PlayGamesHandler")->AddComponent<game::PlayGamesHandler>();
  engine::GameObject::Create("AdController")->AddComponent<game::AdController>();
}

}  // namespace content
