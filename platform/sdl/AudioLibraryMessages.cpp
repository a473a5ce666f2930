#include "platform/sdl/AudioLibraryMessages.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace platform {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {

// The library's error handler and its setter, as the library declares them.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void ToLog(const char* file, int line, const char* function, int err, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  engine::Log::Debug("audio library: {}:{} ({}): {}{}", file ? file : "?", line,
                     function ? function : "?", text,
                     err ? " (error " + std::to_string(err) + ")" : "");
}

}  // namespace

void RouteAudioLibraryMessagesToLog() {
  static bool done = false;
  if (done) return;
  done = true;
  // SDL opens the same shared library when it starts audio, so the handler set here is the one
  // it will use. The handle is kept for the process's lifetime on purpose.
  void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!library) return;
  auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (set) set(&ToLog);
}
#else
void RouteAudioLibraryMessagesToLog() {}
#endif

}  // namespace platform
