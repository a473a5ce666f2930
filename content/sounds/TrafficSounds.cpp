// Sounds of the traffic around the bike: the whoosh of a close pass, the three horns and the crash.
#include <algorithm>
#include <cstdint>

#include "content/sounds/SoundRecipes.h"
#include "content/sounds/SynthDsp.h"

namespace content::recipes {

using namespace synth;

namespace {

// A horn is a few detuned square-ish reeds through a low-pass and a bell resonance.
struct HornVoice {
  std::vector<double> reedsHz;  // one per trumpet / reed
  double hardness = 3.0;        // higher: buzzier square
  double lowPassHz = 2600.0;
  double bellHz = 1100.0, bellGain = 0.35;
  double attack = 0.008, release = 0.035;
  double pitchRise = 0.012;  // starts this much flat and rises as the pressure builds
  double riseTime = 0.03;
  double vibratoHz = 0.0, vibratoDepth = 0.0;
};

// Renders the horn held for each [on, off) span of `blasts`, with a tail for the release.
std::vector<float> RenderHorn(const HornVoice& voice,
                              const std::vector<std::pair<double, double>>& blasts,
                              std::uint64_t seed) {
  Prng rng(seed);
  const double length = blasts.back().second + 0.15;
  std::vector<float> out(SecondsToSamples(length), 0.0f);
  std::vector<double> phases(voice.reedsHz.size());
  for (double& p : phases) p = kTwoPi * rng.Uniform();
  Biquad lowPass = Biquad::LowPass(voice.lowPassHz, 0.9);
  Biquad bell = Biquad::BandPass(voice.bellHz, 2.0);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    double gate = 0.0, sinceOn = 0.0;
    for (const auto& [on, off] : blasts) {
      // Attack from `on`, release from `off`; overlapping spans simply take the louder.
      const double g =
          SmoothStep(on, on + voice.attack, t) * (1.0 - SmoothStep(off, off + voice.release, t));
      if (g > gate) {
        gate = g;
        sinceOn = t - on;
      }
    }
    double s = 0.0;
    if (gate > 0.0) {
      const double rise = 1.0 - voice.pitchRise * Decay(sinceOn, voice.riseTime);
      const double vibrato = 1.0 + voice.vibratoDepth * FastSin(kTwoPi * voice.vibratoHz * t);
      for (std::size_t r = 0; r < phases.size(); ++r) {
        phases[r] += kTwoPi * voice.reedsHz[r] * rise * vibrato / kSampleRate;
        s += SoftSquare(phases[r], voice.hardness);
      }
      s *= gate / static_cast<double>(phases.size());
    }
    const double filtered = lowPass.Process(s);
    out[n] = static_cast<float>(filtered + voice.bellGain * bell.Process(filtered) * 2.0);
  }
  return out;
}

}  // namespace

std::vector<float> PassWhoosh() {
  // The car is beside the bike at `pass`: the rush swells towards it and the pitch of the air and
  // of the car's hum drops as it goes by, like a siren passing.
  const double length = 0.95, pass = 0.42;
  Prng rng(21);
  std::vector<float> out(SecondsToSamples(length));
  Svf air, rumble;
  double humPhase = 0.0;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double x = (t - pass) / 0.13;
    const double nearness = 1.0 / (1.0 + x * x);
    const double doppler = 1.0 - 0.22 * std::tanh((t - pass) / 0.07);
    const double white = rng.Signed();
    const double rush = air.Process(white, 1150.0 * doppler, 1.1).band;
    const double low = rumble.Process(white, 380.0 * doppler, 0.8).low;
    humPhase += kTwoPi * 105.0 * doppler / kSampleRate;
    const double hum =
        FastSin(humPhase) + 0.4 * FastSin(2.0 * humPhase) + 0.2 * FastSin(3.0 * humPhase);
    const double envelope =
        nearness * SmoothStep(0.0, 0.12, t) * (1.0 - SmoothStep(length - 0.25, length, t));
    out[n] = static_cast<float>(envelope * (rush + 0.6 * low + 0.05 * hum * nearness));
  }
  return out;
}

std::vector<float> HornCar() {
  // Two quick honks, the pair of reeds a major third apart.
  HornVoice v;
  v.reedsHz = {440.0, 441.8, 554.4, 552.6};
  v.lowPassHz = 3400.0;
  return RenderHorn(v, {{0.0, 0.14}, {0.22, 0.5}}, 31);
}

std::vector<float> HornMiniTruck() {
  // One longer honk, lower and a minor third apart, a little nasal.
  HornVoice v;
  v.reedsHz = {349.2, 350.6, 415.3, 414.0};
  v.hardness = 3.5;
  v.lowPassHz = 2200.0;
  v.bellHz = 900.0;
  v.bellGain = 0.45;
  return RenderHorn(v, {{0.0, 0.55}}, 32);
}

std::vector<float> HornBigTruck() {
  // A three-trumpet air horn: low chord, slow attack, pitch rising as the air pressure builds.
  HornVoice v;
  v.reedsHz = {155.6, 156.3, 196.0, 233.1, 232.4};
  v.hardness = 5.0;
  v.lowPassHz = 3200.0;
  v.bellHz = 700.0;
  v.bellGain = 0.5;
  v.attack = 0.07;
  v.release = 0.12;
  v.pitchRise = 0.06;
  v.riseTime = 0.09;
  v.vibratoHz = 5.5;
  v.vibratoDepth = 0.002;
  return RenderHorn(v, {{0.0, 1.05}}, 33);
}

