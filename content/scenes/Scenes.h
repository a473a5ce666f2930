#pragma once
// Where the game's scenes join the engine: the app calls RegisterScenes once, after the engine is
// made and before the first load.
#include <string>

namespace content {

// Registers every scene of the game with the current engine's scene manager, by build index.
void RegisterScenes();

// One line describing the running game, printed once per simulated second by the headless
// demonstration (a run without a window or a script).
std::string DemoReport();

}  // namespace content
