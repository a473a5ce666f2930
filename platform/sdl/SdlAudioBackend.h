#pragma once
// The game's mixer (engine::MixerBackend) heard through an SDL audio device: the device's
// callback renders the mix, 16-bit stereo at 44.1 kHz (SDL converts if the hardware wants
// another format). SDL's disk driver (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE) writes exactly
// what a player would hear to a file.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MixerBackend.h"

namespace platform {

class SdlAudioBackend : public engine::MixerBackend {
 public:
  static constexpr int kRate = 44100;
  // Opens the default audio device, or SDL's "dummy" driver when there is none (logged), so
  // the game runs the same either way. Null only when even that fails: the engine then stays on
  // its silent backend. May be called off the game's thread (it only touches SDL's audio).
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  const std::string& driverName() const { return driver_; }
  bool usingDummyDriver() const { return driver_ == "dummy"; }
  // How long opening took (charged to no frame: it happens on a worker).
  double openMs() const { return openMs_; }

 private:
  SdlAudioBackend();
  bool OpenDevice();
  static void Callback(void* self, unsigned char* stream, int len);

  std::string driver_;
  unsigned device_ = 0;
  std::vector<float> scratch_;
  double openMs_ = 0.0;
};

}  // namespace platform
