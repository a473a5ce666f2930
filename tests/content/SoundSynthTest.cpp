#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "content/sounds/ClipCache.h"
#include "content/sounds/ClipLibrary.h"
#include "content/sounds/SoundSynth.h"
#include "content/sounds/SynthDsp.h"
#include "engine/core/Log.h"
#include "platform/system/UserFolders.h"

namespace {

using content::SynthClip;

// Rendering all clips takes a moment; do it once for the whole suite.
class SoundSynthTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    clips_ = new std::map<std::string, SynthClip>();
    for (const std::string& name : content::SynthClipNames())
      (*clips_)[name] = content::SynthesizeClip(name);
  }
  static void TearDownTestSuite() {
    delete clips_;
    clips_ = nullptr;
  }
  static const SynthClip& Clip(const std::string& name) { return clips_->at(name); }
  static std::map<std::string, SynthClip>* clips_;
};

std::map<std::string, SynthClip>* SoundSynthTest::clips_ = nullptr;

float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

// Strongest frequency between lo and hi Hz (1 Hz steps) in a Hann-windowed stretch of the clip.
double DominantHz(const std::vector<float>& s, std::size_t from, std::size_t count, double lo,
                  double hi) {
  const double pi = 3.14159265358979323846;
  std::vector<double> windowed(count);
  for (std::size_t i = 0; i < count; ++i) {
    windowed[i] =
        s[from + i] *
        (0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(i) / static_cast<double>(count)));
  }
  double bestHz = 0.0, bestPower = -1.0;
  for (double hz = lo; hz <= hi; hz += 1.0) {
    const double k = 2.0 * std::cos(2.0 * pi * hz / 44100.0);
    double s1 = 0.0, s2 = 0.0;
    for (double x : windowed) {
      const double s0 = x + k * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    if (power > bestPower) {
      bestPower = power;
      bestHz = hz;
    }
  }
  return bestHz;
}

TEST_F(SoundSynthTest, EverySoundSourceHasAClipThatLoopsWhenTheSourceDoes) {
  // The music, the idle motor, the boost, the wind, the traffic, the coin tally and the clock sit
  // on looping sources, and the sustained motor must join itself when it is fired back to back; the
  // rest are one-shots.
  const std::map<std::string, bool> expected = {
      {"Click", false},         {"GarageMusic", true},
      {"LevelUp", false},       {"PassWhoosh", false},
      {"Crash", false},         {"CoinTally", true},
      {"HornCar", false},       {"HornBigTruck", false},
      {"HornMiniTruck", false}, {"BikeAccelerateStart", false},
      {"BikeAccelerate", true}, {"BikeIdle", true},
      {"BoostTake", false},     {"Boost", true},
      {"ClockTick", true},      {"BikeCustomize", false},
      {"Wind", true},           {"TrafficCar", true},
      {"TrafficTruck", true},   {"Purchase", false},
  };
  const std::vector<std::string> names = content::SynthClipNames();
  ASSERT_EQ(names.size(), expected.size());
  for (const auto& [name, loopable] : expected) {
    SCOPED_TRACE(name);
    ASSERT_EQ(std::count(names.begin(), names.end(), name), 1);
    EXPECT_EQ(Clip(name).loopable, loopable);
  }
}

// Phone and laptop speakers give almost nothing under 150 Hz: a crash that is mostly thump is
// lost on them, so most of its first moment is in the mid-range.
TEST_F(SoundSynthTest, TheCrashHitsInTheMidRangeWhereSmallSpeakersPlay) {
  const SynthClip& crash = Clip("Crash");
  content::synth::Biquad low = content::synth::Biquad::LowPass(150.0, 0.707);
  double lowEnergy = 0.0, energy = 0.0;
  for (size_t i = 0; i < static_cast<size_t>(0.2 * 44100); ++i) {
    const double x = crash.samples[i], y = low.Process(x);
    lowEnergy += y * y;
    energy += x * x;
  }
  EXPECT_LT(lowEnergy / energy, 0.35);
}

