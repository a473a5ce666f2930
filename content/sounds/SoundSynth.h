#pragma once
// Every sound the game plays is synthesised here: no audio files ship with the game.
// Each clip is rendered from a fixed seed, so the same name always gives the same samples.
//
// Clip names and the sound source each one is made for:
//   "Click"               button click of every menu                        (BtnClick)
//   "GarageMusic"         16 s music loop of the garage, 120 bpm             (ShowRoomBackGround)
//   "LevelUp"             fanfare when the level circle fills                (LevelUpSound)
//   "PassWhoosh"          whoosh of a close pass by a traffic car            (BikePassSound)
//   "Crash"               crash: thump, metal ring, scrape and debris       (BikeCrashSound)
//   "CoinTally"           loop of coin blips while the results count up      (ScoreCalculation)
//   "HornCar"             double honk of an ordinary car                     (Car_horn)
//   "HornBigTruck"        low three-tone air horn of a big truck             (BigTruck_horn)
//   "HornMiniTruck"       single mid-pitched honk of a small truck           (MiniTruck_horn)
//   "BikeAccelerateStart" 33 s run-up: revs up through two gear changes,
//                         then holds the cruising note "BikeAccelerate" takes over from
//                                                                            (BIkeAccelarator_sound_First)
//   "BikeAccelerate"      7.32 s sustained high-rev loop, fired once per
//                         7.25 s period after the run-up; the extra bit
//                         covers the frame or two a refire comes late
//                         (BIkeAccelarator_sound_Continue_Clip)
//   "BikeIdle"            idle loop of the twin, about 45 firings a second   (Bike_idle_sound)
//   "BoostTake"           rising swoosh and chime of a boost pickup          (Boost_take)
//   "Boost"               loop of rushing air and an ever-rising whine       (Boost_loop)
//   "ClockTick"           1 s tick-tock loop of the continue countdown       (ClockTicTac)
//   "BikeCustomize"       ratchet and chime of an upgrade or paint job       (BikeCustoMize)
//   "TrafficCar"          tyre roar and engine hum of a car nearby (loop)    (TrafficVoices)
//   "TrafficTruck"        the same, deeper, for trucks and buses             (TrafficVoices)
#include <string>
#include <vector>

namespace content {

struct SynthClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved when channels > 1; every clip here is mono
  bool loopable = false;       // the last sample runs straight into the first
};

// Every clip name SynthesizeClip knows, in the order of the table above.
std::vector<std::string> SynthClipNames();

// The number of samples SynthesizeClip(name) gives, without rendering it; 0 for an unknown name.
int SynthClipFrames(const std::string& name);

// Renders one clip. An unknown name logs a warning and gives a clip with that name and no samples.
SynthClip SynthesizeClip(const std::string& name);

// Writes the clip as a 16-bit PCM WAV file (samples are clamped to [-1, 1]). False, with a warning,
// when the file cannot be written or the clip has no samples.
bool WriteWav(const SynthClip& clip, const std::string& path);

}  // namespace content
