// What the ride's look costs to draw: frames per second of the GLES renderer at 1280x720 on the
// real ride scene at speed in traffic, with every speed cue and world effect on, and with each of
// them switched off in turn (and the boost's and the rider's view added). Under Mesa's software
// rasteriser each effect's share of the frame is the difference to the full picture; after the
// benchmarks a summary measures those differences in interleaved rounds (see ReportCosts).
//
// Runs on an X display (xvfb-run -a) or, without one, on SDL's offscreen driver; with neither it
// reports the benchmarks as skipped. LANESPLIT_BENCH_SHOT=<folder> keeps a picture of each case.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchDisplay.h"
#include "bench/BenchRide.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/world/RideView.h"

namespace {

using bench::kHeight;
using bench::kWidth;
using engine::GameObject;

bench::Display& TheDisplay() {
  static bench::Display d("bench_ride_look");
  return d;
}

// The ride scene, ridden headless until the bike is at top speed among the traffic, then held.
struct Ride : bench::RideScene {
  Ride() {
    engine::Log::SetLevel(engine::Log::Level::Error);
    static const std::string data =
        (std::filesystem::temp_directory_path() / "lanesplit-bench-look").string();
    std::filesystem::create_directories(data);
    engine::Profile::Open(data + "/profile.db");
    engine::Profile::SetInt(game::ProfileKeys::RideView, game::RideView::Chase);
    engine::Screen::width = kWidth;
    engine::Screen::height = kHeight;
    Load();
    RideThrough([this] { driver->StepFrame(); });
    for (int i = 0; i < 30 * 12; ++i) driver->StepFrame();
    // Held still from here, so every case draws the same traffic.
    engine::Time::timeScale = 0.0f;
  }
  // Runs `frames` frames with the clock going, then holds the picture again.
  void RunFor(int frames) {
    engine::Time::timeScale = 1.0f;
    for (int i = 0; i < frames; ++i) driver->StepFrame();
    engine::Time::timeScale = 0.0f;
  }
  static Ride& Get() {
    static Ride r;
    return r;
  }
  void Each(const std::string& name, const std::function<void(GameObject*)>& f) {
    for (const auto& obj : engine->Objects())
      if (obj->name == name) f(obj.get());
  }
};

// What each case changes on the held ride, and how to undo it.
struct Change {
  std::function<void(Ride&)> apply, undo;
  bool runsTheClock = false;  // the world moves on while it applies, so the traffic differs
};

void SetActiveAll(Ride& r, const std::string& name, bool on) {
  r.Each(name, [on](GameObject* o) { o->SetActive(on); });
}

engine::TexturePtr g_clouds;  // the sky's cloud layer while a case has taken it away

void Draw(benchmark::State& state, const std::string& name, const Change& change) {
  bench::Display& d = TheDisplay();
  if (!d.ok) {
    state.SkipWithError("no display: neither X11 (DISPLAY) nor SDL's offscreen driver works");
    return;
  }
  Ride& ride = Ride::Get();
  if (change.apply) change.apply(ride);
  // One frame for the change to reach what is drawn (streak placement, lens), then time the
  // drawing alone.
  ride.driver->StepFrame();
  d.renderer->Render(kWidth, kHeight);
  glFinish();
  bench::Display::KeepShot("bench_ride_look_" + name);
  for (auto _ : state) d.Frame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = static_cast<double>(d.renderer->stats().triangles);
  if (change.undo) change.undo(ride);
}

const std::map<std::string, Change>& Cases() {
  static const std::map<std::string, Change> cases{
      {"0_full_look", {}},
      {"z_full_look_again", {}},  // the same picture last: how much the figures wander
      {"no_streaks",
       {[](Ride& r) { SetActiveAll(r, "Streaks", false); },
        [](Ride& r) { SetActiveAll(r, "Streaks", true); }}},
      {"no_shadows",
       {[](Ride& r) { SetActiveAll(r, "Shadow", false); },
        [](Ride& r) { SetActiveAll(r, "Shadow", true); }}},
      {"no_headlights",
       {[](Ride& r) { SetActiveAll(r, "Headlights", false); },
        [](Ride& r) { SetActiveAll(r, "Headlights", true); }}},
      {"no_clouds",
       {[](Ride&) { std::swap(g_clouds, engine::RenderSettings::skybox->mainTexture); },
        [](Ride&) { std::swap(g_clouds, engine::RenderSettings::skybox->mainTexture); }}},
      {"no_outlines",
       {[](Ride&) {
          for (auto* t : GameObject::Find("Canvas")->GetComponentsInChildren<engine::Text>(true))
            t->outlineWidth = -t->outlineWidth;
        },
        [](Ride&) {
          for (auto* t : GameObject::Find("Canvas")->GetComponentsInChildren<engine::Text>(true))
            t->outlineWidth = -t->outlineWidth;
        }}},
      // Last, as it lets the ride move on and so changes the traffic the cases after it draw.
      {"zz_boosting",
       {[](Ride& r) {
          r.gm->BoostEnter();
          r.RunFor(20);
        },
        [](Ride& r) {
          r.gm->BoostExit();
          r.RunFor(30);
        },
        true}},
      {"rider_view",
       {[](Ride&) {
          if (GameObject* c = GameObject::Find("Main Camera"))
            c->GetComponent<game::RideView>()->SetView(game::RideView::FirstPerson);
        },
        [](Ride&) {
          if (GameObject* c = GameObject::Find("Main Camera"))
            c->GetComponent<game::RideView>()->SetView(game::RideView::Chase);
        }}},
  };
  return cases;
}

// Milliseconds a frame of the held picture takes to draw, over `frames` frames.
double FrameMs(bench::Display& d, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) d.Frame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
             .count() /
         frames;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Each effect's cost, measured so that a shared, busy machine spoils it as little as possible:
// every case is drawn in turn, round after round, each against the full look of its own round
// (the boost lets the ride move on, so against the full look drawn right after it), and the
// median of the rounds counts, so a burst of load elsewhere spoils a round, not a figure.
void ReportCosts(int rounds, int frames) {
  bench::Display& d = TheDisplay();
  if (!d.ok) return;
  Ride& ride = Ride::Get();
  std::map<std::string, std::vector<double>> extra;
  std::vector<double> full;
  for (int round = 0; round < rounds; ++round) {
    double roundFull = 0.0;
    for (const auto& [name, change] : Cases()) {
      if (change.apply) change.apply(ride);
      ride.driver->StepFrame();
      FrameMs(d, 2);  // the change reaches the picture and the driver settles
      const double ms = FrameMs(d, frames);
      if (change.undo) change.undo(ride);
      if (name == "0_full_look") {
        roundFull = ms;
        full.push_back(ms);
        continue;
      }
      double against = roundFull;
      if (change.runsTheClock) {
        ride.driver->StepFrame();
        FrameMs(d, 2);
        against = FrameMs(d, frames);
      }
      extra[name].push_back(ms - against);
    }
  }
  std::printf("\nmedian of %d interleaved rounds of %d frames at %dx%d:\n", rounds, frames, kWidth,
              kHeight);
  const double f = Median(full);
  std::printf("  %-18s %6.2f ms a frame (%.0f fps), fastest round %.2f ms\n", "full look", f,
              1000.0 / f, *std::min_element(full.begin(), full.end()));
  for (const auto& [name, v] : extra) {
    const bool off = name.rfind("no_", 0) == 0;
    std::printf("  %-18s %+6.2f ms%s\n", off ? name.substr(3).c_str() : name.c_str(),
                off ? -Median(v) : Median(v), off ? " (what switching it off saves)" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetLevel(engine::Log::Level::Warn);
  for (const auto& [name, change] : Cases())
    benchmark::RegisterBenchmark(name.c_str(), [name = name, change = change](
                                                   benchmark::State& s) { Draw(s, name, change); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ReportCosts(15, 12);
  engine::Profile::Close();
  return 0;
}
