#pragma once
// Opens the window driver's module (beside the executable) the first time a window is wanted.
#include "platform/sdl/WindowEntry.h"

namespace app {

// The driver's entry points, or null (logged once) when its module cannot be loaded; then the
// game runs without a window.
const platform::WindowEntry* WindowDriver();

}  // namespace app
