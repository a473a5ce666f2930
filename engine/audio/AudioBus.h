#pragma once
// The mixer's buses: every source plays on one, each bus has a gain, and all of them meet on the
// master, which a limiter keeps from clipping. The player's volume options set these gains by
// enum or by name ("master", "music", "effects", ...), through AudioSystem.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class AudioBus : unsigned char { Engine, Effects, Traffic, Wind, Music, UI };
inline constexpr std::size_t kAudioBusCount = 6;

// The buses that make the ride's bed; the effects that stand out duck these.
constexpr bool IsRideBus(AudioBus bus) {
  return bus == AudioBus::Engine || bus == AudioBus::Traffic || bus == AudioBus::Wind;
}

std::string_view AudioBusName(AudioBus bus);
std::optional<AudioBus> AudioBusByName(std::string_view name);

// Linear gains, 0..1 each (louder than 1 is refused: the limiter is not a volume knob).
struct AudioBusGains {
  float master = 1.0f;
  std::array<float, kAudioBusCount> bus{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

  float& operator[](AudioBus b) { return bus[static_cast<std::size_t>(b)]; }
  float operator[](AudioBus b) const { return bus[static_cast<std::size_t>(b)]; }
  // "master" or a bus name; false (nothing changed) for an unknown name.
  bool Set(std::string_view name, float gain);
  std::optional<float> Get(std::string_view name) const;
};

}  // namespace engine
