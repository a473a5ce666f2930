#pragma once
// The command line: what a run was asked to do, the options that ask for it and the help text.
// Kept apart from main.cpp so adding an option touches one small file.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/ride/ModelRider.h"
#include "game/shared/LaunchSettings.h"

namespace CLI {
class App;
}

namespace app {

struct Options {
  bool headless = false;
  std::string script;
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::optional<int> scene;  // FirstScene decides when it is not given
  std::optional<long> frames;
  double seconds = 60.0;
  // The file gets this level and up; the terminal only warnings and errors unless asked.
  engine::Log::Level logLevel = engine::Log::Level::Info;
  bool logLevelGiven = false;
  bool verbose = false;
  bool fullscreen = false;
  bool fullscreenGiven = false;
  bool sizeGiven = false;
  bool unpaced = false;
  int width = 1280;
  int height = 720;
  std::string screenshot;
  std::string config;
  std::string contentDir;
  bool autopilot = false;
  game::RiderSkill skill = game::RiderSkill::perfect;  // how the autopilot rides
  double crashAfter = -1.0;
  int mode = game::kNoOverride;
  int city = game::kNoOverride;
  int bike = game::kNoOverride;
  std::string houseAds;
  std::string record;
  std::string replay;
  std::string captureAudio;

  // What reaches the terminal: warnings and errors, unless --log-level or --verbose ask for more.
  engine::Log::Level TerminalLevel() const;
};

// "1600x900" into width and height; an empty string, or why the text is refused.
std::string ParseSize(const std::string& text, int& width, int& height);

// Every option, grouped as a player looks for them, with the keys in the help's footer.
void DefineOptions(CLI::App& cli, Options& o);

}  // namespace app
