#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace app {

namespace {

constexpr const char* kPlay = "Riding";
constexpr const char* kWindow = "Window";
constexpr const char* kWatch = "Watching, testing and replays";
constexpr const char* kMessages = "Messages";

// The keys, as the help's last words: a player reads --help to find out how to ride.
constexpr const char* kKeys = R"(
Keys while riding:
  Up or W               accelerate        (gamepad: A or right trigger)
  Down or S             brake             (gamepad: B or left trigger)
  Left/Right or A/D     steer; where the ride offers tilt, these tilt the bike
                        (gamepad: left stick, d-pad or shoulder buttons)
  Space or Shift        boost             (gamepad: X)
  C or V                chase view or the rider's own view (gamepad: Y)
  Escape or Backspace   pause             (gamepad: Back)

Keys on a panel (pause, results, the garage's screens):
  arrows or Tab         move the highlight (gamepad: d-pad or left stick)
  Enter                 press it          (gamepad: A)
  Escape or Backspace   back              (gamepad: B or Back)
  the mouse works everywhere as well; hovering highlights

Anywhere:
  F11 or Alt+Enter      full screen on and off (the window remembers its size)
  F12                   screenshot into the data folder

The log is lanesplit.log in the data folder; the terminal shows only warnings
and errors unless --verbose or --log-level ask for more.
)";

// CLI11's ranges let NaN through (every comparison with it is false) and would take an empty
// folder name as "none given": both are refused with a message instead.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
      // The end pointer must have moved and reached the terminator: "1.5" passes, while "1.5s" and
      // empty text do not. "nan" and "inf" parse completely, so isfinite has to turn them away.
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      return end != text.c_str() && *end == '\0' && std::isfinite(value)
                 ? ""
                 : "must be a finite number, not \"" + text + "\"";
    },
    "", "FINITE");
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; }, "",
    "NOT_EMPTY");

// A seed is a whole number that fits 64 bits: the parser would take "-1" or 2^64 as 2^64 - 1.
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
      const bool digits =
          !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
      errno = 0;
      if (digits) std::strtoull(text.c_str(), nullptr, 10);
      return digits && errno == 0
                 ? ""
                 : "must be a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
    },
    "", "SEED");

// These names must cover the list --log-level accepts in DefineMessages: its callback looks them
// up with at(), which throws on a missing one.
const std::map<std::string, engine::Log::Level>& LevelNames() {
  static const std::map<std::string, engine::Log::Level> levels{
      {"debug", engine::Log::Level::Debug},
      {"info", engine::Log::Level::Info},
      {"warn", engine::Log::Level::Warn},
      {"error", engine::Log::Level::Error},
      {"off", engine::Log::Level::Off}};
  return levels;
}

void DefineRiding(CLI::App& cli, Options& o) {
  cli.add_option("--mode", o.mode, "0 one way, 1 two way, 2 time attack, 3 free ride")
      ->option_text("0-3")
      ->check(CLI::Range(0, 3))
      ->group(kPlay);
  cli.add_option("--city", o.city, "0 highway, 1 city, 2 beach, 3 snow")
      ->option_text("0-3")
      ->check(CLI::Range(0, 3))
      ->group(kPlay);
  cli.add_option("--bike", o.bike, "The bike, by its place in the garage")
      ->option_text("0-5")
      ->check(CLI::Range(0, 5))
      ->group(kPlay);
  cli.add_option("--data-dir", o.dataDir, "Profile and log (default ~/.local/share/lanesplit)")
      ->option_text("DIR")
      ->check(kNotEmpty)
      ->group(kPlay);
  cli.add_option("--house-ads", o.houseAds,
                 "Deliver house adverts from DIR (see samples/house-ads)")
      ->option_text("DIR")
      ->check(CLI::ExistingDirectory)
      ->group(kPlay);
  cli.add_option("--config", o.config, "Settings (default ~/.config/lanesplit/settings.json)")
      ->option_text("FILE")
      ->check(kNotEmpty)
      ->group(kPlay);
  cli.add_option("--content", o.contentDir, "Designer data and fonts (default: the installed ones)")
      ->option_text("DIR")
      ->check(CLI::ExistingDirectory)
      ->group(kPlay);
}

void DefineWindow(CLI::App& cli, Options& o) {
  cli.add_option("--size", "Window size, e.g. 1600x900 (default: as last left)")
      ->option_text("WxH")
      ->each([&o](const std::string& s) {
        const std::string problem = ParseSize(s, o.width, o.height);
        if (!problem.empty()) throw CLI::ValidationError("--size", problem);
        o.sizeGiven = true;
      })
      ->group(kWindow);
  cli.add_flag_callback(
         "--fullscreen",
         [&o] {
           o.fullscreen = true;
           o.fullscreenGiven = true;
         },
         "Start in full screen (default: as last left)")
      ->group(kWindow);
  cli.add_flag("--unpaced", o.unpaced, "Draw as fast as it renders, not at the display's rate")
      ->group(kWindow);
}