TEST_F(SoundSynthTest, EveryClipIsAudibleUnclippedAndCentred) {
  for (const std::string& name : content::SynthClipNames()) {
    SCOPED_TRACE(name);
    const SynthClip& clip = Clip(name);
    EXPECT_EQ(clip.name, name);
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.channels, 1);
    ASSERT_GT(clip.samples.size(), 1000u);
    ASSERT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(),
                            [](float v) { return std::isfinite(v); }));
    const float peak = Peak(clip.samples);
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 0.95f);
    double sum = 0.0;
    for (float v : clip.samples) sum += v;
    EXPECT_LT(std::fabs(sum / static_cast<double>(clip.samples.size())), 0.01 * peak);
  }
}

TEST_F(SoundSynthTest, LoopsJoinWithoutAJumpAndOneShotsStartAndEndSilent) {
  for (const std::string& name : content::SynthClipNames()) {
    SCOPED_TRACE(name);
    const std::vector<float>& s = Clip(name).samples;
    const float peak = Peak(s);
    if (Clip(name).loopable) {
      // Going from the last sample round to the first must look like any ordinary step of the
      // sound.
      double squares = 0.0;
      for (std::size_t i = 1; i < s.size(); ++i) squares += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
      const double rmsStep = std::sqrt(squares / static_cast<double>(s.size() - 1));
      const float seam = std::fabs(s.front() - s.back());
      EXPECT_LE(seam, 0.1f * peak);
      EXPECT_LE(seam, 4.0 * rmsStep);
    } else {
      EXPECT_LT(std::fabs(s.front()), 0.01f * peak);
      EXPECT_LT(std::fabs(s.back()), 0.01f * peak);
    }
  }
}

TEST(SoundSynthDsp, FoldLoopJoinsMaterialThatDoesNotRepeat) {
  // 1000 samples of a sine that does not fit the loop a whole number of times: cut plainly, the
  // end and the start would be far apart. Folded, the seam is one ordinary step of the sine.
  const std::size_t loop = 1000, fade = 200;
  const double step = 2.0 * 3.14159265358979323846 * 7.37 / loop;
  std::vector<float> s(loop + fade);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(std::sin(step * static_cast<double>(i)));
  ASSERT_GT(std::fabs(s[loop - 1] - s[0]), 0.5f);
  for (bool equalPower : {false, true}) {
    SCOPED_TRACE(equalPower);
    std::vector<float> folded = s;
    content::synth::FoldLoop(folded, loop, fade, equalPower);
    ASSERT_EQ(folded.size(), loop);
    EXPECT_LT(std::fabs(folded.front() - folded.back()), 1.5 * step);
    EXPECT_EQ(folded[fade + 10], s[fade + 10]);  // past the overlap nothing changes
  }
}

TEST_F(SoundSynthTest, MotorFiresAtIdleAndCruisingRates) {
  // A twin fires about 45 times a second at idle and about 150 at high revs; the firing rate must
  // be the strongest low tone, or the bike sounds like something else.
  const std::vector<float>& idle = Clip("BikeIdle").samples;
  const std::vector<float>& cruise = Clip("BikeAccelerate").samples;
  const double idleHz = DominantHz(idle, 0, 44100, 20.0, 400.0);
  const double cruiseHz = DominantHz(cruise, 0, 44100, 20.0, 400.0);
  EXPECT_GE(idleHz, 40.0);
  EXPECT_LE(idleHz, 50.0);
  EXPECT_GE(cruiseHz, 120.0);
  EXPECT_LE(cruiseHz, 180.0);

  // The run-up starts from low revs and ends on the note the sustained clip takes over with.
  const std::vector<float>& runUp = Clip("BikeAccelerateStart").samples;
  EXPECT_LT(DominantHz(runUp, 4410, 13230, 20.0, 400.0), 0.7 * cruiseHz);
  EXPECT_NEAR(DominantHz(runUp, runUp.size() - 2 * 44100, 44100, 20.0, 400.0), cruiseHz,
              0.03 * cruiseHz);
}

