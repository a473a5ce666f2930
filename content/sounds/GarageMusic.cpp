// The garage's music: 8 bars at 120 bpm (16 s). Drums, a bass line, an electric-piano riff over a
// soft pad, and in the second half a plucked lead with an echo. Every note is rendered on its own
// and added into the loop with wrap-around, so anything ringing past the end sounds at the start
// and the loop has no seam at all.
#include <cstdint>

#include "content/sounds/SoundRecipes.h"
#include "content/sounds/SynthDsp.h"

namespace content::recipes {

using namespace synth;

namespace {

constexpr int kBars = 8;
constexpr int kStepsPerBar = 16;
constexpr double kStepSeconds = 60.0 / 120.0 / 4.0;  // a sixteenth note at 120 bpm

std::size_t StepSample(int bar, double step) {
  return SecondsToSamples((bar * kStepsPerBar + step) * kStepSeconds);
}

struct Chord {
  int root;      // bass note
  int notes[3];  // voicing around middle C
};

// C, Am, F, G, then C, Am, Dm, G back round to the top.
const Chord kChords[kBars] = {
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {50, {57, 62, 65}}, {43, {55, 59, 62}},
};

struct Note {
  int bar;
  double step;
  int midi;
  double steps;  // length
};

// The lead of the second half, in the chords' key.
const Note kLead[] = {
    {4, 0, 76, 3}, {4, 4, 79, 2},  {4, 6, 81, 2},  {4, 8, 79, 3},  {4, 12, 76, 4}, {5, 0, 84, 3},
    {5, 4, 81, 2}, {5, 6, 79, 2},  {5, 8, 76, 4},  {5, 12, 79, 4}, {6, 0, 77, 3},  {6, 4, 81, 2},
    {6, 6, 84, 2}, {6, 8, 81, 3},  {6, 12, 77, 2}, {6, 14, 76, 2}, {7, 0, 74, 4},  {7, 6, 79, 2},
    {7, 8, 83, 4}, {7, 12, 81, 2}, {7, 14, 79, 2},
};

std::vector<float> Kick() {
  std::vector<float> out(SecondsToSamples(0.35));
  double phase = 0.0;
  DecayEnvelope sweep(0.03), level(0.18);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    phase += kTwoPi * (48.0 + 100.0 * sweep.Next()) / kSampleRate;
    out[n] = static_cast<float>(FastSin(phase) * level.Next() * SmoothStep(0.0, 0.001, t));
  }
  return out;
}

std::vector<float> Snare(Prng& rng) {
  std::vector<float> out(SecondsToSamples(0.25), 0.0f);
  AddNoiseBurst(out, 0.0, 1800.0, 0.8, 1.6, 0.11, rng);
  AddNoiseBurst(out, 0.0, 6000.0, 1.0, 0.6, 0.05, rng);
  AddPartial(out, 0.0, 190.0, 0.5, 0.06);
  return out;
}

std::vector<float> HiHat(double tau, Prng& rng) {
  std::vector<float> out(SecondsToSamples(tau * 6.0));
  Biquad high = Biquad::HighPass(7000.0, 0.7);
  DecayEnvelope level(tau);
  for (float& s : out) s = static_cast<float>(high.Process(rng.Signed()) * level.Next());
  return out;
}

// Gate with a soft attack and release, held for `hold` seconds.
double Gate(double t, double attack, double hold, double release) {
  return SmoothStep(0.0, attack, t) * (1.0 - SmoothStep(hold, hold + release, t));
}

std::vector<float> Bass(int midi, double seconds) {
  std::vector<float> out(SecondsToSamples(seconds + 0.03));
  const double hz = MidiToHz(midi);
  DecayEnvelope pluck(0.1);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double phase = kTwoPi * hz * t;
    const double body = FastSin(phase) + 0.35 * FastSin(2.0 * phase) + 0.15 * FastSin(3.0 * phase);
    const double envelope = Gate(t, 0.005, seconds, 0.03) * (0.7 + 0.3 * pluck.Next());
    out[n] = static_cast<float>(body * envelope);
  }
  return out;
}

// Electric piano: phase modulation at the note's own frequency, bright on the strike and mellow
// after.
std::vector<float> Piano(int midi, double seconds) {
  std::vector<float> out(SecondsToSamples(seconds + 0.06));
  const double hz = MidiToHz(midi);
  DecayEnvelope brightness(0.12), level(0.6);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double phase = kTwoPi * hz * t;
    const double index = 0.3 + 1.0 * brightness.Next();
    out[n] = static_cast<float>(FastSin(phase + index * FastSin(phase)) * level.Next() *
                                Gate(t, 0.003, seconds, 0.06));
  }
  return out;
}