std::vector<float> Crash() {
  const double length = 1.9;
  Prng rng(41);
  std::vector<float> out(SecondsToSamples(length), 0.0f);

  // Impact: a burst of dark noise, a thump that falls in pitch, and a second smaller thump when the
  // bike hits the tarmac.
  Svf burstFilter, scrapeFilter;
  double thumpPhase = 0.0, groundPhase = 0.0;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double burst =
        burstFilter.Process(rng.Signed(), 3500.0 * Decay(t, 0.25) + 400.0, 0.7).low;
    thumpPhase += kTwoPi * (45.0 + 85.0 * Decay(t, 0.04)) / kSampleRate;
    const double ground = t - 0.14;
    if (ground > 0.0) groundPhase += kTwoPi * (55.0 + 60.0 * Decay(ground, 0.03)) / kSampleRate;
    // Scraping metal on the road: bright noise with a rough, fluttering level.
    const double scrape = scrapeFilter.Process(rng.Signed(), 2600.0, 2.5).band *
                          SmoothStep(0.1, 0.25, t) * Decay(std::max(0.0, t - 0.25), 0.45) *
                          (0.6 + 0.4 * FastSin(kTwoPi * 23.0 * t) * FastSin(kTwoPi * 7.0 * t));
    out[n] = static_cast<float>(0.8 * burst * Decay(t, 0.16) +
                                0.6 * FastSin(thumpPhase) * Decay(t, 0.13) +
                                0.5 * FastSin(groundPhase) * Decay(ground, 0.1) + 0.9 * scrape);
  }

  // Bent panels ring at inharmonic frequencies, high ones dying first. Each partial has a slightly
  // detuned twin, so the ring beats and clangs instead of sounding like a bell.
  const double ring[][3] = {{523.0, 0.16, 0.5},   {1187.0, 0.12, 0.4},  {1743.0, 0.1, 0.3},
                            {2461.0, 0.08, 0.25}, {3311.0, 0.06, 0.18}, {4127.0, 0.05, 0.12}};
  for (const auto& [hz, amplitude, tau] : ring) {
    AddPartial(out, 0.0, hz, amplitude, tau);
    AddPartial(out, 0.0, hz * 1.013, amplitude * 0.7, tau * 0.8);
    AddPartial(out, 0.14, hz * 1.07, amplitude * 0.5, tau * 0.6);
  }

  // The hit a small speaker carries: a crunch of mid-range noise and the hollow knock of the
  // panels, at the impact and again, smaller, when the bike meets the tarmac.
  Prng crunchNoise(43);
  Svf crunchFilter;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double second = t - 0.14;
    const double crunch = crunchFilter.Process(crunchNoise.Signed(), 1150.0, 1.1).band *
                          (Decay(t, 0.16) + 0.6 * Decay(second, 0.12));
    const double knock = FastSin(kTwoPi * 310.0 * t) * Decay(t, 0.06) +
                         0.6 * FastSin(kTwoPi * 640.0 * t + 0.5) * Decay(t, 0.05) +
                         0.5 * FastSin(kTwoPi * 420.0 * t) * Decay(second, 0.05);
    out[n] += static_cast<float>(2.6 * crunch + 0.55 * knock);
  }

  // Debris: small bits bouncing away, ever fewer and quieter.
  for (int i = 0; i < 26; ++i) {
    const double at = 0.12 + 1.1 * std::pow(rng.Uniform(), 1.6);
    const double hz = 1800.0 + 4200.0 * rng.Uniform();
    AddPartial(out, at, hz, 0.12 * Decay(at, 0.5) * (0.5 + rng.Uniform()),
               0.004 + 0.01 * rng.Uniform());
  }
  return out;
}

// A passing car as the rider hears it over the wind: the roar of its tyres on the road and, under
// it, the hum of its engine. `hum` sets the engine's note (whole cycles per loop, so the loop
// joins), `roarHz` the tyres' band.
namespace {

std::vector<float> TrafficLoop(double hum, double roarHz, std::uint64_t seed) {
  const std::size_t loop = SecondsToSamples(2.0);
  const std::size_t fade = SecondsToSamples(0.3);
  Prng rng(seed);
  std::vector<float> out(loop + fade);
  Svf roar, tread;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double x = static_cast<double>(n) / static_cast<double>(loop);
    const double white = rng.Signed();
    const double swell = 0.85 + 0.15 * FastSin(kTwoPi * 3.0 * x);
    const double tyres =
        roar.Process(white, roarHz, 0.7).band + 0.3 * tread.Process(white, 2.6 * roarHz, 1.5).band;
    const double engine = FastSin(kTwoPi * hum * t) + 0.5 * FastSin(kTwoPi * 2.0 * hum * t + 0.7) +
                          0.25 * FastSin(kTwoPi * 3.0 * hum * t + 1.9);
    out[n] = static_cast<float>(swell * tyres + 0.05 * engine);
  }
  FoldLoop(out, loop, fade, true);
  return out;
}

}  // namespace

std::vector<float> TrafficCar() { return TrafficLoop(96.0, 700.0, 51); }
std::vector<float> TrafficTruck() { return TrafficLoop(48.0, 380.0, 52); }

}  // namespace content::recipes
