#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene. Only the global volume matters to this game (the exit screen mutes
// everything); the component exists so a camera can carry one as scenes expect.
class AudioListener : public ComponentOf<AudioListener> {
 public:
  static inline float volume = 1.0f;  // 0..1, multiplies every source
};

}  // namespace engine
