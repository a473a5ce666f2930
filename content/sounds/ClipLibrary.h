#pragma once
// The synthesised sounds as engine clips. Each clip is handed out the first time it is asked for
// and shared afterwards, so every scene that builds a sound manager gets the same clips. A clip is
// deferred: its length is known at once, its samples are made only when it is first played
// through a real audio device, from the on-disk cache (ClipCache) when it holds them, else by the
// synthesiser, and the cache is filled for the next start.
#include <string>

#include "engine/audio/AudioClip.h"

namespace content::sounds {

// The clip of that name (see SoundSynth.h for the names). An unknown name logs a warning (from the
// synthesiser) and gives a clip without samples, which plays as silence.
engine::AudioClipPtr Clip(const std::string& name);

// Makes the samples of every clip now (from the cache where it can), so nothing stalls later.
void Preload();

// The cache key of a clip: the recipes' source, the clip's name and its sample format.
uint64_t RecipeKey(const std::string& name);

}  // namespace content::sounds
