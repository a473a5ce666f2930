#pragma once
// The motorbike's voice: the settings that shape a twin's firing pulses into its sound, shared
// by the prepared engine loops and the live engine that follows the bike.
#include <cstdint>

namespace content::recipes {

struct EngineTone {
  double secondFiring = 0.45;     // position of the second firing within the crank cycle
  double timingJitter = 0.02;     // of the mean firing interval
  double levelJitter = 0.12;      // of a firing's strength
  double weakFiringChance = 0.0;  // idle burble: some firings come out weak
  double pulseMs = 0.8;
  double bodyHz = 110.0,
         bodyQ = 1.0;  // turns pulses into the low pressure wave, a thump per firing
  double pipeHz = 190.0, pipeQ = 1.2, pipeGain = 0.4;
  double barkHz = 650.0, barkQ = 2.5, barkGain = 0.5;
  double puffHz = 1400.0, puffQ = 0.8, puffGain = 0.3;
  double hissGain = 0.03;
  double drive = 1.5;
  double topHz = 7000.0;
};

// The burbling idle and the voice under load.
EngineTone IdleTone();
EngineTone RevTone();

}  // namespace content::recipes