TEST_F(SoundSynthTest, MotorClipsLastAsLongAsTheirTurnInTheAccelerationModel) {
  // The run-up plays alone for 33 s, then the sustained clip is fired again every 7.25 s; a refire
  // lands on a frame one or two frames (at 30 to 60 frames a second) after the period, and the
  // clip must still be sounding then or the motor drops out.
  EXPECT_GE(Clip("BikeAccelerateStart").samples.size(), 33u * 44100u);
  const double cruiseSeconds = static_cast<double>(Clip("BikeAccelerate").samples.size()) / 44100.0;
  EXPECT_GE(cruiseSeconds, 7.25 + 2.0 / 30.0);
  EXPECT_LE(cruiseSeconds, 7.25 + 0.1);
}

TEST_F(SoundSynthTest, SameNameGivesTheSameSamples) {
  for (const char* name : {"BikeIdle", "Crash", "GarageMusic"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(content::SynthesizeClip(name).samples, Clip(name).samples);
  }
}

// A clip plays for its declared length before (or without) being rendered, so the declared
// lengths must be the rendered ones; a recipe that changes length fails here with the new count.
TEST_F(SoundSynthTest, DeclaredLengthsAreTheRenderedOnes) {
  for (const std::string& name : content::SynthClipNames()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(static_cast<size_t>(content::SynthClipFrames(name)), Clip(name).samples.size());
  }
  EXPECT_EQ(content::SynthClipFrames("NoSuchClip"), 0);
}

// The library's clips are deferred: length at once, samples only when asked, from the cache.
class ClipCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("lanesplit_clipcache_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(ClipCacheTest, StoredSamplesComeBackAndADamagedOrForeignFileDoesNot) {
  const content::sounds::ClipCache cache(folder_);
  const std::vector<float> samples = {0.0f, 0.25f, -0.5f, 1.0f};
  EXPECT_FALSE(cache.Load("Tone", 7, samples.size())) << "nothing stored yet";
  ASSERT_TRUE(cache.Store("Tone", 7, samples));
  EXPECT_EQ(cache.Load("Tone", 7, samples.size()), samples);
  EXPECT_FALSE(cache.Load("Tone", 8, samples.size())) << "another recipe's key";
  EXPECT_FALSE(cache.Load("Tone", 7, samples.size() + 1)) << "another length";

  int warnings = 0;
  engine::Log::SetCapture([&](engine::Log::Level level, std::string_view) {
    warnings += level == engine::Log::Level::Warn;
  });
  const auto path = cache.FileFor("Tone", 7);
  {  // one sample's bytes flipped
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-2, std::ios::end);
    f.put('\x5a');
  }
  EXPECT_FALSE(cache.Load("Tone", 7, samples.size()));
  std::filesystem::resize_file(path, 20);  // cut short
  EXPECT_FALSE(cache.Load("Tone", 7, samples.size()));
  std::filesystem::remove(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);  // would block an ordinary read for ever
  EXPECT_FALSE(cache.Load("Tone", 7, samples.size()));
  engine::Log::SetCapture({});
  EXPECT_EQ(warnings, 3);
  ASSERT_TRUE(cache.Store("Tone", 7, samples)) << "made again over the damaged file";
  EXPECT_EQ(cache.Load("Tone", 7, samples.size()), samples);

  EXPECT_FALSE(content::sounds::ClipCache({}).Store("Tone", 7, samples)) << "cache turned off";
}

TEST_F(ClipCacheTest, PruningKeepsTheNamedClipsAndAnythingThatIsNotAClipFile) {
  const content::sounds::ClipCache cache(folder_);
  const std::vector<float> samples = {0.5f};
  ASSERT_TRUE(cache.Store("Tone", 7, samples));
  ASSERT_TRUE(cache.Store("Tone", 8, samples));  // the same clip under an older recipe
  ASSERT_TRUE(cache.Store("Gone", 9, samples));  // a clip no recipe makes any more
  std::ofstream(folder_ / "notes.clip") << "not ours: no key in the name";
  std::ofstream(folder_ / "readme.txt") << "not ours either";
  const std::string kept = cache.FileFor("Tone", 7).filename().string();
  EXPECT_EQ(cache.Prune({kept}), 2);
  EXPECT_EQ(cache.Load("Tone", 7, 1), samples);
  EXPECT_FALSE(std::filesystem::exists(cache.FileFor("Tone", 8)));
  EXPECT_FALSE(std::filesystem::exists(cache.FileFor("Gone", 9)));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "notes.clip"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "readme.txt"));
  EXPECT_EQ(content::sounds::ClipCache({}).Prune({}), 0) << "cache turned off";
}

