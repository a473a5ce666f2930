#include "content/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "content/sounds/SoundRecipes.h"
#include "content/sounds/SynthDsp.h"
#include "engine/core/Log.h"

namespace content {

namespace {

struct Recipe {
  const char* name;
  std::vector<float> (*render)();
  bool loopable;
  float peak;
  // Length in samples, known before rendering: a clip nobody hears is never made, yet plays for
  // its real length (see SynthClipFrames).
  int frames;  // sets the clips' loudness against each other; the mix on top is the sources' volume
};

const Recipe kRecipes[] = {
    {"Click", recipes::Click, false, 0.55f, 2646},
    {"GarageMusic", recipes::GarageMusic, true, 0.7f, 705600},
    {"LevelUp", recipes::LevelUp, false, 0.75f, 74970},
    {"PassWhoosh", recipes::PassWhoosh, false, 0.8f, 41895},
    {"Crash", recipes::Crash, false, 0.9f, 83790},
    {"CoinTally", recipes::CoinTally, true, 0.5f, 29988},
    {"HornCar", recipes::HornCar, false, 0.7f, 28665},
    {"HornBigTruck", recipes::HornBigTruck, false, 0.8f, 52920},
    {"HornMiniTruck", recipes::HornMiniTruck, false, 0.7f, 30870},
    {"BikeAccelerateStart", recipes::BikeAccelerateStart, false, 0.8f, 1458828},
    {"BikeAccelerate", recipes::BikeAccelerate, true, 0.8f, 322812},
    {"BikeIdle", recipes::BikeIdle, true, 0.7f, 176400},
    {"BoostTake", recipes::BoostTake, false, 0.75f, 37485},
    {"Boost", recipes::Boost, true, 0.6f, 88200},
    {"Wind", recipes::Wind, true, 0.6f, 132300},
    {"TrafficCar", recipes::TrafficCar, true, 0.6f, 88200},
    {"TrafficTruck", recipes::TrafficTruck, true, 0.6f, 88200},
    {"ClockTick", recipes::ClockTick, true, 0.6f, 44100},
    {"BikeCustomize", recipes::BikeCustomize, false, 0.7f, 44100},
    {"Purchase", recipes::Purchase, false, 0.7f, 35280},
};

// DC removal that keeps each kind of clip intact: a loop may only be shifted as a whole (a filter
// would leave its start and end in different states), while a one-shot is high-passed and faded
// so it starts and stops at zero. A loop is also turned to start at a quiet sample, so the first
// play does not click.
void Finish(std::vector<float>& samples, const Recipe& recipe) {
  if (recipe.loopable) {
    synth::RemoveMean(samples);
    synth::RotateToQuietStart(samples, synth::SecondsToSamples(0.01));
  } else {
    synth::HighPassDc(samples, 12.0);
    synth::FadeEdges(samples, 0.001, 0.005);
  }
  synth::NormalizePeak(samples, recipe.peak);
}

void PutLe(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutText(std::vector<char>& out, const char* text) {
  for (; *text; ++text) out.push_back(*text);
}

}  // namespace

std::vector<std::string> SynthClipNames() {
  std::vector<std::string> names;
  for (const Recipe& r : kRecipes) names.emplace_back(r.name);
  return names;
}

int SynthClipFrames(const std::string& name) {
  const auto found = std::find_if(std::begin(kRecipes), std::end(kRecipes),
                                  [&](const Recipe& r) { return name == r.name; });
  return found == std::end(kRecipes) ? 0 : found->frames;
}

SynthClip SynthesizeClip(const std::string& name) {
  SynthClip clip;
  clip.name = name;
  clip.sampleRate = synth::kSampleRate;
  const auto found = std::find_if(std::begin(kRecipes), std::end(kRecipes),
                                  [&](const Recipe& r) { return name == r.name; });
  if (found == std::end(kRecipes)) {
    engine::Log::Warn("Sound synth: no clip named '{}'; it stays silent", name);
    return clip;
  }
  clip.samples = found->render();
  clip.loopable = found->loopable;
  Finish(clip.samples, *found);
  return clip;
}

bool WriteWav(const SynthClip& clip, const std::string& path) {
  if (clip.samples.empty() || clip.channels < 1 || clip.sampleRate < 1) {
    engine::Log::Warn("Sound synth: clip '{}' has no samples to write to {}", clip.name, path);
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    engine::Log::Warn("Sound synth: cannot open {} to write clip '{}'", path, clip.name);
    return false;
  }
  const auto channels = static_cast<std::uint32_t>(clip.channels);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutText(bytes, "RIFF");
  PutLe(bytes, 36 + dataBytes, 4);
  PutText(bytes, "WAVEfmt ");
  PutLe(bytes, 16, 4);  // format chunk size
  PutLe(bytes, 1, 2);   // PCM
  PutLe(bytes, channels, 2);
  PutLe(bytes, rate, 4);
  PutLe(bytes, rate * channels * 2, 4);  // bytes per second
  PutLe(bytes, channels * 2, 2);         // bytes per frame
  PutLe(bytes, 16, 2);                   // bits per sample
  PutText(bytes, "data");
  PutLe(bytes, dataBytes, 4);
  for (float s : clip.samples) {
    const auto value =
        static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutLe(bytes, static_cast<std::uint16_t>(value), 2);
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) {
    engine::Log::Warn("Sound synth: writing {} failed", path);
    return false;
  }
  return true;
}

}  // namespace content
