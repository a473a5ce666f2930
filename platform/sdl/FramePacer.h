#pragma once
// Holds the frame rate to Application::targetFrameRate when vertical sync does not already.
// Deadlines advance by whole periods so the average rate stays on target even though a single
// sleep overshoots a little and a slightly slow frame is made up by shorter waits; after a stall
// of more than a period the schedule restarts instead of rushing.
namespace platform {

class FramePacer {
 public:
  // Seconds to sleep now, given the current time and the rate; 0 when unpaced (rate <= 0 or
  // vsync active). Moves the deadline on.
  double NextWait(double now, int targetFrameRate, bool vsyncActive);
  // Sleeps as NextWait says, on the real clock.
  void Wait(int targetFrameRate, bool vsyncActive);

 private:
  double deadline_ = -1.0;
};

}  // namespace platform
