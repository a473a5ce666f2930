#include "content/sounds/EngineVoice.h"

#include <algorithm>
#include <cmath>

namespace content::sounds {

using namespace synth;

namespace {
constexpr std::size_t kRing = 512;   // samples of firings laid ahead
constexpr double kAhead = 96.0;      // a pulse and its timing jitter fit well inside this
constexpr double kRateEase = 0.035;  // s: the revs follow the game's ask this closely
constexpr double kLoadEase = 0.03;
}  // namespace

EngineVoice::EngineVoice(const recipes::EngineTone& tone, std::uint64_t seed, float peak)
    : EngineVoice(tone, seed, peak, Uncalibrated{}) {
  calibrated_ = false;
}

// The prepared loops are scaled to their own peak before the grit; a live voice cannot look
// ahead, so it is measured once on a twin of itself running at cruising revs. That is a second
// of synthesis, done where the voice is first heard (the audio thread), not where it is made.
void EngineVoice::Calibrate() {
  EngineVoice probe(tone_, seedUsed_, 1.0f, Uncalibrated{});
  for (int i = 0; i < kSampleRate / 2; ++i) probe.Next(150.0, 1.0);
  gain_ = 1.0 / std::max(probe.rawPeak_, 1e-6);
  calibrated_ = true;
}

EngineVoice::EngineVoice(const recipes::EngineTone& tone, std::uint64_t seed, float peak,
                         Uncalibrated)
    : tone_(tone),
      seedUsed_(seed),
      rng_(seed),
      body_(Biquad::LowPass(tone.bodyHz, tone.bodyQ)),
      pipe_(Biquad::BandPass(tone.pipeHz, tone.pipeQ)),
      bark_(Biquad::BandPass(tone.barkHz, tone.barkQ)),
      puffBand_(Biquad::BandPass(tone.puffHz, tone.puffQ)),
      hissBand_(Biquad::LowPass(3000.0, 0.7)),
      top_(Biquad::LowPass(tone.topHz, 0.7)),
      puffEnvelope_(60.0),
      peak_(peak),
      pulses_(kRing, 0.0) {
  // The same branch scales as the prepared loops, so the resonances weigh the same.
  const double pulseArea = tone.pulseMs * 1e-3 * kSampleRate / 2.0;
  bodyScale_ = 1.0 / ((1.0 - std::exp(-kTwoPi * tone.bodyHz / kSampleRate)) * pulseArea);
  puffScale_ = 1.0 / ((1.0 - std::exp(-kTwoPi * 60.0 / kSampleRate)) * pulseArea);
}

void EngineVoice::AddPulse(double at, double level) {
  const double width = tone_.pulseMs * 1e-3 * kSampleRate;
  const long lo = static_cast<long>(std::ceil(at - width / 2));
  const long hi = static_cast<long>(std::floor(at + width / 2));
  for (long k = std::max(lo, sample_); k <= hi; ++k) {
    if (k - sample_ >= static_cast<long>(kRing)) break;
    pulses_[(at_ + static_cast<std::size_t>(k - sample_)) % kRing] +=
        level * 0.5 * (1.0 + std::cos(kTwoPi * (static_cast<double>(k) - at) / width));
  }
}

float EngineVoice::Next(double targetHz, double targetLoad) {
  hz_ += (targetHz - hz_) * (1.0 - std::exp(-1.0 / (kRateEase * kSampleRate)));
  load_ += (targetLoad - load_) * (1.0 - std::exp(-1.0 / (kLoadEase * kSampleRate)));
  time_ += 1.0 / kSampleRate;
  // A little drift, as a real motor never holds its revs to the hertz.
  const double drift = 1.0 + 0.006 * FastSin(kTwoPi * 0.6 * time_);
  // Firings are laid kAhead samples ahead of the sample being made, so their pulses (and the
  // jitter that moves them) are always whole.
  const double prev = phase_;
  phase_ += 0.5 * hz_ * drift / kSampleRate;
  for (double m = std::floor(prev); m <= phase_; m += 1.0) {
    for (int cylinder = 0; cylinder < 2; ++cylinder) {
      const double event = m + (cylinder == 0 ? 0.0 : tone_.secondFiring);
      if (event <= prev || event > phase_) continue;
      const double interval = kSampleRate / std::max(hz_, 1.0);
      const double at = static_cast<double>(sample_) + kAhead + (event - prev) / (phase_ - prev) +
                        tone_.timingJitter * interval * rng_.Signed();
      double level = (cylinder == 0 ? 1.0 : 0.92) * (1.0 + tone_.levelJitter * rng_.Signed());
      if (rng_.Uniform() < tone_.weakFiringChance) level *= 0.45;
      AddPulse(at, level * load_);
    }
  }
  const double p = pulses_[at_];
  pulses_[at_] = 0.0;
  at_ = (at_ + 1) % kRing;
  ++sample_;

  const double envelope = puffEnvelope_.Process(p) * puffScale_;
  double s = body_.Process(p) * bodyScale_;
  s += tone_.pipeGain * pipe_.Process(p) * bodyScale_;
  s += tone_.barkGain * bark_.Process(p) * bodyScale_;
  s += tone_.puffGain * envelope * puffBand_.Process(rng_.Signed());
  s += tone_.hissGain * load_ * hissBand_.Process(rng_.Signed());
  // The same DC trap as the prepared loops (25 Hz), one pole at a time.
  const double r = 1.0 - kTwoPi * 25.0 / kSampleRate;
  dcOut_ = s - dcIn_ + r * dcOut_;
  dcIn_ = s;
  rawPeak_ = std::max(rawPeak_, std::fabs(dcOut_));
  const double norm = 1.0 / SoftClip(tone_.drive);
  return static_cast<float>(peak_ * top_.Process(SoftClip(tone_.drive * dcOut_ * gain_) * norm));
}

void EngineVoice::Render(float* out, int frames) {
  if (!calibrated_) Calibrate();
  const double hz = std::clamp(static_cast<double>(rate()), 20.0, 400.0);
  const double load = std::clamp(static_cast<double>(this->load()), 0.0, 1.0);
  for (int i = 0; i < frames; ++i) out[i] = Next(hz, load);
}

}  // namespace content::sounds
