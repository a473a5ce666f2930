// The wind rushing past the rider's helmet: a seamless loop of filtered noise with slow gusts,
// which the ride raises with the speed.
#include <cmath>

#include "content/sounds/SoundRecipes.h"
#include "content/sounds/SynthDsp.h"

namespace content::recipes {

using namespace synth;

std::vector<float> Wind() {
  const double seconds = 3.0;
  const std::size_t loop = SecondsToSamples(seconds);
  const std::size_t fade = SecondsToSamples(0.4);
  Prng rng(77);
  std::vector<float> out(loop + fade);
  Svf roar, hiss;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double x = static_cast<double>(n) / static_cast<double>(loop);
    const double white = rng.Signed();
    // Gusts: slow swells of the level and of the roar's pitch, whole cycles per loop.
    const double gust = 0.75 + 0.25 * FastSin(kTwoPi * 2.0 * x) * FastSin(kTwoPi * 3.0 * x + 1.0);
    const double low = roar.Process(white, 320.0 + 140.0 * gust, 0.6).band;
    const double high = hiss.Process(white, 2400.0, 0.5).band;
    out[n] = static_cast<float>(gust * (low + 0.35 * high));
  }
  FoldLoop(out, loop, fade, true);
  return out;
}

}  // namespace content::recipes