std::vector<float> Pad(int midi, double seconds) {
  std::vector<float> out(SecondsToSamples(seconds + 0.5));
  const double hz = MidiToHz(midi);
  SineOsc a(hz * 0.9975), b(hz * 1.0025, 1.3);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    out[n] = static_cast<float>((a.Next() + b.Next()) * Gate(t, 0.4, seconds, 0.5));
  }
  return out;
}

std::vector<float> Lead(int midi, double seconds) {
  std::vector<float> out(SecondsToSamples(seconds + 0.25));
  const double hz = MidiToHz(midi);
  DecayEnvelope brightness(0.05), level(0.4);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const double phase = kTwoPi * hz * t;
    const double index = 0.8 * brightness.Next();
    const double tone = FastSin(phase + index * FastSin(2.0 * phase)) + 0.2 * FastSin(2.0 * phase);
    out[n] = static_cast<float>(tone * level.Next() * Gate(t, 0.004, seconds, 0.2));
  }
  return out;
}

void Mix(std::vector<float>& loop, std::size_t at, const std::vector<float>& sound, double level) {
  AddWrapped(loop, at, sound, static_cast<float>(level));
}

void AddDrums(std::vector<float>& loop, Prng& rng) {
  const std::vector<float> kick = Kick();
  for (int bar = 0; bar < kBars; ++bar) {
    for (int step : {0, 8, 10}) Mix(loop, StepSample(bar, step), kick, 0.9);
    for (int step : {4, 12}) Mix(loop, StepSample(bar, step), Snare(rng), 0.45);
    if (bar == kBars - 1) {
      // A little fill leading back to the top.
      Mix(loop, StepSample(bar, 14), Snare(rng), 0.25);
      Mix(loop, StepSample(bar, 15), Snare(rng), 0.32);
    }
    for (int step = 0; step < kStepsPerBar; step += 2) {
      const bool open = step == 14 && bar % 2 == 1;
      Mix(loop, StepSample(bar, step), HiHat(open ? 0.12 : 0.022, rng),
          step % 4 == 0 ? 0.09 : 0.13);
    }
  }
}

void AddHarmony(std::vector<float>& loop) {
  const double barSeconds = kStepsPerBar * kStepSeconds;
  // Bass line: (step, semitones above the root, length in steps).
  const double bassLine[][3] = {{0, 0, 3}, {3, 0, 2},  {6, 12, 2},
                                {8, 0, 3}, {11, 7, 2}, {14, 12, 2}};
  // Piano riff: (step, length in steps).
  const double riff[][2] = {{0, 3}, {6, 2}, {10, 3}, {14, 2}};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar];
    for (const auto& [step, interval, steps] : bassLine) {
      Mix(loop, StepSample(bar, step),
          Bass(chord.root + static_cast<int>(interval), steps * kStepSeconds), 0.42);
    }
    for (const auto& [step, steps] : riff) {
      for (int note : chord.notes)
        Mix(loop, StepSample(bar, step), Piano(note, steps * kStepSeconds), 0.14);
    }
    for (int note : chord.notes) Mix(loop, StepSample(bar, 0), Pad(note + 12, barSeconds), 0.035);
  }
}

void AddLead(std::vector<float>& loop) {
  // A dotted-eighth echo, the lead's only effect.
  const double echoes[][2] = {{0.0, 1.0}, {3.0, 0.35}, {6.0, 0.12}};
  for (const Note& note : kLead) {
    const std::vector<float> sound = Lead(note.midi, note.steps * kStepSeconds);
    for (const auto& [delaySteps, level] : echoes) {
      Mix(loop, StepSample(note.bar, note.step + delaySteps), sound, 0.2 * level);
    }
  }
}

}  // namespace

std::vector<float> GarageMusic() {
  std::vector<float> loop(StepSample(kBars, 0), 0.0f);
  Prng rng(71);
  AddDrums(loop, rng);
  AddHarmony(loop);
  AddLead(loop);
  // Gentle saturation glues the mix; it works sample by sample, so the seamless loop stays so.
  NormalizePeak(loop, 1.0f);
  const double norm = 1.0 / SoftClip(1.4);
  for (float& s : loop) s = static_cast<float>(SoftClip(1.4 * s) * norm);
  return loop;
}

}  // namespace content::recipes
