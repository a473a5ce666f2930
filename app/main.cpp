// lanesplit: command line, start-up and the choice of driver.
//
// A window where one can be opened; otherwise (or with --headless / --script) the headless driver:
// a scenario script when one is given, else a demonstration run of a scene printed to stdout.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "app/CommandLine.h"
#include "app/Replays.h"
#include "app/WindowMemory.h"
#include "app/startup/DesktopPlatform.h"
#include "app/startup/ServiceStartup.h"
#include "content/scenes/DirectLaunch.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecording.h"
#include "engine/profile/Profile.h"
#include "game/ride/Autopilot.h"
#include "game/ride/RideReport.h"
#include "game/shared/Constant.h"
#include "game/shared/LaunchSettings.h"
#include "platform/headless/CaptureAudioBackend.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/localservices/CurlConnectivityCheck.h"
#include "platform/localservices/HouseAdDelivery.h"
#include "platform/services/Settings.h"

// The window driver is wired once its entry points exist; until then a build with SDL still runs
// headless.
#if defined(LANESPLIT_HAS_SDL) && __has_include("platform/sdl/SdlDriver.h")
#include "app/WindowDriver.h"
#define LANESPLIT_WINDOW 1
#else
#define LANESPLIT_WINDOW 0
#endif

namespace {

using app::Options;

// A development build also finds the content in its source tree; an installed one only where
// it was installed (or where it is told).
#ifdef LANESPLIT_DEVELOPMENT_CONTENT
const std::filesystem::path kDevelopmentContent = LANESPLIT_DEVELOPMENT_CONTENT;
#else
const std::filesystem::path kDevelopmentContent;
#endif

// The data folder is the platform's (or --data-dir) and is made when missing.
bool PrepareDataDir(Options& o) {
  o.dataDir = app::UseDesktopFolders(o.dataDir).string();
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

// A demonstration, a recorded or a replayed ride ends with its results and its state hash on
// stdout: the same seed or recording must reach the same two lines wherever it is played.
void PrintOutcome(const std::string& results, uint64_t hash) {
  std::cout << "results: " << results << "\n"
            << fmt::format("state hash: {:016x}", hash) << std::endl;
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
    PrintOutcome(pilot->ResultsLine(), engine.StateHash());
  }
  return 0;
}

// 0 when the replay ended as the recording did; otherwise says how it differs.
int CompareWithRecording(const engine::InputRecording& recorded, const std::string& results,
                         uint64_t hash) {
  PrintOutcome(results, hash);
  if (results == recorded.results && hash == recorded.stateHash) {
    engine::Log::Info("replay: the same ride as recorded");
    return 0;
  }
  std::cerr << "lanesplit: the replay went differently from the recording, which ended with\n"
            << "  results: " << recorded.results << "\n"
            << fmt::format("  state hash: {:016x}", recorded.stateHash) << "\n";
  return 3;
}

int RunReplayHeadless(engine::Engine& engine, const Options& o,
                      const engine::InputRecording& recording) {
  platform::HeadlessDriver driver(engine);
  const int scene = FirstScene(o, false);
  if (!engine.scenes().Get(scene)) {
    std::cerr << "lanesplit: no scene has build index " << scene << "\n";
    return 1;
  }
  engine::SceneManager::LoadSceneAsync(scene);
  const long steps = recording.frameCount();
  const long run = o.frames ? std::min(*o.frames, steps) : steps;
  for (long i = 0; i < run; ++i) {
    driver.StepRecorded(recording.Step(i));
    PrintAutopilotEvents();
  }
  if (run < steps) {
    PrintOutcome(game::RideResultsLine(), engine.StateHash());
    return 0;
  }
  return CompareWithRecording(recording, game::RideResultsLine(), engine.StateHash());
}

#if LANESPLIT_WINDOW
int RunWindow(const platform::WindowEntry& driver, engine::Engine& engine, const Options& o,
              engine::InputRecording* record, const engine::InputRecording* replay) {
  const int scene = FirstScene(o, false);
  if (!engine.scenes().Get(scene)) {
    std::cerr << "lanesplit: no scene has build index " << scene << "\n";
    return 1;
  }
  engine::SceneManager::LoadSceneAsync(scene);
  if (o.unpaced) engine::Application::drawPacing = engine::DrawPacing::Unpaced;
  platform::SdlOptions sdl;
  sdl.width = o.width;
  sdl.height = o.height;
  sdl.fullscreen = o.fullscreen;
  sdl.dataDir = o.dataDir;
  sdl.record = record;
  sdl.replay = replay;
  const int frames = o.frames ? static_cast<int>(*o.frames) : 0;
  if (o.screenshot.empty()) {
    sdl.maxFrames = frames;
  } else {
    sdl.screenshotPath = o.screenshot;
    sdl.screenshotFrames = frames;
  }
  // Play remembers how the window was left; a replay or a screenshot run opens at what it is told.
  const bool remember = !replay && o.screenshot.empty();
  if (const app::WindowMemory last = app::WindowMemory::Load(o.dataDir);
      remember && last.width > 0) {
    if (!o.sizeGiven) sdl.width = last.width, sdl.height = last.height;
    if (!o.fullscreenGiven) sdl.fullscreen = last.fullscreen;
  }
  platform::SdlRunStats stats;
  const int status = driver.run(engine, sdl, &stats);
  if (remember && status == 0)
    app::WindowMemory{stats.windowWidth, stats.windowHeight, stats.fullscreen}.Save(o.dataDir);
  if (status != 0) return status;
  // --frames (or a screenshot) may stop a replay part way: then there is no end to compare.
  if (replay && !o.frames)
    return CompareWithRecording(*replay, game::RideResultsLine(), engine.StateHash());
  if (record) {
    record->results = game::RideResultsLine();
    record->stateHash = engine.StateHash();
    std::string problem;
    if (!record->Save(o.record, problem)) {
      std::cerr << "lanesplit: the ride was not recorded: " << problem << "\n";
      return 1;
    }
    PrintOutcome(record->results, record->stateHash);
    engine::Log::Info("recorded {} frames into {}", record->frameCount(), o.record);
  }
  return 0;
}
#endif

int Run(const Options& o, engine::InputRecording* record, const engine::InputRecording* replay) {
  engine::Engine engine;
  app::StartServices(engine);
  content::RegisterScenes();

  const bool headless = o.headless || !o.script.empty();
  game::Autopilot::requested.enabled = o.autopilot && o.script.empty();
  game::Autopilot::requested.crashAfter = static_cast<float>(o.crashAfter);
  game::Autopilot::requested.skill = o.skill;
  if (headless && !o.screenshot.empty())
    engine::Log::Warn("--screenshot needs the window; a headless run draws nothing");
  if (!o.captureAudio.empty()) {
    if (headless)
      engine.System<engine::AudioSystem>().SetBackend(
          std::make_unique<platform::CaptureAudioBackend>(o.captureAudio));
    else
      engine::Log::Warn(
          "--capture-audio is for headless runs; a window's sound can be written "
          "with SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE");
  }
  if (!o.script.empty()) return RunScript(engine, o);
  if (!headless) {
#if LANESPLIT_WINDOW
    const platform::WindowEntry* driver = app::WindowDriver();
    if (driver && driver->displayAvailable()) return RunWindow(*driver, engine, o, record, replay);
    std::cerr << (driver ? "no display found" : "the window driver is missing")
              << ": running without a window\n";
#else
    std::cerr << "built without the window driver: running without a window\n";
#endif
  }
  if (replay) return RunReplayHeadless(engine, o, *replay);
  if (record) {
    std::cerr << "lanesplit: --record records a ride in the window; there is none here\n";
    return 1;
  }
  return RunDemonstration(engine, o);
}

// The settings file's text as the run reads it, for a recording to carry ("" when there is none).
std::string SettingsPath(const Options& o) {
  return o.config.empty() ? platform::Settings::DefaultPath() : o.config;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Lanesplit: ride an endless road full of traffic, weaving between the cars."};
  cli.name("lanesplit");
  Options options;
  app::DefineOptions(cli, options);
  CLI11_PARSE(cli, argc, argv);

  if (!PrepareDataDir(options)) return 1;
  static std::string dataPath = options.dataDir;
  engine::Application::dataPath = &dataPath;
  const auto dir = std::filesystem::path(options.dataDir);
  engine::Log::Init((dir / "lanesplit.log").string(), options.logLevel, options.TerminalLevel());
  app::UseDesktopContent(options.contentDir, kDevelopmentContent);
  engine::InputRecording replay, record;
  std::string settingsText;
  if (!options.replay.empty()) {
    std::string problem;
    if (!engine::InputRecording::Load(options.replay, replay, problem) ||
        !app::TakeRideFrom(replay, options, settingsText, problem)) {
      std::cerr << "lanesplit: cannot replay " << options.replay << ": " << problem << "\n";
      return 1;
    }
  }
  SeedRandom(options);
  if (!options.replay.empty()) {
    // The ride starts from what the recording kept; the player's own profile is never touched.
    platform::Settings::SetCurrent(settingsText.empty()
                                       ? platform::Settings{}
                                       : platform::Settings::Parse(settingsText, options.replay));
    app::UseRecordedProfile(replay);
  } else {
    // A file named on the command line should exist; the default one may well not.
    const bool named = !options.config.empty();
    platform::Settings::SetCurrent(platform::Settings::Load(SettingsPath(options), named));
    engine::Profile::Open((dir / "profile.db").string());
    if (!options.houseAds.empty()) {
      std::string problem;
      if (!platform::DeliverHouseAds(options.houseAds, options.dataDir, &problem)) {
        std::cerr << "lanesplit: --house-ads " << options.houseAds << ": " << problem << "\n";
        engine::Profile::Close();
        return 1;
      }
    }
    if (!options.record.empty()) {
      options.scene = FirstScene(options, false);  // a replay starts where this ride did
      app::DescribeRide(record, options, ReadText(SettingsPath(options)));
    }
  }
  // Until a garage hands a bike over, a ride started from here gets what its Play would write.
  game::ApplyLaunchOverrides(options.mode, options.city, options.bike);
  content::HandOverBikeForDirectRide(game::Constant::bikeIndex);

  const int status = Run(options, options.record.empty() ? nullptr : &record,
                         options.replay.empty() ? nullptr : &replay);
  // The engine is gone, so its connectivity check has told its workers to stop; let them end
  // before the process does, so none is cut off inside the TLS library while it shuts down.
  if (!platform::CurlConnectivityCheck::WaitForWorkers(std::chrono::seconds(2)))
    engine::Log::Warn("connectivity: a check was still running at exit");
  engine::Profile::Close();
  return status;
}
