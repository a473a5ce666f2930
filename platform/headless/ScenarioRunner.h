#pragma once
// Runs a scenario script against the engine through the headless driver, writing what it dumps as
// one JSON object per line: {"frame": F, "<what>": ...} where <what> is one of "profile", "ui",
// "fields", "objects", "hash", and F is the number of frames run so far.
//
// A script is plain text, one command a line; blank lines are skipped and a `#` at the start of a
// line or after a space starts a comment that runs to the end of the line.
//
// clang-format off
//   seed N                     restart the random source with N (0 .. 2^64-1)
//   set int|float|string K V   store profile key K; a string value is the rest of the line
//   load N                     load scene N and run frames until it has replaced the current one
//   frames N                   run N frames (1/30 s each; at most a day of them, 2592000)
//   seconds S                  run round(S * 30) frames (S at most 86400)
//   press PATH                 hold a touch on the centre of the UI element at object path PATH
//   release PATH               lift the touch that `press PATH` holds
//   click PATH                 press, one frame, release, one frame: the click is done after it
//   touch X Y                  hold a touch at screen fractions X, Y (0..1, origin bottom-left);
//                              a second `touch` moves it
//   untouch                    lift that touch
//   touch2 X Y / untouch2      the same for a second finger, so a pinch or a two-finger drag
//                              can be scripted. Fingers take the lowest free id, so a lone
//                              `touch` is finger 0: the primary pointer mouse-reading code sees
//   tilt X                     device sideways acceleration x (about -1..1)
//   call TYPE METHOD [INT]     call a registered method of the first behaviour of that type on an
//                              active object, with an optional whole-number argument (or a
//                              control added for that type, see AddControl)
//   field TYPE NAME VALUE      set a registered field of that behaviour (VALUE: rest of the line)
//   key NAME                   press a key in one frame and lift it in the next (two frames run):
//                              SDL's key names, any case (Return, Escape, Up, Down, Left, Right,
//                              Tab, Space, C, W, A, S, D, V, Backspace, ...). It holds what the
//                              window's key holds: a play button, a focus move or press, the back
//                              key (the tilt a window's arrow keys ramp in is left out)
//   key NAME down / up         hold that key from the next frame on / let it go (no frame runs)
//   back                       the back key goes down in the next frame
//   pause / resume             the app goes to the background / returns; one frame runs after
//   dump profile               every profile key with its value
//   dump ui                    every active UI element: path, kind, visible, interactable, text,
//                              fill (null when it has none), focused (the keyboard focus is on it
//                              and shows)
//   dump fields TYPE           the registered fields of the first behaviour of that type
//   dump objects [TAG]         every world object (with that tag): name, path, tag, active, position
//   hash                       the engine's state hash, as 16 hex digits
//   autopilot LEVEL            the bike rides itself from now on, as a model rider of LEVEL
//                              (beginner, casual or skilled) or perfectly (perfect), on the ride
//                              up now and on rides loaded later; `off` stops it. Needs the
//                              game's control, see SetAutopilotControl
//   await [SECONDS]            run frames until every answer on its way from outside has been
//                              handed to the game (the connectivity checks: whatever
//                              SetAwaitedAnswers reports), at most SECONDS of real time
//                              (default 10, at most 600); then an error names what never came.
//                              Runs no frame when nothing is on its way. A check answers in
//                              real time while frames run far faster, so a script that checks
//                              an online or offline flow awaits the answer. (The local advert's
//                              loads and sign-ins answer after game time: `seconds` waits them)
// clang-format on
//
// Timing: commands that give input (press, release, touch, untouch, touch2, untouch2, tilt, back,
// key NAME down|up) only change what the driver feeds in; nothing is seen until a frame runs.
// `click` and `key` are whole gestures and run their own two frames. `press X` followed by `frames
// 1` makes the UI see the touch go down in that frame. Commands that act directly (set, seed, call,
// field) take effect at once, between two frames; dumps read the state after the last frame run.
//
// When the game quits (Application::Quit, as the garage's exit does), the frames still asked for
// are not run, {"frame": F, "quit": true} is written and the script ends there, successfully.
//
// The whole script is checked before anything runs, so a misspelt command or a bad number late in
// a long script fails at once. Missing objects, types, methods and fields are found when their
// line runs. The first error stops the run; its message names the line number and its text.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "platform/headless/ScenarioScript.h"

namespace platform {

class HeadlessDriver;

class ScenarioRunner {
 public:
  ScenarioRunner(HeadlessDriver& driver, std::ostream& out);
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  // Each returns true when every command ran; on false, error() says why.
  bool RunText(const std::string& script);
  bool RunFile(const std::string& path);

  // "line N: `<the line>`: <what went wrong>", empty after a successful run.
  const std::string& error() const { return error_; }

  // Frames `load` runs at most before it gives up on a scene that never finishes loading.
  static constexpr int kMaxLoadFrames = 300;

  // A control scripts reach as `call TYPE METHOD [INT]` when a behaviour of that type is up but
  // registers no such method itself: steering for test stand-ins that the game must not know
  // about (the local advert's controls, which the app's start-up adds). For every runner of the
  // process; adding one again replaces it.
  using Control = std::function<void(const engine::Value& argument)>;
  static void AddControl(const std::string& type, const std::string& method, Control control);

  // What `autopilot LEVEL` does: the game's own riding, which this layer does not know. It
  // answers an empty text when it took the level, else why not.
  using AutopilotControl = std::function<std::string(const std::string& level)>;
  static void SetAutopilotControl(AutopilotControl control);

  // What `await` waits for: the names of the answers still on their way from outside (the
  // service hub's, which this layer does not know). Unset, nothing is ever awaited.
  using AwaitedAnswers = std::function<std::vector<std::string>()>;
  static void SetAwaitedAnswers(AwaitedAnswers awaited);

 private:
  bool Execute(const ScenarioCommand& command);
  bool Load(const ScenarioCommand& command);
  bool HoldFreeTouch(const ScenarioCommand& command, int& finger);
  bool LiftFreeTouch(const ScenarioCommand& command, int& finger);
  bool Press(const ScenarioCommand& command);
  bool Release(const ScenarioCommand& command);
  void PressKey(const std::string& name);
  bool Await(const ScenarioCommand& command);
  void HoldKey(const std::string& name, bool down);
  bool Call(const ScenarioCommand& command);
  bool SetField(const ScenarioCommand& command);
  bool DumpFields(const ScenarioCommand& command);
  void DumpProfile();
  void DumpObjects(const std::string& tag);
  bool Fail(const ScenarioCommand& command, const std::string& message);

  HeadlessDriver& driver_;
  std::ostream& out_;
  std::string error_;
  // Finger of each `press PATH` still held, by path.
  std::vector<std::pair<std::string, int>> pressed_;
  int freeTouch_ = -1;   // finger of `touch X Y`, -1 when none is held
  int freeTouch2_ = -1;  // finger of `touch2 X Y`
};

}  // namespace platform
