// Start-up and memory of the game itself, timed from outside: the built game is started as a
// child process, the way a player starts it, and its wall time and peak memory are read when it
// exits.
//
//   headless start to the first frame, and rides of 60 s and 600 s (how many times real time);
//   the window's start to its first frame on screen (and to the end of that one-frame run), and
//   to its first picture of the splash;
//   the window's peak memory during a ride, against the renderer benchmark drawing its reference
//   scene (10,000 fogged triangles in one draw) in the same size of window, as a ratio;
//   a player's first launch, every frame timed: fresh data, shader and sound caches, each buffer
//   swap timed by a preloaded library (bench/swaptimer), from the first picture of the splash
//   into the garage, and of a first ride through its crash, with the worst frame.
//
// Wall times on a busy machine include waiting for the processor, so the processor time the game
// used is reported beside them (cpu_ms). The window cases need a display (xvfb-run -a) and are
// skipped without one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

// Variables set for a child on top of this process's environment.
using Environment = std::vector<std::pair<std::string, std::string>>;

struct Exit {
  bool ok = false;
  std::chrono::steady_clock::time_point started;
  double seconds = 0.0;
  double cpuSeconds = 0.0;  // user and system time of all its threads
  double peakMiB = 0.0;
};

// Runs `args` (args[0] is the program) with its output thrown away.
Exit Run(const std::vector<std::string>& args, const Environment& extraEnv = {}) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const auto& [name, value] : extraEnv) replaced |= entry.starts_with(name + "=");
    if (!replaced) envText.push_back(entry);
  }
  for (const auto& [name, value] : extraEnv) envText.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  Exit e;
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  e.started = start;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return e;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return e;
  e.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  e.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  auto secondsOf = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6;
  };
  e.cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
  e.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return e;
}

std::string DataDir() {
  static const std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "lanesplit_bench_XXXXXX").string();
    return std::string(mkdtemp(t.data()));
  }();
  return dir;
}

