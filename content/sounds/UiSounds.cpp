// Menu and results sounds: button click, coin tally, countdown clock, level-up fanfare and the
// garage's upgrade sound. Mostly decaying partials, which ring like small struck objects.
#include <algorithm>
#include <cstdint>

#include "content/sounds/SoundRecipes.h"
#include "content/sounds/SynthDsp.h"

namespace content::recipes {

using namespace synth;

namespace {

// A struck small object: a noise tick for the contact and three partials for the body.
void AddTick(std::vector<float>& out, double at, double hz, double level, Prng& rng) {
  AddNoiseBurst(out, at, 5000.0, 1.2, 0.5 * level, 0.0008, rng);
  AddPartial(out, at, hz, 0.5 * level, 0.008);
  AddPartial(out, at, hz * 1.65, 0.3 * level, 0.004);
  AddPartial(out, at, hz * 0.48, 0.3 * level, 0.015);
}

// A bell: partials at the inharmonic ratios of a small struck bar, higher ones shorter.
void AddBell(std::vector<float>& out, double at, double hz, double level) {
  const double partials[][3] = {
      {1.0, 0.5, 0.45}, {2.0, 0.2, 0.3}, {2.76, 0.15, 0.2}, {5.4, 0.06, 0.1}};
  for (const auto& [ratio, amplitude, tau] : partials)
    AddPartial(out, at, hz * ratio, amplitude * level, tau);
}

// A plucked, slightly metallic note: phase modulation whose depth dies away faster than the note.
std::vector<float> Pluck(double hz, double seconds, double brightness, double tau) {
  std::vector<float> out(SecondsToSamples(seconds));
  DecayEnvelope sharpness(tau * 0.25), level(tau);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double phase = kTwoPi * hz * t;
    const double index = brightness * sharpness.Next();
    out[n] = static_cast<float>(FastSin(phase + index * FastSin(2.0 * phase)) * level.Next() *
                                SmoothStep(0.0, 0.002, t));
  }
  return out;
}

}  // namespace

std::vector<float> Click() {
  Prng rng(61);
  std::vector<float> out(SecondsToSamples(0.06), 0.0f);
  AddNoiseBurst(out, 0.0, 3500.0, 1.5, 0.8, 0.0012, rng);
  AddPartial(out, 0.0, 1900.0, 0.5, 0.006);
  AddPartial(out, 0.0, 4100.0, 0.25, 0.0025);
  AddPartial(out, 0.0, 950.0, 0.2, 0.01);
  return out;
}

std::vector<float> CoinTally() {
  // Eight coin blips, each a quick step up a fourth; alternate blips a touch quieter so the run
  // has a pulse. Tails ring over the seam into the first blip.
  constexpr int kBlips = 8;
  const double spacing = 0.085;
  std::vector<float> loop(SecondsToSamples(kBlips * spacing), 0.0f);
  for (int i = 0; i < kBlips; ++i) {
    const double level = i % 2 == 0 ? 1.0 : 0.8;
    std::vector<float> blip(SecondsToSamples(0.12));
    double phase = 0.0;
    for (std::size_t n = 0; n < blip.size(); ++n) {
      const double t = static_cast<double>(n) / kSampleRate;
      const bool second = t >= 0.022;
      phase += kTwoPi * (second ? 1318.5 : 987.8) / kSampleRate;
      const double envelope = SmoothStep(0.0, 0.002, t) * (second ? Decay(t - 0.022, 0.03) : 1.0);
      blip[n] = static_cast<float>(level * envelope *
                                   (0.6 * SoftSquare(phase, 1.6) + 0.25 * FastSin(2.0 * phase)));
    }
    // A couple of milliseconds late, so the loop begins in the previous blip's silent tail.
    AddWrapped(loop, SecondsToSamples(0.002 + i * spacing), blip);
  }
  return loop;
}

