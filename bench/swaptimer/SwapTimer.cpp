// Preloaded into the game (LD_PRELOAD) by the start-up benchmark: every buffer swap the game
// makes is timed from outside its code. When each swap returns, its time on the steady clock (the
// clock the game's log marks use) is appended to the file named by LANESPLIT_SWAP_TIMES, as one
// 64-bit count of nanoseconds, so a run cut short still leaves every frame it showed.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

struct SDL_Window;

namespace {

using Swap = void (*)(SDL_Window*);

// The game opens SDL with its window driver, privately (RTLD_LOCAL), so the next definition is
// not in the global scope RTLD_NEXT searches: it is looked up in the SDL library already loaded.
Swap RealSwap() {
  if (void* next = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow")) return reinterpret_cast<Swap>(next);
  void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  return sdl ? reinterpret_cast<Swap>(dlsym(sdl, "SDL_GL_SwapWindow")) : nullptr;
}

int TimesFile() {
  static const int fd = [] {
    const char* path = std::getenv("LANESPLIT_SWAP_TIMES");
    return path && *path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
  }();
  return fd;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window* window) {
  static const Swap next = RealSwap();
  if (next) next(window);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const int64_t ns = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
  if (const int fd = TimesFile(); fd >= 0) {
    const ssize_t written = write(fd, &ns, sizeof ns);
    (void)written;  // a lost time shows as a longer frame, never as a failed swap
  }
}
