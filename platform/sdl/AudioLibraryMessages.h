#pragma once
// The sound library underneath SDL (ALSA on Linux) prints its own complaints straight to the
// terminal, eight lines on a machine without a sound card. This sends them to the game's log at
// debug level instead, where they help whoever chases a sound problem and bother nobody else.
namespace platform {

// Safe to call more than once and where there is no such library (then it does nothing).
void RouteAudioLibraryMessagesToLog();

}  // namespace platform
