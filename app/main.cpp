// lanesplit: command line, start-up and the choice of driver.
//
// A window where one can be opened; otherwise (or with --headless / --script) the headless driver:
// a scenario script when one is given, else a demonstration run of a scene printed to stdout.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "content/scenes/DirectLaunch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/profile/Profile.h"
#include "game/ride/Autopilot.h"
#include "game/shared/Constant.h"
#include "game/shared/LaunchSettings.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/services/HouseAdDelivery.h"
#include "platform/services/Settings.h"

// The window driver is wired once its entry points exist; until then a build with SDL still runs
// headless.
#if defined(LANESPLIT_HAS_SDL) && __has_include("platform/sdl/SdlDriver.h")
#include "platform/sdl/SdlDriver.h"
#define LANESPLIT_WINDOW 1
#else
#define LANESPLIT_WINDOW 0
#endif

namespace {

struct Options {
  bool headless = false;
  std::string script;
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::optional<int> scene;  // FirstScene decides when it is not given
  std::optional<long> frames;
  double seconds = 60.0;
  engine::Log::Level logLevel = engine::Log::Level::Info;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  std::string screenshot;
  std::string config;
  bool autopilot = false;
  double crashAfter = -1.0;
  int mode = game::kNoOverride;
  int city = game::kNoOverride;
  int bike = game::kNoOverride;
  std::string houseAds;
};

// $XDG_DATA_HOME/lanesplit, else ~/.local/share/lanesplit; relative XDG paths are ignored, as the
// XDG rules ask.
std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "lanesplit").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0')
    return (std::filesystem::path(home) / ".local" / "share" / "lanesplit").string();
  return (std::filesystem::current_path() / "lanesplit-data").string();
}

// "1600x900" into width and height.
std::string ParseSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
      w < 64 || h < 64 || w > 16384 || h > 16384)
    return "expected WIDTHxHEIGHT, e.g. 1280x720 (64 to 16384 each)";
  width = w;
  height = h;
  return "";
}

// CLI11's ranges let NaN through (every comparison with it is false) and would take an empty
// folder name as "none given": both are refused with a message instead.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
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

void DefineOptions(CLI::App& app, Options& o) {
  app.add_flag("--headless", o.headless, "Run without a window (fixed 1/30 s frames, no sound)");
  app.add_option("--script", o.script, "Run a scenario script headless; JSON lines on stdout")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  app.add_option("--seed", o.seed, "Seed of the random source, for repeatable runs")
      ->type_name("N");
  app.add_option("--data-dir", o.dataDir,
                 "Folder for the profile and the log (default $XDG_DATA_HOME/lanesplit)")
      ->type_name("DIR")
      ->check(kNotEmpty);
  app.add_option("--scene", o.scene,
                 "Build index of the first scene: 0 splash (the default), 1 garage, 2 ride, 3 "
                 "home; a ride option or the headless demonstration starts on the ride, and a "
                 "script loads its own")
      ->type_name("N")
      ->check(CLI::NonNegativeNumber);
  auto* frames = app.add_option("--frames", o.frames, "Run this many frames, then quit")
                     ->check(CLI::Range(1L, 1000000000L));
  app.add_option("--seconds", o.seconds, "Headless demonstration length in simulated seconds")
      ->capture_default_str()
      ->check(kFinite & CLI::Range(0.0, 86400.0))
      ->excludes(frames);
  app.add_option_function<std::string>(
         "--log-level",
         [&o](const std::string& name) {
           static const std::map<std::string, engine::Log::Level> levels{
               {"debug", engine::Log::Level::Debug},
               {"info", engine::Log::Level::Info},
               {"warn", engine::Log::Level::Warn},
               {"error", engine::Log::Level::Error},
               {"off", engine::Log::Level::Off}};
           o.logLevel = levels.at(name);
         },
         "Lines below this level are not logged (default info)")
      ->type_name("LEVEL")
      ->check(CLI::IsMember({"debug", "info", "warn", "error", "off"}));
  app.add_flag("--fullscreen", o.fullscreen, "Window: start in full screen");
  app.add_option("--size", "Window: size as WIDTHxHEIGHT (default 1280x720)")
      ->type_name("WxH")
      ->each([&o](const std::string& s) {
        const std::string problem = ParseSize(s, o.width, o.height);
        if (!problem.empty()) throw CLI::ValidationError("--size", problem);
      });
  app.add_option("--config", o.config,
                 "Settings file (default $XDG_CONFIG_HOME/lanesplit/settings.json)")
      ->type_name("FILE")
      ->check(kNotEmpty);
  app.add_flag("--autopilot", o.autopilot,
               "Window: the ride rides itself (the headless demonstration always does)");
  app.add_option("--crash-after", o.crashAfter,
                 "Autopilot: ride into a car after S seconds of riding, to show the crash, the "
                 "continue offer and the results")
      ->type_name("S")
      ->check(kFinite & CLI::Range(0.0, 86400.0));
  app.add_option("--mode", o.mode, "Ride: 0 one way, 1 two way, 2 time attack, 3 without stakes")
      ->check(CLI::Range(0, 3));
  app.add_option("--city", o.city, "Ride: environment 0 highway, 1 city, 2 beach, 3 snow")
      ->check(CLI::Range(0, 3));
  app.add_option("--bike", o.bike, "Ride: the bike's garage position (0 to 5)")
      ->check(CLI::Range(0, 5));
  app.add_option("--house-ads", o.houseAds,
                 "Deliver house adverts from DIR (house-ads.json and its pictures) into the "
                 "profile and the data folder before starting; see samples/house-ads")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory);
  app.add_option("--screenshot", o.screenshot,
                 "Window: after --frames N frames, write a PNG of the screen to FILE and quit")
      ->type_name("FILE")
      ->needs(frames);
}

