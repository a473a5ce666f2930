#include "content/sounds/ClipLibrary.h"

#include <map>
#include <mutex>
#include <set>

#include "content/sounds/ClipCache.h"
#include "content/sounds/EngineVoice.h"
#include "content/sounds/SoundSynth.h"

#ifndef LANESPLIT_SOUND_RECIPES_HASH
#define LANESPLIT_SOUND_RECIPES_HASH "unknown"
#endif

namespace content::sounds {

namespace {

struct Library {
  std::mutex mutex;
  std::map<std::string, engine::AudioClipPtr> clips;
  engine::AudioStreamPtr engine;  // the one running motor every motor clip plays
};

// The motor's run-up and sustained clips play the running motor for their length, so what they
// sound follows the bike; the idle keeps its prepared loop.
// Where a looping clip's notes end, just before the next begins (seconds): a stop rings the note
// that sounds to there. The loops are turned by up to 10 ms to start quietly, which these allow.
std::vector<int> NoteEnds(const std::string& name) {
  std::vector<double> seconds;
  if (name == "CoinTally")
    for (int i = 1; i <= 8; ++i) seconds.push_back(0.085 * i - 0.012);
  if (name == "ClockTick") seconds = {0.49, 0.99};
  std::vector<int> frames;
  for (double s : seconds) frames.push_back(static_cast<int>(s * SynthClip{}.sampleRate));
  return frames;
}

bool IsLiveMotor(const std::string& name) {
  return name == "BikeAccelerateStart" || name == "BikeAccelerate";
}

Library& Lib() {
  static Library library;
  return library;
}

// Continues the FNV-1a hash in `h`, so the order of calls matters.
void Mix(uint64_t& h, const std::string& text) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  h ^= 0xff;  // a separator, so "ab"+"c" and "a"+"bc" differ
  h *= 1099511628211ULL;
}

// Once a run, with the first clip made (on the worker that makes clips): files of recipes that
// changed or went away are removed.
void PruneStaleFiles(const ClipCache& cache) {
  static std::once_flag once;
  std::call_once(once, [&] {
    std::set<std::string> keep;
    for (const std::string& name : SynthClipNames())
      if (!IsLiveMotor(name)) keep.insert(cache.FileFor(name, RecipeKey(name)).filename().string());
    cache.Prune(keep);
  });
}

std::vector<float> Render(const std::string& name) {
  const ClipCache cache(ClipCache::DefaultFolder());
  PruneStaleFiles(cache);
  const uint64_t key = RecipeKey(name);
  const size_t frames = static_cast<size_t>(SynthClipFrames(name));
  if (auto cached = cache.Load(name, key, frames)) return std::move(*cached);
  SynthClip synth = SynthesizeClip(name);
  if (!synth.samples.empty()) cache.Store(name, key, synth.samples);
  return std::move(synth.samples);
}

}  // namespace

uint64_t RecipeKey(const std::string& name) {
  uint64_t h = 1469598103934665603ULL;
  Mix(h, LANESPLIT_SOUND_RECIPES_HASH);
  Mix(h, name);
  Mix(h, std::to_string(SynthClipFrames(name)));
  return h;
}

engine::AudioClipPtr Clip(const std::string& name) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  auto it = lib.clips.find(name);
  if (it != lib.clips.end()) return it->second;
  engine::AudioClipPtr clip;
  const int frames = SynthClipFrames(name);
  if (frames > 0 && IsLiveMotor(name)) {
    if (!lib.engine) lib.engine = std::make_shared<EngineVoice>(recipes::RevTone(), 13, 0.8f);
    clip = engine::AudioClip::CreateLive(name, SynthClip{}.sampleRate, frames, lib.engine);
  } else if (frames > 0) {
    clip = engine::AudioClip::CreateDeferred(name, SynthClip{}.sampleRate, 1, frames,
                                             [name] { return Render(name); });
  } else {
    SynthClip unknown = SynthesizeClip(name);  // warns once, here
    clip = engine::AudioClip::Create(name, unknown.sampleRate, 1, std::move(unknown.samples));
  }
  clip->noteStarts = NoteEnds(name);
  lib.clips.emplace(name, clip);
  return clip;
}

void Preload() {
  for (const std::string& name : SynthClipNames())
    if (!IsLiveMotor(name)) Clip(name)->Samples();
}

}  // namespace content::sounds
