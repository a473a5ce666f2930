// The game's mixer rendered offline: what comes out for a given set of voices, sample by sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

constexpr int kRate = 1000;  // small numbers keep the arithmetic readable

AudioClipPtr Dc(float level, float seconds, const char* name = "dc") {
  return AudioClip::Create(name, kRate, 1,
                           std::vector<float>(static_cast<size_t>(seconds * kRate), level));
}

// A stream that plays its rate control as a level, so a test can see which voice is heard.
class LevelStream : public AudioStream {
 public:
  void Render(float* out, int frames) override {
    for (int i = 0; i < frames; ++i) out[i] = rate();
  }
};

struct Out {
  std::vector<float> l, r;
  float Peak() const {
    float p = 0.0f;
    for (size_t i = 0; i < l.size(); ++i) p = std::max({p, std::fabs(l[i]), std::fabs(r[i])});
    return p;
  }
  float At(size_t i) const { return l[i]; }
};

Out Render(Mixer& m, int frames) {
  std::vector<float> s(static_cast<size_t>(frames) * 2);
  m.Render(s.data(), frames);
  Out o;
  for (int i = 0; i < frames; ++i) {
    o.l.push_back(s[2 * static_cast<size_t>(i)]);
    o.r.push_back(s[2 * static_cast<size_t>(i) + 1]);
  }
  return o;
}

MixVoiceRequest On(AudioClipPtr clip, AudioBus bus = AudioBus::Effects) {
  MixVoiceRequest r;
  r.clip = std::move(clip);
  r.bus = bus;
  return r;
}

TEST(MixerTest, ThePileUpIsLimitedUnderFullScaleAndAQuietSoundPassesUntouched) {
  Mixer m(kRate);
  for (int i = 0; i < 12; ++i) m.Play(On(Dc(0.9f, 2.0f)));
  const Out loud = Render(m, 1500);
  EXPECT_LE(loud.Peak(), Mixer::kCeiling);
  EXPECT_GT(loud.At(1400), 0.8f * Mixer::kCeiling) << "held down, not silenced";

  Mixer quiet(kRate);
  quiet.Play(On(Dc(0.3f, 2.0f)));
  EXPECT_NEAR(Render(quiet, 500).At(400), 0.3f, 1e-4f);
}

TEST(MixerTest, PanningPutsASoundOnOneSideAndTheMiddleKeepsItsLevel) {
  struct Case {
    float pan, left, right;
  };
  for (const Case& c : {Case{0.0f, 0.5f, 0.5f}, Case{1.0f, 0.0f, 0.5f}, Case{-1.0f, 0.5f, 0.0f},
                        Case{0.75f, 0.5f * std::cos(0.75f * 1.5707963f), 0.5f}}) {
    SCOPED_TRACE(c.pan);
    Mixer m(kRate);
    MixVoiceRequest r = On(Dc(0.5f, 1.0f));
    r.pan = c.pan;
    m.Play(r);
    const Out o = Render(m, 300);
    EXPECT_NEAR(o.l[200], c.left, 1e-3f);
    EXPECT_NEAR(o.r[200], c.right, 1e-3f);
  }
}

TEST(MixerTest, AStopFadesOverTheSourcesFadeInsteadOfCutting) {
  Mixer m(kRate);
  MixVoiceRequest r = On(Dc(0.5f, 5.0f));
  r.fadeOutSeconds = 0.1f;  // 100 frames
  const Mixer::VoiceId id = m.Play(r);
  Render(m, 100);
  m.Stop(id);
  EXPECT_FALSE(m.IsPlaying(id)) << "stopped at once for the game";
  const Out o = Render(m, 200);
  EXPECT_NEAR(o.At(50), 0.25f, 0.02f) << "half way down the fade";
  EXPECT_EQ(o.At(150), 0.0f);
  EXPECT_EQ(m.sounding(), 0);
}

TEST(MixerTest, ALoopWithNotesRingsToItsNextNoteBeforeFading) {
  auto clip = Dc(0.5f, 1.0f);
  clip->noteStarts = {300, 600};
  Mixer m(kRate);
  MixVoiceRequest r = On(clip);
  r.loop = true;
  const Mixer::VoiceId id = m.Play(r);
  Render(m, 100);
  m.Stop(id);
  const Out o = Render(m, 400);
  EXPECT_NEAR(o.At(150), 0.5f, 1e-3f) << "the note sounding at 100 rings on";
  EXPECT_EQ(o.At(230), 0.0f) << "and ends just as the next one would have begun";
}

