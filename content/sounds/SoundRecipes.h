#pragma once
// One renderer per clip. Each returns raw mono samples at synth::kSampleRate; SynthesizeClip then
// removes DC and sets the level. Loop renderers return exactly one seamless loop.
#include <vector>

namespace content::recipes {

// Motorbike engine (EngineSounds.cpp).
std::vector<float> BikeIdle();
std::vector<float> BikeAccelerate();
std::vector<float> BikeAccelerateStart();

// Road and traffic (TrafficSounds.cpp).
std::vector<float> PassWhoosh();
std::vector<float> HornCar();
std::vector<float> HornBigTruck();
std::vector<float> HornMiniTruck();
std::vector<float> Crash();
std::vector<float> TrafficCar();
std::vector<float> TrafficTruck();

// Boost (BoostSounds.cpp).
std::vector<float> BoostTake();
std::vector<float> Boost();

// The wind at speed (WindSounds.cpp).
std::vector<float> Wind();

// Menus and results (UiSounds.cpp).
std::vector<float> Click();
std::vector<float> CoinTally();
std::vector<float> ClockTick();
std::vector<float> LevelUp();
std::vector<float> BikeCustomize();
std::vector<float> Purchase();

// Garage music loop (GarageMusic.cpp).
std::vector<float> GarageMusic();

// Firing rate of the sustained high-rev loop; the run-up settles on it so the hand-over is smooth.
double CruiseFiringHz();

}  // namespace content::recipes
