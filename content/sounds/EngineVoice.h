#pragma once
// The motor as it runs: the same twin as the prepared engine loops (EngineTone), made sample by
// sample at whatever firing rate and load the game asks for (AudioStream's controls: firings a
// second and throttle 0..1), so its revs follow the bike through the gears.
#include <cstdint>
#include <vector>

#include "content/sounds/EngineTone.h"
#include "content/sounds/SynthDsp.h"
#include "engine/audio/AudioStream.h"

namespace content::sounds {

class EngineVoice : public engine::AudioStream {
 public:
  EngineVoice(const recipes::EngineTone& tone, std::uint64_t seed, float peak);
  void Render(float* out, int frames) override;

 private:
  struct Uncalibrated {};
  EngineVoice(const recipes::EngineTone& tone, std::uint64_t seed, float peak, Uncalibrated);
  float Next(double targetHz, double targetLoad);
  void Calibrate();
  void AddPulse(double at, double level);

  recipes::EngineTone tone_;
  std::uint64_t seedUsed_;
  bool calibrated_ = true;
  synth::Prng rng_;
  synth::Biquad body_, pipe_, bark_, puffBand_, hissBand_, top_;
  synth::OnePoleLowPass puffEnvelope_;
  double bodyScale_ = 1.0, puffScale_ = 1.0;
  double phase_ = 0.0;  // crank cycles turned
  double hz_ = 45.0, load_ = 0.6;
  double time_ = 0.0;
  double dcIn_ = 0.0, dcOut_ = 0.0;
  double rawPeak_ = 0.0;        // the loudest sample before the grit, for the calibration
  double gain_ = 1.0;           // sets the loudest firing train to full scale before the grit
  double peak_ = 1.0;           // the voice's own level at the end
  std::vector<double> pulses_;  // a ring: firings are laid a little ahead of where they sound
  std::size_t at_ = 0;
  long sample_ = 0;
};

}  // namespace content::sounds