std::vector<std::string> Game(std::vector<std::string> extra) {
  std::vector<std::string> args = {LANESPLIT_GAME, "--data-dir", DataDir(), "--seed", "1",
                                   "--log-level",  "off"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

void TimeRuns(benchmark::State& state, const std::vector<std::string>& args, double simulated) {
  double peak = 0.0, cpu = 0.0;
  for (auto _ : state) {
    const Exit e = Run(args);
    if (!e.ok) {
      state.SkipWithError("the game did not run to its end");
      return;
    }
    state.SetIterationTime(e.seconds);
    peak = std::max(peak, e.peakMiB);
    cpu += e.cpuSeconds;
  }
  state.counters["peak_MiB"] = peak;
  // On a shared machine the wall time waits for other work too; the processor time does not.
  state.counters["cpu_ms"] = 1000.0 * cpu / static_cast<double>(state.iterations());
  if (simulated > 0)
    state.counters["x_real_time"] = benchmark::Counter(
        simulated * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
  TimeRuns(state, Game({"--headless", "--frames", "1"}), 0.0);
}

void BM_HeadlessRide(benchmark::State& state) {
  const double seconds = static_cast<double>(state.range(0));
  TimeRuns(state, Game({"--headless", "--seconds", std::to_string(state.range(0))}), seconds);
}

// When the last run's line with `mark` (a time on the steady clock, which the game and this
// benchmark share) says something reached the screen.
bool ShownAt(const std::string& mark, std::chrono::steady_clock::time_point& when) {
  std::ifstream log(std::filesystem::path(DataDir()) / "lanesplit.log");
  std::string line, last;
  while (std::getline(log, line))
    if (line.find(mark) != std::string::npos) last = line;
  if (last.empty()) return false;
  const long long ns = std::atoll(last.c_str() + last.find(mark) + mark.size());
  when = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
  return true;
}

// From starting the game in a window for `frames` steps to the line with `mark` (`missing`
// when there is none); to_exit_ms is
// the whole run, the window closed and the process gone.
void TimeWindowStart(benchmark::State& state, const std::string& frames, const std::string& mark,
                     const char* missing) {
  if (!HaveDisplay()) {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  const std::vector<std::string> args = {LANESPLIT_GAME, "--data-dir", DataDir(),  "--seed", "1",
                                         "--log-level",  "info",       "--frames", frames};
  double toExit = 0.0, cpu = 0.0;
  for (auto _ : state) {
    const Exit e = Run(args);
    std::chrono::steady_clock::time_point shown;
    if (!e.ok || !ShownAt(mark, shown) || shown < e.started) {
      state.SkipWithError(missing);
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(shown - e.started).count());
    toExit += e.seconds;
    cpu += e.cpuSeconds;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["to_exit_ms"] = 1000.0 * toExit / runs;
  state.counters["cpu_ms"] = 1000.0 * cpu / runs;
}

// From starting the game to its first frame on screen (the black the splash fades in from).
void BM_WindowStartToFirstFrame(benchmark::State& state) {
  TimeWindowStart(state, "1", "first frame on screen at ", "the game showed no first frame");
}

// From starting the game to the first frame showing its first scene (the splash, as its fade
// begins); the run goes on a few steps past it.
void BM_WindowStartToFirstPicture(benchmark::State& state) {
  TimeWindowStart(state, "10", "first picture of scene 0 on screen at ",
                  "the game showed no picture of its first scene");
}

// Peak memory of a 20 s windowed ride against the reference probe's under the same display.
void BM_WindowRidePeakMemory(benchmark::State& state) {
  if (!HaveDisplay()) {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  double ride = 0.0, probe = 0.0;
  for (auto _ : state) {
    const Exit r = Run(Game({"--frames", "600", "--autopilot"}));
    const Exit p = Run({LANESPLIT_RENDER_BENCH, "--benchmark_filter=BM_Reference10kFogged",
                        "--benchmark_min_time=2"});
    if (!r.ok || !p.ok) {
      state.SkipWithError("the ride or the probe did not run to its end");
      return;
    }
    state.SetIterationTime(r.seconds);
    ride = std::max(ride, r.peakMiB);
    probe = std::max(probe, p.peakMiB);
  }
  state.counters["ride_MiB"] = ride;
  state.counters["probe_MiB"] = probe;
  state.counters["ratio"] = probe > 0 ? ride / probe : 0.0;
}

// A fresh folder that goes when the run is over.
struct FreshFolder {
  std::string path;
  FreshFolder() {
    std::string t = (std::filesystem::temp_directory_path() / "lanesplit_fresh_XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~FreshFolder() { std::filesystem::remove_all(path); }
};

// Each frame's length in milliseconds, from the swap times the preloaded timer wrote, counting
// from the first swap at or after `from`: the interval before a swap is that frame's.
std::vector<double> FrameLengths(const std::string& timesFile,
                                 std::chrono::steady_clock::time_point from) {
  std::ifstream in(timesFile, std::ios::binary);
  std::vector<int64_t> swaps;
  for (int64_t ns = 0; in.read(reinterpret_cast<char*>(&ns), sizeof ns);) swaps.push_back(ns);
  const int64_t start =
      std::chrono::duration_cast<std::chrono::nanoseconds>(from.time_since_epoch()).count();
  std::vector<double> lengths;
  for (size_t i = 1; i < swaps.size(); ++i)
    if (swaps[i - 1] >= start)
      lengths.push_back(static_cast<double>(swaps[i] - swaps[i - 1]) / 1e6);
  return lengths;
}

// A player's first launch in a window for `args`, with nothing cached: every frame from the line
// with `mark` (the first picture of a scene) to the end of the run is timed, and the worst one is
// the iteration's time. Mesa keeps compiled shaders under the cache folder, the game its sounds.
void TimeFirstLaunch(benchmark::State& state, const std::vector<std::string>& extra,
                     const std::string& mark) {
  if (!HaveDisplay()) {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  double worst = 0.0, over50 = 0.0, frames = 0.0, sumWorst = 0.0;
  for (auto _ : state) {
    const FreshFolder data, cache;
    const std::string times = cache.path + "/swap-times";
    std::vector<std::string> args = {LANESPLIT_GAME, "--data-dir", data.path, "--seed", "1",
                                     "--log-level",  "info"};
    args.insert(args.end(), extra.begin(), extra.end());
    const Environment env = {{"LD_PRELOAD", LANESPLIT_SWAP_TIMER},
                             {"LANESPLIT_SWAP_TIMES", times},
                             {"XDG_CACHE_HOME", cache.path},
                             {"MESA_SHADER_CACHE_DIR", cache.path + "/mesa"}};
    const Exit e = Run(args, env);
    std::ifstream log(data.path + "/lanesplit.log");
    std::string line, last;
    while (std::getline(log, line))
      if (line.find(mark) != std::string::npos) last = line;
    if (!e.ok || last.empty()) {
      state.SkipWithError("the game did not run to its end or never showed the scene");
      return;
    }
    const auto shown = std::chrono::steady_clock::time_point(
        std::chrono::nanoseconds(std::atoll(last.c_str() + last.find(mark) + mark.size())));
    const std::vector<double> lengths = FrameLengths(times, shown);
    double runWorst = 0.0;
    for (double ms : lengths) {
      runWorst = std::max(runWorst, ms);
      over50 += ms > 50.0 ? 1.0 : 0.0;
    }
    state.SetIterationTime(runWorst / 1000.0);
    worst = std::max(worst, runWorst);
    sumWorst += runWorst;
    frames += static_cast<double>(lengths.size());
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["worst_ms"] = worst;
  state.counters["mean_worst_ms"] = sumWorst / runs;
  state.counters["frames_over_50ms"] = over50 / runs;
  state.counters["frames"] = frames / runs;
}

// The splash from its first picture, its hold and the garage's first seconds.
void BM_FirstLaunchSplashToGarage(benchmark::State& state) {
  TimeFirstLaunch(state, {"--frames", "300"}, "first picture of scene 0 on screen at ");
}

// A first ride from its first picture: the countdown, riding (a boost when the autopilot takes
// one), the crash, its picture and the continue offer.
void BM_FirstLaunchRide(benchmark::State& state) {
  TimeFirstLaunch(state, {"--autopilot", "--crash-after", "20", "--frames", "900"},
                  "first picture of scene 2 on screen at ");
}

BENCHMARK(BM_HeadlessStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HeadlessRide)
    ->Arg(60)
    ->Arg(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_WindowStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowStartToFirstPicture)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowRidePeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstLaunchSplashToGarage)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_FirstLaunchRide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(DataDir());
  return 0;
}
