#include "content/sounds/ClipLibrary.h"

#include <map>
#include <mutex>

#include "content/sounds/SoundSynth.h"

namespace content::sounds {

namespace {

struct Library {
  std::mutex mutex;
  std::map<std::string, engine::AudioClipPtr> clips;
};

Library& Lib() {
  static Library library;
  return library;
}

}  // namespace

engine::AudioClipPtr Clip(const std::string& name) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  auto it = lib.clips.find(name);
  if (it != lib.clips.end()) return it->second;
  SynthClip synth = SynthesizeClip(name);
  auto clip = engine::AudioClip::Create(synth.name, synth.sampleRate, synth.channels,
                                        std::move(synth.samples));
  lib.clips.emplace(name, clip);
  return clip;
}

void Preload() {
  for (const std::string& name : SynthClipNames()) Clip(name);
}

}  // namespace content::sounds
