#pragma once
// The second start screen: the title card with a START button that loads the garage. The app
// does not open on it by itself (it starts on the splash); `--scene 3` starts here.
namespace content {

inline constexpr int kHomeSceneIndex = 3;
inline constexpr const char* kHomeSceneName = "Home";

void BuildHomeScene();

}  // namespace content
