#include "app/WindowDriver.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

#ifdef LANESPLIT_WINDOW_LINKED
// The driver is linked into the game itself (one library, as a phone's app loads it).
#else
#include <dlfcn.h>

#include "platform/desktop/DesktopFolders.h"
#endif

namespace app {

namespace {

#ifdef LANESPLIT_WINDOW_LINKED
const platform::WindowEntry* Load() { return LanesplitWindowEntry(); }
#else
// An installed game keeps its module in ../lib/lanesplit; a build tree beside the executable.
std::vector<std::filesystem::path> ModulePlaces() {
  const std::filesystem::path exe = platform::ExecutablePath();
  const std::filesystem::path folder = exe.empty() ? std::filesystem::path(".") : exe.parent_path();
  return {folder / ".." / "lib" / "lanesplit" / LANESPLIT_WINDOW_MODULE,
          folder / LANESPLIT_WINDOW_MODULE};
}

const platform::WindowEntry* Load() {
  const std::vector<std::filesystem::path> places = ModulePlaces();
  std::filesystem::path module = places.back();
  std::error_code ec;
  for (const std::filesystem::path& place : places)
    if (std::filesystem::is_regular_file(place, ec)) {
      module = place.lexically_normal();
      break;
    }
  // Never closed: SDL and the GL driver keep threads and handlers of their own to the end.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    engine::Log::Error("the window driver cannot be loaded: {}", why ? why : module.string());
    return nullptr;
  }
  using Entry = const platform::WindowEntry* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, platform::kWindowEntryName));
  if (!entry) {
    engine::Log::Error("the window driver {} has no entry point", module.string());
    return nullptr;
  }
  return entry();
}
#endif

}  // namespace

const platform::WindowEntry* WindowDriver() {
  // Initialised on the first call alone, so a null from a failed load is kept and not retried.
  static const platform::WindowEntry* const driver = Load();
  return driver;
}

}  // namespace app
