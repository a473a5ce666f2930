// Start-up and memory of the game itself, timed from outside: the built game is started as a
// child process, the way a player starts it, and its wall time and peak memory are read when it
// exits.
//
//   headless start to the first frame, and rides of 60 s and 600 s (how many times real time);
//   the window's start to its first frame on screen (and to the end of that one-frame run), and
//   to its first picture of the splash;
//   the window's peak memory during a ride, against the renderer benchmark drawing its reference
//   scene in the same size of window (the "reference probe"), as a ratio.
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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Exit {
  bool ok = false;
  std::chrono::steady_clock::time_point started;
  double seconds = 0.0;
  double cpuSeconds = 0.0;  // user and system time of all its threads
  double peakMiB = 0.0;
};

// Runs `args` (args[0] is the program) with its output thrown away.
Exit Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  Exit e;
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  e.started = start;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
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
    const Exit p = Run({LANESPLIT_RENDER_BENCH, "--benchmark_filter=BM_FoggedMeshes200x500",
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(DataDir());
  return 0;
}
