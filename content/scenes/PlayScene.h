#pragma once
// The ride scene: the ride controller with every scene reference and designer value wired, the
// bike models, the traffic templates, the four environments' road pieces, the pickups, the
// weather, the camera, the sun and sky, and the HUD canvas with its panels.
namespace content {

inline constexpr int kPlaySceneIndex = 2;
inline constexpr const char* kPlaySceneName = "PlayScene";

// Creates the scene's objects in the current engine; run by the scene manager when scene 2 loads.
// Designer values come from content/data/ride.json (built-in values when it is missing).
void BuildPlayScene();

}  // namespace content
