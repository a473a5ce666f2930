#pragma once
// Small signal-processing kit shared by the sound recipes: a seeded noise source, filters,
// envelopes and the finishing steps (loop seam, DC removal, level). Internal to content/sounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace content::synth {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline std::size_t SecondsToSamples(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Each recipe owns one of these with its own seed, so clips never depend on each other or on the
// game's random source.
class Prng {
 public:
  explicit Prng(std::uint64_t seed)
      : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  std::uint64_t Next();
  double Uniform();  // [0, 1)
  double Signed();   // [-1, 1)

 private:
  std::uint64_t state_;
};

// Fixed-coefficient second-order section (direct form II transposed).
class Biquad {
 public:
  static Biquad LowPass(double hz, double q);
  static Biquad HighPass(double hz, double q);
  static Biquad BandPass(double hz, double q);  // 0 dB at the centre

  double Process(double x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double z1_ = 0.0, z2_ = 0.0;
};

// State-variable filter whose cutoff may change every sample without blowing up; used for sweeps.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  Out Process(double x, double hz, double q);

 private:
  double ic1_ = 0.0, ic2_ = 0.0;
};

class OnePoleLowPass {
 public:
  explicit OnePoleLowPass(double hz);
  double Process(double x) { return y_ += a_ * (x - y_); }

 private:
  double a_;
  double y_ = 0.0;
};

// Sine oscillator by recurrence: cheaper than std::sin per sample, exact enough for a few seconds.
class SineOsc {
 public:
  SineOsc(double hz, double startPhase = 0.0);
  double Next() {
    const double y = y1_;
    const double next = k_ * y1_ - y2_;
    y2_ = y1_;
    y1_ = next;
    return y;
  }

 private:
  double k_, y1_, y2_;
};

// sin for any phase in radians, a fraction of the cost of std::sin; error below 4e-6 (-108 dB),
// far under what 16-bit output can show. The recipes call it tens of millions of times.
inline double FastSin(double x) {
  const double turns = x * (1.0 / kTwoPi);
  x -= kTwoPi * static_cast<double>(static_cast<long long>(turns + (turns >= 0.0 ? 0.5 : -0.5)));
  if (x > 0.5 * kPi) {
    x = kPi - x;
  } else if (x < -0.5 * kPi) {
    x = -kPi - x;
  }
  const double x2 = x * x;
  return x * (1.0 + x2 * (-1.0 / 6.0 +
                          x2 * (1.0 / 120.0 + x2 * (-1.0 / 5040.0 + x2 * (1.0 / 362880.0)))));
}

// Cheap tanh-shaped saturation (a Pade form, exactly +-1 beyond +-3).
inline double SoftClip(double x) {
  if (x >= 3.0) return 1.0;
  if (x <= -3.0) return -1.0;
  const double x2 = x * x;
  return x * (27.0 + x2) / (27.0 + 9.0 * x2);
}

// exp(-t / tau) for t >= 0; 0 before the start.
inline double Decay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }

// The same decay as a running gain, one sample per Next(): no exp per sample in note loops.
class DecayEnvelope {
 public:
  explicit DecayEnvelope(double tau) : step_(std::exp(-1.0 / (tau * kSampleRate))) {}
  double Next() {
    const double g = gain_;
    gain_ *= step_;
    return g;
  }

 private:
  double step_;
  double gain_ = 1.0;
};

// 0 -> 1 over [edge0, edge1] with zero slope at both ends.
inline double SmoothStep(double edge0, double edge1, double x) {
  double t = (x - edge0) / (edge1 - edge0);
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return t * t * (3.0 - 2.0 * t);
}

// Band-limited-enough square: odd harmonics that fall off fast, no aliasing at horn pitches.
inline double SoftSquare(double phase, double hardness) {
  return SoftClip(hardness * FastSin(phase)) / SoftClip(hardness);
}

// Adds a decaying sine partial starting at `start` seconds.
void AddPartial(std::vector<float>& out, double start, double hz, double amplitude, double tau);

// Adds a short burst of band-passed noise that decays with `tau`, starting at `start` seconds.
void AddNoiseBurst(std::vector<float>& out, double start, double hz, double q, double amplitude,
                   double tau, Prng& rng);

// Adds `sound` into a loop starting at sample `start`; whatever runs past the end continues from
// the loop's head, so a note ringing over the seam joins up.
void AddWrapped(std::vector<float>& loop, std::size_t start, const std::vector<float>& sound,
                float gain = 1.0f);

// `rendered` holds loopLength + fadeLength samples of continuous sound. Folds the tail onto the
// head with a crossfade and trims to loopLength, so that sample loopLength-1 runs on into sample 0.
// Equal power suits uncorrelated material (noise); equal gain suits material that is in phase
// across the seam (an engine whose loop holds a whole number of cycles).
void FoldLoop(std::vector<float>& rendered, std::size_t loopLength, std::size_t fadeLength,
              bool equalPower);

// Rotates a seamless loop so it begins where it is quietest within its first `searchLength`
// samples: starting the sound then does not click. A rotation keeps the loop exactly as seamless as
// it was.
void RotateToQuietStart(std::vector<float>& loop, std::size_t searchLength);

void RemoveMean(std::vector<float>& samples);
void HighPassDc(std::vector<float>& samples, double hz);
void FadeEdges(std::vector<float>& samples, double fadeInSeconds, double fadeOutSeconds);
void NormalizePeak(std::vector<float>& samples, float peak);

}  // namespace content::synth
