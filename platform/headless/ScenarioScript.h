#pragma once
// The parsed form of a scenario script (see ScenarioRunner.h for the language). Parsing checks
// every command's name, argument count and numbers, so that a run never starts on a script that
// would fail on a typo halfway through.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class ScenarioVerb {
  Seed,
  SetInt,
  SetFloat,
  SetString,
  Load,
  Frames,
  Press,
  Release,
  Click,
  Touch,
  Untouch,
  Touch2,
  Untouch2,
  Tilt,
  Call,
  Field,
  Key,
  Back,
  Pause,
  Resume,
  DumpProfile,
  DumpUi,
  DumpFields,
  DumpObjects,
  Hash,
  Autopilot,
  Await,
};

// The most frames one command may ask for: a day of riding, far beyond any test, so a slip such
// as `frames 2147483647` fails at once instead of running for days.
inline constexpr long kMaxCommandFrames = 24L * 60 * 60 * 30;

struct ScenarioCommand {
  int line = 0;      // 1-based line number in the script
  std::string text;  // the line as written, without surrounding blanks
  ScenarioVerb verb = ScenarioVerb::Hash;

  // What the verb works on: profile key, object path, behaviour type, tag, key name. Empty when
  // unused.
  std::string target;
  // The method or field name of `call` / `field`.
  std::string member;
  // The value of `set` and `field`, as written.
  std::string value;

  uint64_t seed = 0;         // seed
  long count = 0;            // load (build index), frames, seconds (already turned into frames)
  int intValue = 0;          // set int, call's argument
  bool hasArgument = false;  // call was given its argument
  float x = 0, y = 0;        // set float (x), touch, tilt (x)
};

// Parses the whole script. On failure returns false and sets `error` to
// "line N: `<text>`: <reason>" for the first bad line; `commands` then holds the lines before it.
bool ParseScenario(const std::string& script, std::vector<ScenarioCommand>& commands,
                   std::string& error);

// The message format shared by parse and run errors.
std::string ScenarioErrorText(int line, const std::string& text, const std::string& reason);

}  // namespace platform
