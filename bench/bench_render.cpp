// Frames per second of the GLES renderer at 1280x720: an empty frame (sky and fog, nothing in
// it), 200 meshes of 500 triangles each in linear fog, and the reference: 10,000 fogged triangles
// in one draw. Under Mesa's software rasteriser the cost follows triangles, covered pixels and
// the length of the fragment program, so the ratios say how much of the frame budget a scene takes.
//
// The real ride scene, stepped and drawn frame after frame (the game's step and the drawing, as
// the window pays for them), is measured against the reference in the same run: its frame should
// cost well under the reference's, in wall time and in processor time (every thread of the
// process, the rasteriser's included), and no frame after the first should stall.
//
// Runs on an X display (xvfb-run -a) or, without one, on SDL's offscreen driver; with neither
// it reports the benchmarks as skipped.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchDisplay.h"
#include "bench/BenchRide.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/ride/Autopilot.h"

namespace {

using bench::kHeight;
using bench::kWidth;

// A closed tube of 25 sides and 10 rings, 250 quads or 500 flat-shaded triangles, added to `m`
// with its foot at `at`.
void AddTube500(engine::Mesh& mesh, glm::vec3 at) {
  engine::Mesh* m = &mesh;
  constexpr int sides = 25, rings = 10;
  constexpr float radius = 0.6f, height = 2.0f;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < sides; ++s) {
      const float a0 = 6.2831853f * s / sides, a1 = 6.2831853f * (s + 1) / sides;
      const float y0 = height * r / rings, y1 = height * (r + 1) / rings;
      const glm::vec3 p[4] = {at + glm::vec3(radius * std::cos(a0), y0, radius * std::sin(a0)),
                              at + glm::vec3(radius * std::cos(a1), y0, radius * std::sin(a1)),
                              at + glm::vec3(radius * std::cos(a1), y1, radius * std::sin(a1)),
                              at + glm::vec3(radius * std::cos(a0), y1, radius * std::sin(a0))};
      const glm::vec3 n =
          glm::normalize(glm::vec3(std::cos((a0 + a1) / 2), 0, std::sin((a0 + a1) / 2)));
      const auto base = static_cast<uint32_t>(m->positions.size());
      for (const glm::vec3& v : p) {
        m->positions.push_back(v);
        m->normals.push_back(n);
        m->colors.push_back(engine::Color(0.8f, 0.3f + 0.05f * r, 0.2f, 1.0f));
      }
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
    }
  }
}

engine::MeshPtr Tube500() {
  auto m = std::make_shared<engine::Mesh>();
  AddTube500(*m, glm::vec3(0.0f));
  m->Touch();
  return m;
}

// The reference: 20 tubes in one mesh, 10,000 triangles in a single draw, in four lanes from
// near the camera into the fog as the 200 meshes stand.
engine::MeshPtr Tubes10k() {
  auto m = std::make_shared<engine::Mesh>();
  for (int i = 0; i < 20; ++i)
    AddTube500(*m, glm::vec3(-6.0f + 4.0f * (i % 4), 0.0f, 4.0f + 10.0f * (i / 4)));
  m->Touch();
  return m;
}

// Processor seconds of every thread of this process so far.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto secondsOf = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
}

// Per-case results the summary at the end compares, all from this run.
struct Measured {
  double fps = 0.0;
  double cpuMsPerFrame = 0.0;
};
enum Case { kEmpty, kMeshes200, kReference10k, kRide, kCases };
Measured g_measured[kCases];

// Times the loop of `state`, each iteration one drawn frame, into its counters and `into`.
template <class Frame>
void TimeFrames(benchmark::State& state, Case into, Frame&& frame) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  double worst = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    worst = std::max(worst,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["worst_ms"] = worst * 1000.0;
  const double cpuMs = frames > 0 ? 1000.0 * (CpuSeconds() - cpuStart) / frames : 0.0;
  state.counters["cpu_ms_per_frame"] = cpuMs;
  if (seconds > 0) g_measured[into] = {frames / seconds, cpuMs};
}

bench::Display& TheDisplay() {
  static bench::Display d("bench_render");
  return d;
}

void SetUpWorld(engine::Engine&) {
  using engine::RenderSettings;
  engine::Screen::width = kWidth;
  engine::Screen::height = kHeight;
  RenderSettings::Reset();
  RenderSettings::fog = true;
  RenderSettings::fogMode = engine::FogMode::Linear;
  RenderSettings::fogColor = engine::Color(0.75f, 0.8f, 0.85f, 1);
  RenderSettings::fogStartDistance = 20;
  RenderSettings::fogEndDistance = 220;
  RenderSettings::skybox = engine::Material::Create("sky");
  RenderSettings::skybox->SetColor("_SkyTint", engine::Color(0.3f, 0.5f, 0.9f, 1));
  RenderSettings::skybox->SetFloat("_Exposure", 1.3f);

  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->localPosition = glm::vec3(0, 3, -5);
  cam->transform()->SetEulerAngles(glm::vec3(8, 0, 0));
  cam->AddComponent<engine::Camera>();
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->transform()->SetEulerAngles(glm::vec3(50, -30, 0));
  sun->AddComponent<engine::Light>();
}

