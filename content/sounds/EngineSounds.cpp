// The motorbike is a twin: two firings per crank cycle (two turns), the second a little early,
// which gives the lumpy beat a twin is known by. Each firing is a short pressure pulse; the pulse
// train goes through the exhaust (a smoothing body, a pipe resonance and a bark resonance), picks
// up a noise puff per firing plus a little intake hiss, and is saturated lightly for grit.
//
// The loops hold a whole number of crank cycles and their slow rev wobble repeats exactly in the
// loop, so the head and the tail line up in phase; the few cycles of overlap are crossfaded.
#include <algorithm>
#include <cstdint>

#include "content/sounds/EngineTone.h"
#include "content/sounds/SoundRecipes.h"
#include "content/sounds/SynthDsp.h"

namespace content::recipes {

using namespace synth;

namespace {

// Lays one raised-cosine pulse per firing into an excitation buffer. cycles[n] is the number of
// crank cycles completed at sample n; load[n] (0..1) scales the firing strength.
std::vector<double> FiringPulses(const std::vector<double>& cycles, const std::vector<float>& load,
                                 const EngineTone& tone, Prng& rng) {
  std::vector<double> pulses(cycles.size(), 0.0);
  const double width = tone.pulseMs * 1e-3 * kSampleRate;
  const auto count = static_cast<long>(pulses.size());
  for (long n = 1; n < count; ++n) {
    const double prev = cycles[n - 1], cur = cycles[n];
    if (cur <= prev) continue;
    for (double m = std::floor(prev); m <= cur; m += 1.0) {
      for (int cylinder = 0; cylinder < 2; ++cylinder) {
        const double event = m + (cylinder == 0 ? 0.0 : tone.secondFiring);
        if (event <= prev || event > cur) continue;
        const double interval = 0.5 / (cur - prev);  // samples between firings
        const double at = static_cast<double>(n - 1) + (event - prev) / (cur - prev) +
                          tone.timingJitter * interval * rng.Signed();
        double level = (cylinder == 0 ? 1.0 : 0.92) * (1.0 + tone.levelJitter * rng.Signed());
        if (rng.Uniform() < tone.weakFiringChance) level *= 0.45;
        level *= load[static_cast<std::size_t>(n)];
        const long lo = std::max(0L, static_cast<long>(std::ceil(at - width / 2)));
        const long hi = std::min(count - 1, static_cast<long>(std::floor(at + width / 2)));
        for (long k = lo; k <= hi; ++k) {
          pulses[static_cast<std::size_t>(k)] +=
              level * 0.5 * (1.0 + std::cos(kTwoPi * (static_cast<double>(k) - at) / width));
        }
      }
    }
  }
  return pulses;
}

std::vector<float> RenderEngine(const std::vector<double>& cycles, const std::vector<float>& load,
                                const EngineTone& tone, std::uint64_t seed) {
  Prng rng(seed);
  const std::vector<double> pulses = FiringPulses(cycles, load, tone, rng);

  Biquad body = Biquad::LowPass(tone.bodyHz, tone.bodyQ);
  OnePoleLowPass puffEnvelope(60.0);
  Biquad pipe = Biquad::BandPass(tone.pipeHz, tone.pipeQ);
  Biquad bark = Biquad::BandPass(tone.barkHz, tone.barkQ);
  Biquad puffBand = Biquad::BandPass(tone.puffHz, tone.puffQ);
  Biquad hissBand = Biquad::LowPass(3000.0, 0.7);
  // Branch gains are relative: the body and the resonances share one scale (so a resonance gain
  // reads as "level at resonance against the body's low end"), chosen so that one firing lifts the
  // body to about 1 whatever the pulse width; the mix is normalised before saturation anyway.
  const double pulseArea = tone.pulseMs * 1e-3 * kSampleRate / 2.0;
  const double bodyScale =
      1.0 / ((1.0 - std::exp(-kTwoPi * tone.bodyHz / kSampleRate)) * pulseArea);
  const double puffScale = 1.0 / ((1.0 - std::exp(-kTwoPi * 60.0 / kSampleRate)) * pulseArea);
  const double resonanceScale = bodyScale;

  std::vector<float> mix(pulses.size());
  for (std::size_t n = 0; n < pulses.size(); ++n) {
    const double p = pulses[n];
    const double envelope = puffEnvelope.Process(p) * puffScale;
    double s = body.Process(p) * bodyScale;
    s += tone.pipeGain * pipe.Process(p) * resonanceScale;
    s += tone.barkGain * bark.Process(p) * resonanceScale;
    s += tone.puffGain * envelope * puffBand.Process(rng.Signed());
    s += tone.hissGain * load[n] * hissBand.Process(rng.Signed());
    mix[n] = static_cast<float>(s);
  }
  HighPassDc(mix, 25.0);
  NormalizePeak(mix, 1.0f);

  Biquad top = Biquad::LowPass(tone.topHz, 0.7);
  const double norm = 1.0 / SoftClip(tone.drive);
  for (float& s : mix) s = static_cast<float>(top.Process(SoftClip(tone.drive * s) * norm));
  return mix;
}

// A steady engine loop: `cyclesInLoop` crank cycles over `seconds`, with a slow rev wobble made of
// sines that also repeat a whole number of times per loop.
std::vector<float> EngineLoop(double seconds, int cyclesInLoop, double wobbleCycles,
                              const EngineTone& tone, std::uint64_t seed) {
  const std::size_t loop = SecondsToSamples(seconds);
  const std::size_t warmUp = SecondsToSamples(0.25);
  const std::size_t fade = SecondsToSamples(0.12);
  std::vector<double> cycles(warmUp + loop + fade);
  for (std::size_t n = 0; n < cycles.size(); ++n) {
    const double x =
        (static_cast<double>(n) - static_cast<double>(warmUp)) / static_cast<double>(loop);
    cycles[n] = cyclesInLoop * x + wobbleCycles * FastSin(kTwoPi * 3.0 * x) +
                0.3 * wobbleCycles * FastSin(kTwoPi * 7.0 * x + 1.0);
  }
  std::vector<float> out =
      RenderEngine(cycles, std::vector<float>(cycles.size(), 1.0f), tone, seed);
  out.erase(out.begin(), out.begin() + static_cast<long>(warmUp));
  FoldLoop(out, loop, fade, false);
  return out;
}

// The sustained motor is fired again every 7.25 s, but the frame loop can only fire on a frame and
// the firing frame itself does not count down, so the real interval is one or two frames longer.
// A clip slightly longer than the period overlaps the next firing instead of leaving a gap.
constexpr double kCruiseSeconds = 7.32;
constexpr int kCruiseCycles = 549;  // 150 firings a second

// One leg of the run-up: the firing rate chases `targetHz` with time constant `tau` for `seconds`.
struct RevLeg {
  double seconds, targetHz, tau, load;
};

}  // namespace

EngineTone IdleTone() {
  EngineTone t;
  t.timingJitter = 0.035;
  t.levelJitter = 0.22;
  t.weakFiringChance = 0.06;
  t.pulseMs = 1.1;
  t.bodyHz = 58.0;
  t.bodyQ = 1.3;
  t.pipeHz = 150.0;
  t.pipeQ = 3.0;
  t.pipeGain = 0.5;
  t.barkHz = 520.0;
  t.barkGain = 0.6;
  t.puffGain = 0.5;
  t.drive = 1.3;
  t.topHz = 5000.0;
  return t;
}

EngineTone RevTone() {
  EngineTone t;
  t.timingJitter = 0.012;
  t.levelJitter = 0.08;
  t.pulseMs = 0.6;
  t.bodyHz = 170.0;
  t.bodyQ = 1.1;
  t.pipeHz = 230.0;
  t.pipeQ = 2.0;
  t.pipeGain = 0.45;
  t.barkHz = 780.0;
  t.barkGain = 0.55;
  t.puffHz = 1800.0;
  t.puffGain = 0.9;
  t.hissGain = 0.08;
  t.drive = 2.0;
  t.topHz = 8000.0;
  return t;
}

double CruiseFiringHz() { return 2.0 * kCruiseCycles / kCruiseSeconds; }

std::vector<float> BikeIdle() {
  // 90 crank cycles in 4 s: 45 firings a second.
  return EngineLoop(4.0, 90, 0.15, IdleTone(), 11);
}

std::vector<float> BikeAccelerate() {
  return EngineLoop(kCruiseSeconds, kCruiseCycles, 0.35, RevTone(), 12);
}

std::vector<float> BikeAccelerateStart() {
  // Throttle open from idle, first gear up to the high revs, a short throttle cut at each change,
  // then third gear settles on the cruising rate and holds it until the sustained loop takes over.
  const RevLeg legs[] = {
      {0.15, 45.0, 0.10, 0.6},  {2.15, 190.0, 1.10, 1.0}, {0.14, 112.0, 0.05, 0.3},
      {3.50, 178.0, 1.60, 1.0}, {0.14, 125.0, 0.05, 0.3}, {27.0, CruiseFiringHz(), 1.8, 1.0},
  };
  std::vector<double> cycles;
  std::vector<float> load;
  double hz = 45.0, level = 0.6, phase = 0.0, t = 0.0;
  const double loadStep = 1.0 - std::exp(-1.0 / (0.02 * kSampleRate));
  for (const RevLeg& leg : legs) {
    const std::size_t count = SecondsToSamples(leg.seconds);
    const double chase = 1.0 - std::exp(-1.0 / (leg.tau * kSampleRate));
    for (std::size_t i = 0; i < count; ++i, t += 1.0 / kSampleRate) {
      hz += (leg.targetHz - hz) * chase;
      level += (leg.load - level) * loadStep;
      // Once cruising, the revs drift a little with the road.
      const double drift = 1.0 + 0.012 * SmoothStep(8.0, 12.0, t) * FastSin(kTwoPi * 0.6 * t);
      phase += 0.5 * hz * drift / kSampleRate;
      cycles.push_back(phase);
      load.push_back(static_cast<float>(level));
    }
  }
  std::vector<float> out = RenderEngine(cycles, load, RevTone(), 13);
  FadeEdges(out, 0.01, 0.08);
  return out;
}

}  // namespace content::recipes
