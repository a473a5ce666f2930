#pragma once
// Scene 1, "ShowCase": the garage. Its start screen shows the rider's bike on a podium with the
// main buttons; its showroom shows one bike at a time on a lit turntable with its statistics,
// upgrades, paint and gloves; its selection panels launch the ride.
namespace content {

inline constexpr int kGarageSceneIndex = 1;
inline constexpr const char* kGarageSceneName = "ShowCase";

// Creates the scene's objects in the current engine and wires them into the garage controller.
void BuildGarageScene();

}  // namespace content
