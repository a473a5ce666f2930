/*
 * Loads the window module from the executable's folder, calls its entry function for the driver's
 * entry points and keeps the answer for the rest of the run.
 */
#include "app/WindowDriver.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace app {

namespace {

const platform::WindowEntry* Load() {
  std::error_code ec;
  // Resolving the executable makes the lookup independent of the working directory, which is only
  // the fallback.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path module =
      (ec ? std::filesystem::path(".") : exe.parent_path()) / LANESPLIT_WINDOW_MODULE;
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

}  // namespace

const platform::WindowEntry* WindowDriver() {
  // Initialised on the first call alone, so a null from a failed load is kept and not retried.
  static const platform::WindowEntry* const driver = Load();
  return driver;
}

}  // namespace app