TEST(MixerTest, TheRideBedDucksUnderAnEffectThatAsksAndComesBackAfter) {
  Mixer m(kRate);
  m.Play(On(Dc(0.4f, 10.0f), AudioBus::Engine));
  m.Play(On(Dc(0.2f, 10.0f), AudioBus::Music));  // not part of the ride's bed
  MixVoiceRequest crash = On(Dc(0.1f, 1.0f));
  crash.duckRideDb = -12.0f;
  Render(m, 500);
  m.Play(crash);
  const Out during = Render(m, 600);
  // 0.4 down 12 dB is 0.1; the music and the crash add 0.3.
  EXPECT_NEAR(during.At(500), 0.1f + 0.3f, 0.01f);
  const Out after = Render(m, 3000);
  EXPECT_NEAR(after.At(2900), 0.6f, 0.01f);
}

TEST(MixerTest, AHeldVoiceIsSilentWhileALiveVoiceRunsOnItsBusAndReturnsAfter) {
  auto stream = std::make_shared<LevelStream>();
  stream->SetControls(0.3f, 1.0f);
  Mixer m(kRate);
  MixVoiceRequest idle = On(Dc(0.2f, 20.0f), AudioBus::Engine);
  idle.holdUnderLive = true;
  idle.loop = true;
  m.Play(idle);
  MixVoiceRequest motor = On(AudioClip::CreateLive("motor", kRate, 2000, stream), AudioBus::Engine);
  motor.fadeOutSeconds = 0.05f;
  const Mixer::VoiceId running = m.Play(motor);
  EXPECT_NEAR(Render(m, 1000).At(900), 0.3f, 0.01f) << "the idle is not heard under the motor";
  m.Stop(running);
  EXPECT_NEAR(Render(m, 3000).At(2900), 0.2f, 0.01f) << "and fades back in after";
}

TEST(MixerTest, ALiveVoiceTakingOverItsStreamIsOneSoundNeverTwo) {
  auto stream = std::make_shared<LevelStream>();
  stream->SetControls(0.4f, 1.0f);
  auto segment = AudioClip::CreateLive("segment", kRate, 1000, stream);
  Mixer m(kRate);
  m.Play(On(segment, AudioBus::Engine));
  Render(m, 900);
  m.Play(On(segment, AudioBus::Engine));  // the next segment, while the last still sounds
  const Out o = Render(m, 300);
  for (size_t i = 0; i < o.l.size(); ++i) ASSERT_NEAR(o.l[i], 0.4f, 1e-3f) << "frame " << i;
}

TEST(MixerTest, BusGainsAreSetByNameOrEnumAndMultiplyTheMix) {
  AudioBusGains g;
  EXPECT_TRUE(g.Set("music", 0.5f));
  EXPECT_TRUE(g.Set("master", 0.5f));
  EXPECT_FALSE(g.Set("drums", 0.5f));
  EXPECT_TRUE(g.Set("effects", 7.0f));  // clamped, never louder than the mix
  EXPECT_EQ(g[AudioBus::Effects], 1.0f);
  EXPECT_EQ(g.Get("music"), 0.5f);
  Mixer m(kRate);
  m.SetUserGains(g);
  m.Play(On(Dc(0.4f, 1.0f), AudioBus::Music));
  EXPECT_NEAR(Render(m, 300).At(200), 0.1f, 1e-3f);
}

// Through the engine's sources: a source that overlaps keeps its earlier plays sounding, the
// oldest giving way past its count.
TEST(MixerTest, AnOverlappingSourceKeepsItsEarlierPlaysUpToItsCount) {
  Engine eng;
  auto backend = std::make_unique<MixerBackend>(kRate, true);
  MixerBackend* mix = backend.get();
  eng.System<AudioSystem>().SetBackend(std::move(backend));
  auto* pass = GameObject::Create("pass")->AddComponent<AudioSource>();
  pass->playOnAwake = false;
  pass->clip = Dc(0.1f, 2.0f);
  pass->voices = 3;
  for (int i = 0; i < 5; ++i) {
    pass->Play();
    std::vector<float> s(2 * 10);
    mix->mixer().Render(s.data(), 10);
  }
  std::vector<float> s(2 * 100);
  mix->mixer().Render(s.data(), 100);  // the ones given way have faded
  EXPECT_EQ(mix->mixer().sounding(), 3);
  EXPECT_TRUE(pass->isPlaying());
  eng.System<AudioSystem>().SetBackend(nullptr);
}

}  // namespace