TEST_F(ClipCacheTest, LibraryClipsKnowTheirLengthUnrenderedAndRenderThroughTheCache) {
  const platform::UserFolders previous = platform::UserFolders::Current();
  platform::UserFolders::Set({"", folder_ / "lanesplit", ""});
  const engine::AudioClipPtr clip = content::sounds::Clip("Click");
  EXPECT_FALSE(clip->Rendered());
  EXPECT_EQ(clip->frameCount(), content::SynthClipFrames("Click"));
  EXPECT_NEAR(clip->length(), 2646.0f / 44100.0f, 1e-6f);
  EXPECT_FALSE(clip->Rendered()) << "asking the length renders nothing";

  const std::vector<float> made = clip->Samples();
  EXPECT_EQ(made, content::SynthesizeClip("Click").samples);
  const content::sounds::ClipCache cache(folder_ / "lanesplit");
  EXPECT_EQ(cache.Load("Click", content::sounds::RecipeKey("Click"), made.size()), made)
      << "stored for the next start";
  EXPECT_NE(content::sounds::RecipeKey("Click"), content::sounds::RecipeKey("Crash"));
  platform::UserFolders::Set(previous);
}

TEST(SoundSynth, UnknownNameGivesAnEmptyClipAndAWarning) {
  std::vector<std::string> warnings;
  engine::Log::SetCapture([&](engine::Log::Level level, std::string_view line) {
    if (level == engine::Log::Level::Warn) warnings.emplace_back(line);
  });
  const SynthClip clip = content::SynthesizeClip("NoSuchClip");
  engine::Log::SetCapture({});
  EXPECT_EQ(clip.name, "NoSuchClip");
  EXPECT_TRUE(clip.samples.empty());
  EXPECT_FALSE(clip.loopable);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("NoSuchClip"), std::string::npos);
}

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

TEST(SoundSynth, WriteWavStoresSixteenBitPcmThatReadsBack) {
  SynthClip clip;
  clip.name = "Probe";
  clip.sampleRate = 22050;
  clip.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f};  // the last two must clamp
  const std::string path =
      (std::filesystem::temp_directory_path() / "lanesplit_probe.wav").string();
  ASSERT_TRUE(content::WriteWav(clip, path));
  const std::vector<unsigned char> b = ReadFile(path);
  std::remove(path.c_str());

  ASSERT_EQ(b.size(), 44u + 2u * clip.samples.size());
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Le(b, 20, 2), 1u);  // PCM
  EXPECT_EQ(Le(b, 22, 2), 1u);  // mono
  EXPECT_EQ(Le(b, 24, 4), 22050u);
  EXPECT_EQ(Le(b, 28, 4), 44100u);  // bytes per second
  EXPECT_EQ(Le(b, 34, 2), 16u);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(Le(b, 40, 4), 2u * clip.samples.size());
  const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767};
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    EXPECT_NEAR(static_cast<std::int16_t>(Le(b, 44 + 2 * i, 2)), expected[i], 1) << "sample " << i;
  }
}

TEST(SoundSynth, WriteWavRefusesAnEmptyClipOrAnUnwritablePathWithAWarning) {
  int warnings = 0;
  engine::Log::SetCapture([&](engine::Log::Level level, std::string_view) {
    if (level == engine::Log::Level::Warn) ++warnings;
  });
  SynthClip empty;
  empty.name = "Empty";
  const auto emptyPath = std::filesystem::temp_directory_path() / "lanesplit_empty.wav";
  EXPECT_FALSE(content::WriteWav(empty, emptyPath.string()));
  EXPECT_FALSE(std::filesystem::exists(emptyPath));
  SynthClip one;
  one.samples = {0.1f};
  EXPECT_FALSE(content::WriteWav(one, "/nonexistent-folder/clip.wav"));
  engine::Log::SetCapture({});
  EXPECT_EQ(warnings, 2);
}

}  // namespace