bool PrepareDataDir(Options& o) {
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  std::error_code ec;
  std::filesystem::create_directories(o.dataDir, ec);
  if (ec || !std::filesystem::is_directory(o.dataDir)) {
    std::cerr << "lanesplit: cannot use data folder \"" << o.dataDir
              << "\": " << (ec ? ec.message() : "not a folder") << "\n";
    return false;
  }
  return true;
}

void SeedRandom(const Options& o) {
  if (o.seed) engine::Random::Seed(*o.seed);
  // Without --seed this picks the clock's seed now, so the log tells how to replay the run.
  engine::Log::Info("random seed {} (repeat the run with --seed {})", engine::Random::CurrentSeed(),
                    engine::Random::CurrentSeed());
}

// The app opens on the splash. A ride option asks for a ride with no menu in the way, and the
// headless demonstration has nobody to tap through the menus, so both start on the ride.
int FirstScene(const Options& o, bool demonstration) {
  constexpr int kSplash = 0, kRide = 2;
  if (o.scene) return *o.scene;
  const bool rideAsked = o.mode != game::kNoOverride || o.city != game::kNoOverride ||
                         o.bike != game::kNoOverride || o.autopilot || o.crashAfter >= 0.0;
  return rideAsked || demonstration ? kRide : kSplash;
}

int RunScript(engine::Engine& engine, const Options& o) {
  platform::HeadlessDriver driver(engine);
  platform::ScenarioRunner runner(driver, std::cout);
  if (runner.RunFile(o.script)) return 0;
  std::cerr << "lanesplit: " << o.script << ": " << runner.error() << "\n";
  return 1;
}

void PrintAutopilotEvents() {
  if (game::Autopilot* pilot = game::Autopilot::instance)
    for (const std::string& line : pilot->TakeEvents()) std::cout << line << "\n";
}