void DefineWatching(CLI::App& cli, Options& o) {
  cli.add_option_function<std::string>(
         "--autopilot",
         [&o](const std::string& level) {
           if (!level.empty() && !game::ParseRiderSkill(level, o.skill))
             throw CLI::ValidationError(
                 "--autopilot", "rides as beginner, casual, skilled or perfect, not " + level);
           o.autopilot = true;
         },
         "Ride by itself: perfect, skilled, casual, beginner")
      ->option_text("[LEVEL]")
      ->expected(0, 1)
      ->default_str("perfect")
      ->group(kWatch);
  cli.add_option("--crash-after", o.crashAfter,
                 "Autopilot: hit a car after this long, to show the end")
      ->option_text("SECONDS")
      ->check(kFinite & CLI::Range(0.0, 86400.0))
      ->group(kWatch);
  cli.add_flag("--headless", o.headless, "No window: the autopilot rides, printing every second")
      ->group(kWatch);
  auto* frames = cli.add_option("--frames", o.frames, "Stop after this many frames")
                     ->option_text("N")
                     ->check(CLI::Range(1L, 1000000000L))
                     ->group(kWatch);
  cli.add_option("--seconds", o.seconds, "Length of the headless ride in game seconds (default 60)")
      ->option_text("SECONDS")
      ->check(kFinite & CLI::Range(0.0, 86400.0))
      ->excludes(frames)
      ->group(kWatch);
  cli.add_option("--seed", o.seed, "Random seed: the same seed and inputs ride the same")
      ->option_text("N")
      ->check(kSeed)
      ->group(kWatch);
  cli.add_option("--script", o.script, "Run a scenario script, no window; prints JSON lines")
      ->option_text("FILE")
      ->check(CLI::ExistingFile)
      ->group(kWatch);
  cli.add_option("--scene", o.scene, "0 splash (default), 1 garage, 2 ride, 3 home screen")
      ->option_text("N")
      ->check(CLI::NonNegativeNumber)
      ->group(kWatch);
  cli.add_option("--screenshot", o.screenshot, "PNG of the window after --frames N, then quit")
      ->option_text("FILE")
      ->needs(frames)
      ->group(kWatch);
  auto* record =
      cli.add_option("--record", o.record, "Record the ride's input to FILE, to replay it later")
          ->option_text("FILE")
          ->check(kNotEmpty)
          ->group(kWatch);
  cli.add_option("--replay", o.replay, "Ride a recording again, in the window or --headless")
      ->option_text("FILE")
      ->check(kNotEmpty)
      ->excludes(record)
      ->group(kWatch);
  cli.add_option("--capture-audio", o.captureAudio,
                 "Headless: write the run's sound to FILE (a WAV file)")
      ->option_text("FILE")
      ->group(kWatch);
}

void DefineMessages(CLI::App& cli, Options& o) {
  cli.add_option_function<std::string>(
         "--log-level",
         [&o](const std::string& name) {
           o.logLevel = LevelNames().at(name);
           o.logLevelGiven = true;
         },
         "debug, info, warn, error or off; terminal too")
      ->option_text("LEVEL")
      ->check(CLI::IsMember({"debug", "info", "warn", "error", "off"}))
      ->group(kMessages);
  cli.add_flag("--verbose", o.verbose, "Show on the terminal all that the log file gets")
      ->group(kMessages);
}

}  // namespace

// std::max picks the quieter level, so it relies on Level's values rising with severity. With no
// log options Info becomes Warn; --verbose alone gives Info, and --log-level debug gives Debug.
engine::Log::Level Options::TerminalLevel() const {
  if (verbose || logLevelGiven) return logLevel;
  return std::max(logLevel, engine::Log::Level::Warn);
}

std::string ParseSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  // Exactly three conversions must succeed: "1600x900" gives 3, "1600x" gives 2, and "1600x900p"
  // gives 4 because the last %c catches the leftover.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
      w < 64 || h < 64 || w > 16384 || h > 16384)
    return "expected WIDTHxHEIGHT, e.g. 1280x720 (64 to 16384 each)";
  // Written only after the checks, so a refused size leaves the caller's values as they were.
  width = w;
  height = h;
  return "";
}

void DefineOptions(CLI::App& cli, Options& o) {
  cli.set_help_flag("-h,--help", "Show this help and quit");
#ifdef LANESPLIT_VERSION
  cli.set_version_flag("--version", "lanesplit " LANESPLIT_VERSION, "Show the version and quit");
#endif
  cli.get_formatter()->column_width(24);
  DefineRiding(cli, o);
  DefineWindow(cli, o);
  DefineWatching(cli, o);
  DefineMessages(cli, o);
  cli.footer(kKeys);
}

}  // namespace app
