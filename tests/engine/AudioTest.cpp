// Audio sources over the silent backend and over a recording one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

AudioClipPtr Tone(const std::string& name, float seconds) {
  return AudioClip::Create(name, 1000, 2,
                           std::vector<float>(static_cast<size_t>(seconds * 1000) * 2, 0.0f));
}

// Records what the engine asks of a backend, on top of the silent one's timing.
class RecordingBackend : public SilentAudioBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>* log) : log_(log) {}
  void Play(AudioSource& s) override {
    log_->push_back("play " + s.clip->name);
    SilentAudioBackend::Play(s);
  }
  void PlayOneShot(AudioSource& s, const AudioClipPtr& c, float v) override {
    log_->push_back("shot " + c->name + " " + std::to_string(v).substr(0, 4));
    SilentAudioBackend::PlayOneShot(s, c, v);
  }
  void SetVolume(AudioSource&, float v) override {
    log_->push_back("volume " + std::to_string(v).substr(0, 4));
  }
  void Stop(AudioSource& s) override {
    log_->push_back("stop");
    SilentAudioBackend::Stop(s);
  }

 private:
  std::vector<std::string>* log_;
};

class AudioTest : public ::testing::Test {
 protected:
  void TearDown() override {
    AudioListener::volume = 1.0f;
    Log::SetCapture(nullptr);
  }
  AudioSource* MakeSource(const std::string& name, AudioClipPtr clip) {
    GameObject* go = GameObject::Create(name);
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = std::move(clip);
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.1f);
  }
  std::vector<std::string> calls;  // outlives the engine, whose backend writes here to the end
  Engine engine;
};

TEST_F(AudioTest, SilentBackendEndsAClipAfterItsLength) {
  AudioSource* once = MakeSource("Once", Tone("horn", 0.35f));
  AudioSource* looped = MakeSource("Loop", Tone("engine", 0.2f));
  looped->loop = true;
  AudioSource* fast = MakeSource("Fast", Tone("tick", 0.35f));
  fast->pitch = 2.0f;
  EXPECT_FLOAT_EQ(once->clip->length(), 0.35f);
  once->Play();
  looped->Play();
  fast->Play();
  EXPECT_TRUE(once->isPlaying());
  Frames(2);
  EXPECT_FALSE(fast->isPlaying());
  EXPECT_TRUE(once->isPlaying());
  Frames(2);  // 0.4 s of real time have been heard
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  looped->Stop();
  EXPECT_FALSE(looped->isPlaying());

  // Playing again restarts from the top.
  once->Play();
  Frames(3);
  EXPECT_TRUE(once->isPlaying());
}

// A deferred clip keeps time on the silent backend without ever being made, is made once when
// its samples are asked for, and keeps its declared length even when its renderer disagrees.
TEST_F(AudioTest, DeferredClipKeepsTimeUnmadeAndIsMadeOnceToItsDeclaredLength) {
  int renders = 0;
  auto clip = AudioClip::CreateDeferred("later", 1000, 1, 350, [&] {
    ++renders;
    return std::vector<float>(300, 0.5f);  // 50 short of what was declared
  });
  AudioSource* once = MakeSource("Once", clip);
  once->Play();
  Frames(3);
  EXPECT_TRUE(once->isPlaying());
  Frames(1);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(renders, 0);
  EXPECT_FALSE(clip->Rendered());

  std::vector<std::string> errors;
  Log::SetCapture([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  ASSERT_EQ(clip->Samples().size(), 350u);
  EXPECT_EQ(clip->Samples()[299], 0.5f);
  EXPECT_EQ(clip->Samples()[349], 0.0f) << "padded with silence";
  Log::SetCapture({});
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_FLOAT_EQ(clip->length(), 0.35f);
}

TEST_F(AudioTest, SourcesNeedAnActiveObjectAndAClip) {
  std::vector<std::string> lines;
  Log::SetCapture([&](Log::Level, std::string_view l) { lines.emplace_back(l); });
  AudioSource* s = MakeSource("Horn", Tone("horn", 1.0f));
  AudioSource* empty = MakeSource("Empty", nullptr);
  empty->Play();
  EXPECT_FALSE(empty->isPlaying());

  s->Play();
  Frames(1);
  s->gameObject()->SetActive(false);  // switching the object off silences it
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  Log::SetCapture(nullptr);

  auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("Empty has no clip"));
  EXPECT_TRUE(has("not active"));

  // A source that plays on awake starts once its object is in the world.
  GameObject* music = GameObject::Create("Music");
  auto* m = music->AddComponent<AudioSource>();
  m->clip = Tone("theme", 5.0f);
  EXPECT_FALSE(m->isPlaying());
  Frames(1);
  EXPECT_TRUE(m->isPlaying());
  GameObject::Destroy(music);
  Frames(1);
}

TEST_F(AudioTest, BackendHearsPlaysOneShotsAndVolumeChanges) {
  std::vector<std::string> cues;
  Log::SetCapture([&](Log::Level level, std::string_view l) {
    if (level == Log::Level::Debug && l.starts_with("audio: play")) cues.emplace_back(l);
  });
  engine.System<AudioSystem>().SetBackend(std::make_unique<RecordingBackend>(&calls));
  GameObject* parent = GameObject::Create("SoundManager");
  AudioSource* s = MakeSource("Engine", Tone("idle", 2.0f));
  s->transform()->SetParent(parent->transform());
  s->loop = true;

  s->Play();
  s->PlayOneShot(Tone("pass", 0.1f), 0.5f);
  Frames(1);
  s->volume = 0.5f;
  Frames(1);
  AudioListener::volume = 0.5f;
  Frames(1);
  s->mute = true;
  Frames(1);
  Frames(1);  // nothing changed: nothing sent
  EXPECT_EQ(calls, (std::vector<std::string>{"play idle", "shot pass 0.50", "volume 0.50",
                                             "volume 0.25", "volume 0.00"}));
  EXPECT_EQ(cues, (std::vector<std::string>{"audio: play idle on SoundManager/Engine",
                                            "audio: play pass on SoundManager/Engine"}));
}

// The window opens its sound device once the first scene is shown: what already plays carries to
// it (from the clip's start, at its volume); what has ended, or was only a one-shot, does not.
TEST_F(AudioTest, ARealBackendArrivingLatePlaysWhatIsPlaying) {
  AudioSource* music = MakeSource("Music", Tone("theme", 5.0f));
  music->loop = true;
  music->volume = 0.5f;
  AudioSource* blip = MakeSource("Blip", Tone("blip", 0.05f));
  AudioSource* quiet = MakeSource("Quiet", Tone("unused", 1.0f));
  music->Play();
  blip->Play();
  quiet->PlayOneShot(Tone("shot", 1.0f), 1.0f);
  Frames(1);  // the blip is over
  engine.System<AudioSystem>().SetBackend(std::make_unique<RecordingBackend>(&calls));
  EXPECT_EQ(calls, std::vector<std::string>{"play theme"});
  EXPECT_TRUE(music->isPlaying());
  Frames(1);  // its volume was sent with it: nothing new to say
  EXPECT_EQ(calls, std::vector<std::string>{"play theme"});
  calls.clear();
  engine.System<AudioSystem>().SetBackend(nullptr);  // back to silence carries nothing over
  EXPECT_FALSE(music->isPlaying());
}

}  // namespace
