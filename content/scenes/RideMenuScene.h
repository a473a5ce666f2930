#pragma once
// Scene 1, "ShowCase": for now a small stand-in for the garage (see game/shell/RideMenu.h), so
// the ride's HOME button leads somewhere. The garage scene replaces this builder.
namespace content {

inline constexpr int kRideMenuSceneIndex = 1;
inline constexpr const char* kRideMenuSceneName = "ShowCase";

// Creates the scene's objects in the current engine: the chosen bike turning on a lit plinth
// under an evening sky, and a canvas with the player's read-outs, the choices and RIDE.
void BuildRideMenuScene();

}  // namespace content
