#pragma once
// The window driver's way in when it is built as a module of its own: the game opens the module
// only when it is about to open a window, so a headless run never loads SDL, GL, the mixer's
// codecs or the font libraries. The module exports one C function of this name, which hands out
// the driver's two entry points.
#include "platform/sdl/SdlDriver.h"

namespace platform {

struct WindowEntry {
  bool (*displayAvailable)();
  int (*run)(engine::Engine& engine, const SdlOptions& options, SdlRunStats* stats);
};

inline constexpr const char* kWindowEntryName = "LanesplitWindowEntry";

}  // namespace platform

extern "C" const platform::WindowEntry* LanesplitWindowEntry();
