#pragma once
// The synthesised sounds as engine clips. Each clip is rendered the first time it is asked for and
// shared afterwards (the long motor run-up takes a moment to make), so every scene that builds a
// sound manager gets the same clips.
#include <string>

#include "engine/audio/AudioClip.h"

namespace content::sounds {

// The clip of that name (see SoundSynth.h for the names). An unknown name logs a warning (from the
// synthesiser) and gives a clip without samples, which plays as silence.
engine::AudioClipPtr Clip(const std::string& name);

// Renders every clip now, so the first scene that needs them does not stall.
void Preload();

}  // namespace content::sounds
