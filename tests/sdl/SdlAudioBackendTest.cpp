// Sound through an SDL audio device. Machines without a sound card fall back to SDL's dummy
// driver, which still pulls the mix in real time, so the same checks hold everywhere.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/sdl/SdlAudioBackend.h"

namespace {

// Plays generated tones through the SDL backend and checks which sources it reports as playing.
// The fixture opens a new backend for each test and collects warnings from before the open until
// after the close. The tests start sounds, let the mixer run in real time where a sound has to
// end, then ask IsPlaying or count busy mixer channels. The last test hands the backend to an
// engine instead, so that frames drive it.
engine::AudioClipPtr Tone(float seconds, int rate = 22050, int channels = 1) {
  // Truncates to whole frames before multiplying by channels, so no frame is cut: 0.1 s at 44100
  // Hz stereo is 4410 frames, 8820 floats.
  std::vector<float> s(static_cast<size_t>(seconds * rate) * channels);
  // The phase follows the sample index, not time, so pitch depends on the format: about 175 Hz for
  // mono at 22050.
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.2f * std::sin(static_cast<float>(i) * 0.05f);
  return engine::AudioClip::Create("tone", rate, channels, std::move(s));
}

class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    warnings_.clear();
    // Installed before Open so that a fallback warning is captured too. The callback holds this,
    // so TearDown has to remove it.
    engine::Log::SetCapture([this](engine::Log::Level level, std::string_view line) {
      if (level == engine::Log::Level::Warn) warnings_.emplace_back(line);
    });
    // With a driver chosen in the environment, the dummy driver is no fallback and needs no
    // announcement.
    driverChosen_ = SDL_getenv("SDL_AUDIODRIVER") != nullptr;
    backend_ = platform::SdlAudioBackend::Open();
    if (!backend_) GTEST_SKIP() << "SDL audio cannot start at all here";
  }
  void TearDown() override {
    // Closes the backend first, while the capture and warnings_ still exist for anything it logs.
    backend_.reset();
    engine::Log::SetCapture({});
  }
  // Lets real time pass for the mixer, as frames would.
  void Wait(int ms) {
    // Advances in 10 ms steps, so 600 makes 60 updates and 15 rounds up to two.
    for (int t = 0; t < ms; t += 10) {
      SDL_Delay(10);
      backend_->Update(0.01f);
    }
  }
  std::unique_ptr<platform::SdlAudioBackend> backend_;
  std::vector<std::string> warnings_;
  bool driverChosen_ = false;
};

TEST_F(SdlAudioBackendTest, ShortSoundsEndLoopsGoOnStopEndsThem) {
  if (backend_->usingDummyDriver() && !driverChosen_) {
    // Falling back is announced, not silent.
    bool announced = false;
    for (const auto& w : warnings_) announced |= w.find("dummy") != std::string::npos;
    EXPECT_TRUE(announced);
  }
  engine::AudioSource once, looped;
  once.clip = Tone(0.1f);
  looped.clip = Tone(0.1f, 44100, 2);
  looped.loop = true;
  backend_->Play(once);
  backend_->Play(looped);
  EXPECT_TRUE(backend_->IsPlaying(once));
  EXPECT_TRUE(backend_->IsPlaying(looped));
  // Six times the tone's length: the single play has ended even with mixer buffering, and the loop
  // must have wrapped.
  Wait(600);
  EXPECT_FALSE(backend_->IsPlaying(once));
  EXPECT_TRUE(backend_->IsPlaying(looped));
  backend_->Stop(looped);
  EXPECT_FALSE(backend_->IsPlaying(looped));
  backend_->Play(once);  // again from the start
  EXPECT_TRUE(backend_->IsPlaying(once));
}

TEST_F(SdlAudioBackendTest, OneShotsLayerOverTheSourceAndOutliveStopAndForget) {
  engine::AudioSource src;
  src.clip = Tone(5.0f);
  src.loop = true;
  backend_->Play(src);
  backend_->PlayOneShot(src, Tone(5.0f), 0.5f);
  Wait(100);  // the device takes them up with its next chunk
  EXPECT_EQ(backend_->mixer().sounding(), 2);
  backend_->Stop(src);
  EXPECT_FALSE(backend_->IsPlaying(src));
  Wait(200);                                   // the stop's fade
  EXPECT_EQ(backend_->mixer().sounding(), 1);  // the one-shot plays on
  backend_->Forget(src);
  EXPECT_EQ(backend_->mixer().sounding(), 1);
}

TEST_F(SdlAudioBackendTest, ManySourcesAllPlay) {
  std::vector<engine::AudioSource> sources(48);
  auto clip = Tone(2.0f);
  for (auto& s : sources) {
    s.clip = clip;
    s.loop = true;
    backend_->Play(s);
  }
  for (const auto& s : sources) EXPECT_TRUE(backend_->IsPlaying(s));
}

TEST_F(SdlAudioBackendTest, UnplayableClipsWarnAndStaySilent) {
  const engine::AudioClipPtr bad[] = {
      engine::AudioClip::Create("empty", 44100, 1, {}),
      engine::AudioClip::Create("no channels", 44100, 0, std::vector<float>(100, 0.0f)),
      engine::AudioClip::Create("no rate", 0, 1, std::vector<float>(100, 0.0f)),
  };
  for (const auto& clip : bad) {
    SCOPED_TRACE(clip->name);
    engine::AudioSource s;
    s.clip = clip;
    warnings_.clear();
    backend_->Play(s);
    backend_->PlayOneShot(s, clip, 1.0f);
    EXPECT_FALSE(backend_->IsPlaying(s));
    ASSERT_FALSE(warnings_.empty());
    EXPECT_NE(warnings_[0].find(clip->name), std::string::npos);
  }
  engine::AudioSource none;
  backend_->Play(none);  // no clip at all
  EXPECT_FALSE(backend_->IsPlaying(none));
}

TEST_F(SdlAudioBackendTest, TheEnginesSourcesPlayThroughIt) {
  engine::Engine eng;
  auto& audio = eng.System<engine::AudioSystem>();
  // Leaves backend_ null, so TearDown's reset does nothing here.
  audio.SetBackend(std::move(backend_));
  auto* src = engine::GameObject::Create("music")->AddComponent<engine::AudioSource>();
  src->clip = Tone(3.0f);
  src->loop = true;  // playOnAwake by default
  eng.Frame(1.0f / 30);
  EXPECT_TRUE(src->isPlaying());
  src->gameObject()->SetActive(false);
  eng.Frame(1.0f / 30);
  EXPECT_FALSE(src->isPlaying());
  audio.SetBackend(nullptr);  // closes the mixer while the engine still lives
}

}  // namespace
