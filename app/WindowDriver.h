#pragma once
// Opens the window driver's module (in ../lib/lanesplit of an installed game, beside the
// executable in a build tree) the first time a window is wanted, or hands over the driver linked
// into the game when it is built as one library.
#include "platform/sdl/WindowEntry.h"

namespace app {

// The driver's entry points, or null (logged once) when its module cannot be loaded; then the
// game runs without a window.
const platform::WindowEntry* WindowDriver();

}  // namespace app
