/*
 * Makes, filters and finishes buffers of samples at the fixed kSampleRate. The Add functions mix
 * into a buffer the caller has already sized, so layers stack and nothing grows it. Filters and
 * oscillators carry state from one sample to the next, so a signal needs its own instance, stepped
 * once per sample in order. The finishing steps rewrite the buffer in place: FoldLoop uses up the
 * extra tail and makes the seam, so it has to come before RotateToQuietStart, which expects a
 * seamless loop.
 */
#include "content/sounds/SynthDsp.h"

#include <algorithm>

namespace content::synth {

// A state of zero would stay zero for ever; the constant added in the constructor keeps seed 0
// away from it.
std::uint64_t Prng::Next() {
  // xorshift64*: tiny, fast and plenty random for noise.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

// Dropping 11 bits leaves 53, as many as a double holds exactly, and the factor is 2 to the power
// -53, so the result stays below 1.
double Prng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Prng::Signed() { return 2.0 * Uniform() - 1.0; }

namespace {

struct Shape {
  double cosW, alpha;
};

Shape ShapeFor(double hz, double q) {
  // The clamp keeps w between 0 and pi, so for a positive q alpha is positive and the filters
  // built from it are stable.
  const double w = kTwoPi * std::clamp(hz, 1.0, 0.49 * kSampleRate) / kSampleRate;
  return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

// Dividing by a0 makes the leading feedback coefficient 1, which Process takes for granted. The
// gain at 0 Hz comes out as exactly 1.
Biquad Biquad::LowPass(double hz, double q) {
  const Shape s = ShapeFor(hz, q);
  const double a0 = 1.0 + s.alpha;
  Biquad f;
  f.b0_ = (1.0 - s.cosW) / 2.0 / a0;
  f.b1_ = (1.0 - s.cosW) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2.0 * s.cosW / a0;
  f.a2_ = (1.0 - s.alpha) / a0;
  return f;
}

Biquad Biquad::HighPass(double hz, double q) {
  const Shape s = ShapeFor(hz, q);
  const double a0 = 1.0 + s.alpha;
  Biquad f;
  // The three b coefficients sum to zero, so a constant input dies away.
  f.b0_ = (1.0 + s.cosW) / 2.0 / a0;
  f.b1_ = -(1.0 + s.cosW) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2.0 * s.cosW / a0;
  f.a2_ = (1.0 - s.alpha) / a0;
  return f;
}

Biquad Biquad::BandPass(double hz, double q) {
  const Shape s = ShapeFor(hz, q);
  const double a0 = 1.0 + s.alpha;
  Biquad f;
  f.b0_ = s.alpha / a0;
  f.b1_ = 0.0;
  f.b2_ = -s.alpha / a0;
  f.a1_ = -2.0 * s.cosW / a0;
  f.a2_ = (1.0 - s.alpha) / a0;
  return f;
}

Svf::Out Svf::Process(double x, double hz, double q) {
  // Trapezoidal integrators keep the filter stable however fast the cutoff moves.
  const double g = std::tan(kPi * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate);
  // q must be above zero. The band output peaks at q rather than at 1, unlike Biquad::BandPass, so
  // a sharper sweep is also louder.
  const double k = 1.0 / q;
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, x - k * v1 - v2};
}

OnePoleLowPass::OnePoleLowPass(double hz) : a_(1.0 - std::exp(-kTwoPi * hz / kSampleRate)) {}

// Next relies on sin(a + w) = 2 cos(w) sin(a) - sin(a - w), so y2_ starts one step before
// startPhase and the first value returned is sin(startPhase).
SineOsc::SineOsc(double hz, double startPhase) {
  const double w = kTwoPi * hz / kSampleRate;
  k_ = 2.0 * std::cos(w);
  y1_ = std::sin(startPhase);
  y2_ = std::sin(startPhase - w);
}

void AddPartial(std::vector<float>& out, double start, double hz, double amplitude, double tau) {
  const std::size_t first = SecondsToSamples(start);
  // Stop once the partial has decayed below -100 dB; there is nothing left to hear.
  const std::size_t last = std::min(out.size(), first + SecondsToSamples(tau * 11.5));
  SineOsc osc(hz);
  const double step = std::exp(-1.0 / (tau * kSampleRate));
  double gain = amplitude;
  for (std::size_t i = first; i < last; ++i) {
    out[i] += static_cast<float>(gain * osc.Next());
    gain *= step;
  }
}

// Stops after nine time constants, at about 0.0001 of the starting level. It draws one random
// number per sample written, so changing a burst's length or place shifts what later users of the
// same rng get.
void AddNoiseBurst(std::vector<float>& out, double start, double hz, double q, double amplitude,
                   double tau, Prng& rng) {
  const std::size_t first = SecondsToSamples(start);
  const std::size_t last = std::min(out.size(), first + SecondsToSamples(tau * 9.0));
  Biquad band = Biquad::BandPass(hz, q);
  const double step = std::exp(-1.0 / (tau * kSampleRate));
  double gain = amplitude;
  for (std::size_t i = first; i < last; ++i) {
    out[i] += static_cast<float>(gain * band.Process(rng.Signed()));
    gain *= step;
  }
}

// With a loop of 10, start 8 and a sound of 5, the first run fills 8 and 9 and the second 0 to 2.
// A sound longer than the loop goes round again.
void AddWrapped(std::vector<float>& loop, std::size_t start, const std::vector<float>& sound,
                float gain) {
  if (loop.empty()) return;
  std::size_t at = start % loop.size();
  for (std::size_t i = 0; i < sound.size();) {
    const std::size_t run = std::min(sound.size() - i, loop.size() - at);
    for (std::size_t k = 0; k < run; ++k) loop[at + k] += gain * sound[i + k];
    i += run;
    at = 0;
  }
}

void FoldLoop(std::vector<float>& rendered, std::size_t loopLength, std::size_t fadeLength,
              bool equalPower) {
  // The fade cannot outrun the tail really present; with no tail there is no crossfade.
  fadeLength =
      std::min(fadeLength, rendered.size() > loopLength ? rendered.size() - loopLength : 0);
  for (std::size_t i = 0; i < fadeLength; ++i) {
    // The half-sample offset keeps the weights symmetric: a fade of 4 gives 0.125, 0.375, 0.625
    // and 0.875. The head starts out almost wholly as the tail, which is what follows sample
    // loopLength-1.
    const double g = (static_cast<double>(i) + 0.5) / static_cast<double>(fadeLength);
    const double in = equalPower ? std::sin(0.5 * kPi * g) : g;
    const double out = equalPower ? std::cos(0.5 * kPi * g) : 1.0 - g;
    rendered[i] = static_cast<float>(rendered[i] * in + rendered[loopLength + i] * out);
  }
  rendered.resize(loopLength);
}

void RotateToQuietStart(std::vector<float>& loop, std::size_t searchLength) {
  const std::size_t n = loop.size();
  if (n < 2) return;
  std::size_t best = 0;
  // Both sides of the cut count, because the sample before it becomes the loop's last one.
  float bestLevel = std::fabs(loop[n - 1]) + std::fabs(loop[0]);
  for (std::size_t i = 1; i < std::min(searchLength, n); ++i) {
    const float level = std::fabs(loop[i - 1]) + std::fabs(loop[i]);
    if (level < bestLevel) {
      bestLevel = level;
      best = i;
    }
  }
  std::rotate(loop.begin(), loop.begin() + static_cast<long>(best), loop.end());
}

void RemoveMean(std::vector<float>& samples) {
  if (samples.empty()) return;
  double sum = 0.0;
  for (float s : samples) sum += s;
  const auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
  for (float& s : samples) s -= mean;
}

void HighPassDc(std::vector<float>& samples, double hz) {
  const double r = std::exp(-kTwoPi * hz / kSampleRate);
  double x1 = 0.0, y1 = 0.0;
  for (float& s : samples) {
    const double y = s - x1 + r * y1;
    x1 = s;
    y1 = y;
    s = static_cast<float>(y);
  }
}

// Raised-cosine ramps that bring the outermost samples to zero. A zero-length fade skips its loop,
// and in a short clip the two fades may overlap and multiply.
void FadeEdges(std::vector<float>& samples, double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t n = samples.size();
  const std::size_t in = std::min(n, SecondsToSamples(fadeInSeconds));
  const std::size_t out = std::min(n, SecondsToSamples(fadeOutSeconds));
  for (std::size_t i = 0; i < in; ++i) {
    samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / in));
  }
  for (std::size_t i = 0; i < out; ++i) {
    samples[n - 1 - i] *=
        static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / out));
  }
}

void NormalizePeak(std::vector<float>& samples, float peak) {
  float maxAbs = 0.0f;
  for (float s : samples) maxAbs = std::max(maxAbs, std::fabs(s));
  // Silence has no peak to scale, and dividing by it would fill the clip with NaN.
  if (maxAbs <= 0.0f) return;
  const float gain = peak / maxAbs;
  for (float& s : samples) s *= gain;
}

}  // namespace content::synth