// Runs the first scene for a while and prints how it goes once per simulated second. In the ride
// the autopilot rides; when the time is up it stops the run and the results are printed.
int RunDemonstration(engine::Engine& engine, const Options& o) {
  platform::HeadlessDriver driver(engine);
  const int scene = FirstScene(o, true);
  if (!engine.scenes().Get(scene)) {
    std::cerr << "lanesplit: no scene has build index " << scene << "\n";
    return 1;
  }
  game::Autopilot::requested.enabled = true;  // nobody else is there to ride
  auto load = engine::SceneManager::LoadSceneAsync(scene);
  if (!driver.WaitFor(*load, platform::ScenarioRunner::kMaxLoadFrames)) {
    std::cerr << "lanesplit: scene " << scene << " did not finish loading\n";
    return 1;
  }
  const long total = o.frames ? *o.frames : platform::HeadlessDriver::FramesFor(o.seconds);
  for (long i = 1; i <= total && !engine::Application::quitRequested; ++i) {
    driver.StepFrame();
    PrintAutopilotEvents();
    const game::Autopilot* pilot = game::Autopilot::instance;
    if (i % platform::HeadlessDriver::kFramesPerSecond == 0 || i == total)
      std::cout << (pilot ? pilot->ReportLine() : content::DemoReport()) << std::endl;
    if (pilot && pilot->RunOver()) break;
  }
  if (game::Autopilot* pilot = game::Autopilot::instance) {
    pilot->FinishRun();
    PrintAutopilotEvents();
    std::cout << "results: " << pilot->ResultsLine() << std::endl;
  }
  return 0;
}

#if LANESPLIT_WINDOW
int RunWindow(engine::Engine& engine, const Options& o) {
  const int scene = FirstScene(o, false);
  if (!engine.scenes().Get(scene)) {
    std::cerr << "lanesplit: no scene has build index " << scene << "\n";
    return 1;
  }
  engine::SceneManager::LoadSceneAsync(scene);
  platform::SdlOptions sdl;
  sdl.width = o.width;
  sdl.height = o.height;
  sdl.fullscreen = o.fullscreen;
  sdl.dataDir = o.dataDir;
  const int frames = o.frames ? static_cast<int>(*o.frames) : 0;
  if (o.screenshot.empty()) {
    sdl.maxFrames = frames;
  } else {
    sdl.screenshotPath = o.screenshot;
    sdl.screenshotFrames = frames;
  }
  return platform::RunSdl(engine, sdl);
}
#endif

int Run(const Options& o) {
  engine::Engine engine;
  content::RegisterScenes();

  const bool headless = o.headless || !o.script.empty();
  game::Autopilot::requested.enabled = o.autopilot && o.script.empty();
  game::Autopilot::requested.crashAfter = static_cast<float>(o.crashAfter);
  if (headless && !o.screenshot.empty())
    engine::Log::Warn("--screenshot needs the window; a headless run draws nothing");
  if (!o.script.empty()) return RunScript(engine, o);
  if (!headless) {
#if LANESPLIT_WINDOW
    if (platform::SdlDisplayAvailable()) return RunWindow(engine, o);
    std::cerr << "no display found: running the headless demonstration\n";
#else
    std::cerr << "built without the window driver: running the headless demonstration\n";
#endif
  }
  return RunDemonstration(engine, o);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Lanesplit: ride an endless road full of traffic."};
  app.name("lanesplit");
  Options options;
  DefineOptions(app, options);
  CLI11_PARSE(app, argc, argv);

  if (!PrepareDataDir(options)) return 1;
  static std::string dataPath = options.dataDir;
  engine::Application::dataPath = &dataPath;
  const auto dir = std::filesystem::path(options.dataDir);
  engine::Log::Init((dir / "lanesplit.log").string(), options.logLevel);
  SeedRandom(options);
  // A file named on the command line should exist; the default one may well not.
  const bool named = !options.config.empty();
  platform::Settings::SetCurrent(
      platform::Settings::Load(named ? options.config : platform::Settings::DefaultPath(), named));
  engine::Profile::Open((dir / "profile.db").string());
  if (!options.houseAds.empty()) {
    std::string problem;
    if (!services::DeliverHouseAds(options.houseAds, options.dataDir, &problem)) {
      std::cerr << "lanesplit: --house-ads " << options.houseAds << ": " << problem << "\n";
      engine::Profile::Close();
      return 1;
    }
  }
  // Until a garage hands a bike over, a ride started from here gets what its Play would write.
  game::ApplyLaunchOverrides(options.mode, options.city, options.bike);
  content::HandOverBikeForDirectRide(game::Constant::bikeIndex);

  const int status = Run(options);
  engine::Profile::Close();
  return status;
}
