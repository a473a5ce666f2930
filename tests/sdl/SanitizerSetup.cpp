// Leak checking under the sanitizer build. Mesa's EGL and software driver keep a few small
// allocations per GL context for the life of the process; they are loaded with dlopen and
// unloaded at exit, which leaves their stacks unreadable. Pinning them in memory keeps the
// stacks readable, so the leak report can tell their allocations from ours and skip only theirs.
#include <dlfcn.h>

#include <initializer_list>

#ifdef __SANITIZE_ADDRESS__
namespace {

struct PinGlDrivers {
  PinGlDrivers() {
    for (const char* lib :
         {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);  // missing ones are simply not pinned
  }
} g_pinGlDrivers;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libdrm\n"
         "leak:libdbus-1.so\n";  // SDL talks to the session bus under X11
}
#endif