std::vector<float> ClockTick() {
  // Tick and tock half a second apart, the tock a little lower, over a faint case resonance.
  Prng rng(62);
  std::vector<float> loop(SecondsToSamples(1.0), 0.0f);
  std::vector<float> strikes(SecondsToSamples(1.1), 0.0f);
  AddTick(strikes, 0.0, 2600.0, 1.0, rng);
  AddPartial(strikes, 0.0, 610.0, 0.1, 0.03);
  AddTick(strikes, 0.5, 2000.0, 0.9, rng);
  AddPartial(strikes, 0.5, 560.0, 0.1, 0.03);
  AddWrapped(loop, SecondsToSamples(0.003), strikes);  // begin in silence, just before the tick
  return loop;
}

std::vector<float> LevelUp() {
  const double length = 1.7;
  std::vector<float> out(SecondsToSamples(length), 0.0f);
  // Rising arpeggio of a major chord...
  const double arpeggio[] = {72.0, 76.0, 79.0, 84.0};
  for (int i = 0; i < 4; ++i) {
    const std::vector<float> note = Pluck(MidiToHz(arpeggio[i]), 0.8, 1.2, 0.35);
    std::vector<float> shifted(SecondsToSamples(0.085 * i), 0.0f);
    shifted.insert(shifted.end(), note.begin(), note.end());
    shifted.resize(out.size(), 0.0f);
    for (std::size_t n = 0; n < out.size(); ++n) out[n] += 0.5f * shifted[n];
  }
  // ...landing on the held chord with a little vibrato...
  const double chordStart = 0.34, chordEnd = 1.05;
  Biquad soften = Biquad::LowPass(3000.0, 0.7);
  std::vector<double> phases(4, 0.0);
  for (std::size_t n = SecondsToSamples(chordStart); n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate - chordStart;
    const double vibrato = 1.0 + 0.003 * SmoothStep(0.15, 0.4, t) * FastSin(kTwoPi * 5.5 * t);
    const double envelope =
        SmoothStep(0.0, 0.02, t) * (1.0 - 0.3 * SmoothStep(0.0, 0.3, t)) *
        (1.0 - SmoothStep(chordEnd - chordStart, length - chordStart - 0.05, t));
    double s = 0.0;
    for (int i = 0; i < 4; ++i) {
      phases[i] += kTwoPi * MidiToHz(arpeggio[i]) * vibrato / kSampleRate;
      s += SoftSquare(phases[i], 1.5);
    }
    out[n] += static_cast<float>(0.2 * envelope * soften.Process(s));
  }
  // ...and a shimmer of sparkles on top.
  Prng rng(63);
  for (int i = 0; i < 16; ++i) {
    const double at = chordStart + 0.8 * rng.Uniform();
    AddPartial(out, at, 2500.0 + 3500.0 * rng.Uniform(), 0.05 + 0.05 * rng.Uniform(),
               0.05 + 0.07 * rng.Uniform());
  }
  return out;
}

std::vector<float> BikeCustomize() {
  // A wrench ratchets four times, then a two-note chime says the job is done.
  Prng rng(64);
  std::vector<float> out(SecondsToSamples(1.0), 0.0f);
  for (int i = 0; i < 4; ++i) {
    const double at = 0.055 * i;
    AddNoiseBurst(out, at, 6000.0, 1.5, 0.4, 0.0015, rng);
    AddPartial(out, at, 3200.0, 0.35, 0.004);
    AddPartial(out, at, 5400.0, 0.2, 0.002);
    AddPartial(out, at, 1400.0, 0.15, 0.008);
  }
  AddBell(out, 0.24, 784.0, 0.9);
  AddBell(out, 0.34, 1174.7, 0.9);
  return out;
}

std::vector<float> Purchase() {
  // Coins pour into the till, then a rising chord: it is yours now.
  Prng rng(91);
  std::vector<float> out(SecondsToSamples(0.8), 0.0f);
  for (int i = 0; i < 6; ++i) {
    const double at = 0.03 * i + 0.01 * rng.Uniform();
    AddPartial(out, at, 3800.0 + 1200.0 * rng.Uniform(), 0.25, 0.05);
    AddPartial(out, at, 5600.0 + 1500.0 * rng.Uniform(), 0.12, 0.03);
  }
  AddBell(out, 0.20, 659.3, 0.7);
  AddBell(out, 0.28, 830.6, 0.7);
  AddBell(out, 0.36, 987.8, 0.9);
  return out;
}

}  // namespace content::recipes
