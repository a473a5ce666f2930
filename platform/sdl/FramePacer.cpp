#include "platform/sdl/FramePacer.h"

#include <SDL2/SDL.h>

namespace platform {

double FramePacer::NextWait(double now, int targetFrameRate, bool vsyncActive) {
  if (targetFrameRate <= 0 || vsyncActive) {
    deadline_ = -1.0;
    return 0.0;
  }
  const double period = 1.0 / targetFrameRate;
  // deadline_ is when the frame that just ended should hand over to the next one.
  if (deadline_ < 0.0)
    deadline_ = now;  // the first frame: nothing to wait for yet
  else
    deadline_ += period;
  if (now - deadline_ > period) deadline_ = now;  // a stall: start a fresh schedule, do not rush
  const double wait = deadline_ - now;
  return wait > 0.0 ? wait : 0.0;
}

void FramePacer::Wait(int targetFrameRate, bool vsyncActive) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const auto clock = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
  const double start = clock();
  const double wait = NextWait(start, targetFrameRate, vsyncActive);
  if (wait <= 0.0) return;
  // Sleep most of it, then yield in small steps for the last millisecond or so.
  const double end = start + wait;
  if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.0015) * 1000.0));
  while (clock() < end) SDL_Delay(0);
}

}  // namespace platform
