#pragma once
// Opens the system's OpenGL libraries on a worker thread while SDL connects to the display.
//
// Loading Mesa's driver (its DRI module and the LLVM library behind it: relocation and static
// constructors) is the largest single cost of opening the window, and SDL's own start on X11
// (the display connection, the input method, the screen's modes) does not need it. Opened here
// with the flags their own loaders use, the later dlopen calls of SDL, glvnd and Mesa find the
// libraries loaded and only count a reference. Nothing is required: a library missing here
// (another vendor, another layout) is simply loaded by its own loader as before.
#include <thread>

namespace platform {

class GlDriverPreload {
 public:
  // Starts the worker once; later calls do nothing.
  static void Start();
  // Waits for the worker to finish (at once when none was started).
  static void Finish();

  ~GlDriverPreload();

 private:
  static GlDriverPreload& Instance();
  std::thread worker_;
  bool started_ = false;
};

}  // namespace platform
