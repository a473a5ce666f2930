/*
 * Lends out one static table holding the driver's two functions.
 */
#include "platform/sdl/WindowEntry.h"

extern "C" const platform::WindowEntry* LanesplitWindowEntry() {
  static const platform::WindowEntry entry{&platform::SdlDisplayAvailable, &platform::RunSdl};
  return &entry;
}
