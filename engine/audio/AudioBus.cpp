#include "engine/audio/AudioBus.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::array<std::string_view, kAudioBusCount> kNames = {"engine", "effects", "traffic",
                                                                 "wind",   "music",   "ui"};
}

std::string_view AudioBusName(AudioBus bus) { return kNames[static_cast<std::size_t>(bus)]; }

std::optional<AudioBus> AudioBusByName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<AudioBus>(i);
  return std::nullopt;
}

bool AudioBusGains::Set(std::string_view name, float gain) {
  const float g = std::clamp(gain, 0.0f, 1.0f);
  if (name == "master") {
    master = g;
    return true;
  }
  if (auto b = AudioBusByName(name)) {
    (*this)[*b] = g;
    return true;
  }
  return false;
}

std::optional<float> AudioBusGains::Get(std::string_view name) const {
  if (name == "master") return master;
  if (auto b = AudioBusByName(name)) return (*this)[*b];
  return std::nullopt;
}

}  // namespace engine
