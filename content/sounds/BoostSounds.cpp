// Boost: the pickup is a rising swoosh that ends on a chime; while boosting, air rushes past and a
// whine keeps climbing without ever arriving (octave-spaced partials sliding up under a fixed
// loudness curve, so the loop sounds as if it rises forever).
#include <algorithm>
#include <cstdint>

#include "content/sounds/SoundRecipes.h"
#include "content/sounds/SynthDsp.h"

namespace content::recipes {

using namespace synth;

std::vector<float> BoostTake() {
  const double length = 0.85, rise = 0.5;
  Prng rng(51);
  std::vector<float> out(SecondsToSamples(length), 0.0f);
  Svf sweep;
  double phase = 0.0;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double progress = std::min(t / rise, 1.0);
    const double envelope = SmoothStep(0.0, 0.45, t) * Decay(std::max(0.0, t - rise), 0.09);
    const double noiseHz = 400.0 * std::pow(3500.0 / 400.0, progress);
    const double air = sweep.Process(rng.Signed(), noiseHz, 2.0 + 2.0 * progress).band;
    phase += kTwoPi * 300.0 * std::pow(4.0, progress) / kSampleRate;
    const double tone = FastSin(phase) + 0.5 * FastSin(2.0 * phase) + 0.25 * FastSin(3.0 * phase);
    out[n] = static_cast<float>(envelope * (1.4 * air + 0.22 * tone));
  }
  AddPartial(out, rise - 0.02, 2093.0, 0.3, 0.18);
  AddPartial(out, rise - 0.02, 3136.0, 0.2, 0.14);
  AddPartial(out, rise - 0.02, 4186.0, 0.1, 0.1);
  return out;
}

std::vector<float> Boost() {
  const double seconds = 2.0;  // the whine rises one octave per loop
  const std::size_t loop = SecondsToSamples(seconds);
  const std::size_t fade = SecondsToSamples(0.25);

  // Rushing air: noise is not periodic, so render past the end and crossfade the overlap.
  Prng rng(52);
  std::vector<float> air(loop + fade);
  Svf band, low;
  for (std::size_t n = 0; n < air.size(); ++n) {
    const double x = static_cast<double>(n) / static_cast<double>(loop);
    const double white = rng.Signed();
    const double flutter = 0.85 + 0.15 * FastSin(kTwoPi * 16.0 * x);
    air[n] = static_cast<float>(flutter * (band.Process(white, 900.0, 0.7).band +
                                           0.8 * low.Process(white, 220.0, 0.7).low));
  }
  FoldLoop(air, loop, fade, true);

  // The rising whine. Partial k sits at position x = k + t/T octaves above the base, its phase is
  // the integral of its frequency, so after one loop each partial has become its upper neighbour
  // exactly, phase included, and the loop joins without a seam.
  constexpr int kPartials = 6;
  constexpr double kBaseHz = 110.0;
  const double phaseScale = kTwoPi * kBaseHz * seconds / std::log(2.0);
  for (std::size_t n = 0; n < loop; ++n) {
    const double u = static_cast<double>(n) / static_cast<double>(loop);
    double whine = 0.0;
    for (int k = 0; k < kPartials; ++k) {
      const double x = k + u;
      const double weight = 0.5 - 0.5 * std::cos(kTwoPi * x / kPartials);
      whine += weight * FastSin(phaseScale * std::exp2(x));
    }
    air[n] += static_cast<float>(0.09 * whine);
  }
  return air;
}

}  // namespace content::recipes