// `meshes` copies of `mesh` (none for the empty frame), timed into `into`.
void RunFrames(benchmark::State& state, Case into, int meshes, const engine::MeshPtr& mesh) {
  bench::Display& d = TheDisplay();
  if (!d.ok) {
    state.SkipWithError(
        "no display: neither X11 (DISPLAY) nor SDL's offscreen driver can open a 1280x720 window");
    return;
  }
  engine::Engine engine;
  app::StartServices(engine);
  SetUpWorld(engine);
  auto material = engine::Material::Create("traffic");
  for (int i = 0; i < meshes; ++i) {
    auto* r = engine::GameObject::Create("mesh")->AddComponent<engine::MeshRenderer>();
    // Four lanes of roadside objects from near the camera into the fog.
    r->transform()->localPosition = glm::vec3(-6.0f + 4.0f * (i % 4), 0.0f, 4.0f + 4.0f * (i / 4));
    r->sharedMaterial = material;
    r->mesh = mesh;
  }
  d.renderer->Render(kWidth, kHeight);  // uploads happen once, outside the timing
  glFinish();
  const long triangles = d.renderer->stats().triangles;
  bench::Display::KeepShot("bench_render_" + std::to_string(triangles));
  TimeFrames(state, into, [&] { d.Frame(); });
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["draws"] = d.renderer->stats().meshDraws;
  engine::RenderSettings::Reset();
}

void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, kEmpty, 0, nullptr); }
void BM_FoggedMeshes200x500(benchmark::State& state) {
  RunFrames(state, kMeshes200, 200, Tube500());
}
void BM_Reference10kFogged(benchmark::State& state) {
  RunFrames(state, kReference10k, 1, Tubes10k());
}

// The ride as the player sees it: the scene as the designer built it, the autopilot riding at
// speed, each iteration one game frame stepped and drawn.
void BM_RideSceneFrame(benchmark::State& state) {
  bench::Display& d = TheDisplay();
  if (!d.ok) {
    state.SkipWithError("no display for a 1280x720 window");
    return;
  }
  engine::Profile::Close();
  engine::Screen::width = kWidth;
  engine::Screen::height = kHeight;
  game::Autopilot::requested.enabled = true;
  {
    bench::RideScene ride;
    ride.Load();
    ride.engine->renderHook = [] {};  // something draws these frames (below)
    auto frame = [&] {
      ride.driver->StepFrame();
      d.Frame();
    };
    // Until the ride has appeared and the bike is under way.
    for (int i = 0; i < 150; ++i) frame();
    bench::Display::KeepShot("bench_render_ride");
    TimeFrames(state, kRide, frame);
    state.counters["triangles"] = static_cast<double>(d.renderer->stats().triangles);
    state.counters["draws"] = d.renderer->stats().meshDraws + d.renderer->stats().batchDraws;
  }
  game::Autopilot::requested.enabled = false;
  engine::RenderSettings::Reset();
  engine::Profile::Close();
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FoggedMeshes200x500)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Reference10kFogged)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RideSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetLevel(engine::Log::Level::Warn);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Measured& empty = g_measured[kEmpty];
  const Measured& meshes = g_measured[kMeshes200];
  const Measured& reference = g_measured[kReference10k];
  const Measured& ride = g_measured[kRide];
  if (empty.fps > 0 && meshes.fps > 0)
    std::printf(
        "empty frame %.0f fps, 200 fogged meshes %.0f fps: the scene costs %.1fx an empty frame\n",
        empty.fps, meshes.fps, empty.fps / meshes.fps);
  if (reference.fps > 0 && ride.fps > 0)
    std::printf(
        "ride scene %.0f fps, reference (10k fogged triangles, one draw) %.0f fps: the ride frame "
        "costs %.2fx the reference's in wall time, %.2fx in processor time (%.1f ms against "
        "%.1f ms a frame)\n",
        ride.fps, reference.fps, reference.fps / ride.fps,
        reference.cpuMsPerFrame > 0 ? ride.cpuMsPerFrame / reference.cpuMsPerFrame : 0.0,
        ride.cpuMsPerFrame, reference.cpuMsPerFrame);
  return 0;
}
