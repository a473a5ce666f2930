#pragma once
// What a recording keeps besides the input, so a replay starts the ride exactly as it started:
// the seed, the launch choices, the settings and the profile as they were, and the version of the
// rules it was ridden under.
#include <string>

#include "app/CommandLine.h"

namespace engine {
class InputRecording;
}

namespace app {

// The rules version and a fingerprint of the designer values, e.g. "1-5f3a09c2d1e4b877".
std::string RulesFingerprint();

// Writes the start of the ride into the recording: call once the profile is open and the random
// source seeded, before anything rides. `settingsText` is the settings file as read ("" for none).
void DescribeRide(engine::InputRecording& recording, const Options& o,
                  const std::string& settingsText);

// Takes the ride's start from a recording into `o` and `settingsText`; false, with the reason,
// when the recording was made under other rules or lacks what a replay needs.
bool TakeRideFrom(const engine::InputRecording& recording, Options& o, std::string& settingsText,
                  std::string& problem);

// Replaces the profile in use by the recording's, in memory only: a replay never touches the
// player's own profile.
void UseRecordedProfile(const engine::InputRecording& recording);

}  // namespace app
