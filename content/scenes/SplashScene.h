#pragma once
// Scene 0, the app's first: the title card shown while the splash waits to load the garage.
namespace content {

inline constexpr int kSplashSceneIndex = 0;
inline constexpr const char* kSplashSceneName = "Splash";

// The survivors (sound, game services, adverts) are made here, so they exist from the first
// frame; the card shows the game's name over a bike on an evening road, a loading bar that fills
// in the time the splash waits, a tip, and a fade in from black.
void BuildSplashScene();

}  // namespace content
