#include "platform/sdl/GlDriverPreload.h"

// Only a desktop's glibc and Mesa are warmed: a phone's GL comes with the system, already
// loaded, and its C library has no dlinfo.
#if defined(__linux__) && !defined(__ANDROID__)
#define LANESPLIT_GL_PRELOAD 1
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#else
#define LANESPLIT_GL_PRELOAD 0
#endif

namespace platform {

namespace {

#if LANESPLIT_GL_PRELOAD

// Where Mesa looks for its drivers: LIBGL_DRIVERS_PATH's first folder when set, else the "dri"
// folder beside its own vendor library.
std::filesystem::path DriverFolder(void* vendor) {
  if (const char* env = std::getenv("LIBGL_DRIVERS_PATH"); env && *env) {
    const std::string paths(env);
    return paths.substr(0, paths.find(':'));
  }
  link_map* map = nullptr;
  if (dlinfo(vendor, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
  return std::filesystem::path(map->l_name).parent_path() / "dri";
}

void LoadLibraries() {
  // The flags SDL uses for the GL library and Mesa for its vendor library and driver: a library
  // first opened lazily would be bound again, on the main thread, when they ask for RTLD_NOW.
  constexpr int kFlags = RTLD_NOW | RTLD_GLOBAL;
  dlopen("libGL.so.1", kFlags);
  void* vendor = dlopen("libGLX_mesa.so.0", kFlags);
  if (!vendor) return;
  const std::filesystem::path folder = DriverFolder(vendor);
  // Every Gallium driver (the software one and the hardware ones) is the same file in Mesa's
  // packages, so this one warms whichever the screen picks. Never closed, as the GL library
  // keeps its driver to the end.
  if (!folder.empty()) dlopen((folder / "swrast_dri.so").c_str(), kFlags);
  dlerror();  // nothing here is an error anyone should see later
}
#endif

}  // namespace

GlDriverPreload& GlDriverPreload::Instance() {
  // Joined at exit at the latest, so the process never ends while a library is half loaded.
  static GlDriverPreload preload;
  return preload;
}

GlDriverPreload::~GlDriverPreload() {
  if (worker_.joinable()) worker_.join();
}

void GlDriverPreload::Start() {
  GlDriverPreload& p = Instance();
  if (p.started_) return;
  p.started_ = true;
#ifdef __SANITIZE_ADDRESS__
  // The leak check at exit scans every thread's dynamic TLS from the sanitizer's own records of
  // it, and with the GL libraries first opened on this worker those records of the main thread
  // go wrong: the check itself crashes (seen with many windows open on one display on a busy
  // machine). Sanitized builds let each library load where it is first asked for.
  return;
#endif
#if LANESPLIT_GL_PRELOAD
  p.worker_ = std::thread(LoadLibraries);
#endif
}

void GlDriverPreload::Finish() {
  GlDriverPreload& p = Instance();
  if (p.worker_.joinable()) p.worker_.join();
}

}  // namespace platform
