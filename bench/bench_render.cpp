// Frames per second of the GLES renderer at 1280x720: an empty frame (sky and fog, nothing in
// it) against 200 meshes of 500 triangles each in linear fog, the size of a busy ride scene.
// Under Mesa's software rasteriser the cost follows triangles and covered pixels, so the ratio
// says how much of the frame budget the scene itself takes.
//
// The real ride scene, stepped and drawn frame after frame (the game's step and the drawing, as
// the window pays for them), is measured against that reference scene in the same run: its
// frame should cost well under the reference's, and no frame after the first should stall.
//
// Runs on an X display (xvfb-run -a) or, without one, on SDL's offscreen driver; with neither
// it reports the benchmarks as skipped.
#include <benchmark/benchmark.h>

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

// A closed tube of 25 sides and 10 rings: 250 quads, 500 flat-shaded triangles.
engine::MeshPtr Tube500() {
  auto m = std::make_shared<engine::Mesh>();
  constexpr int sides = 25, rings = 10;
  constexpr float radius = 0.6f, height = 2.0f;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < sides; ++s) {
      const float a0 = 6.2831853f * s / sides, a1 = 6.2831853f * (s + 1) / sides;
      const float y0 = height * r / rings, y1 = height * (r + 1) / rings;
      const glm::vec3 p[4] = {{radius * std::cos(a0), y0, radius * std::sin(a0)},
                              {radius * std::cos(a1), y0, radius * std::sin(a1)},
                              {radius * std::cos(a1), y1, radius * std::sin(a1)},
                              {radius * std::cos(a0), y1, radius * std::sin(a0)}};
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
  m->Touch();
  return m;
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

double g_fps[3] = {0, 0, 0};

void RunFrames(benchmark::State& state, int meshes) {
  bench::Display& d = TheDisplay();
  if (!d.ok) {
    state.SkipWithError(
        "no display: neither X11 (DISPLAY) nor SDL's offscreen driver can open a 1280x720 window");
    return;
  }
  engine::Engine engine;
  app::StartServices(engine);
  SetUpWorld(engine);
  auto mesh = Tube500();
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
  bench::Display::KeepShot("bench_render_" + std::to_string(meshes));
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) d.Frame();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = static_cast<double>(d.renderer->stats().triangles);
  if (seconds > 0) g_fps[meshes == 0 ? 0 : 1] = static_cast<double>(state.iterations()) / seconds;
  engine::RenderSettings::Reset();
}

void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, 0); }
void BM_FoggedMeshes200x500(benchmark::State& state) { RunFrames(state, 200); }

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
    double worst = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      frame();
      worst = std::max(
          worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["worst_ms"] = worst * 1000.0;
    state.counters["triangles"] = static_cast<double>(d.renderer->stats().triangles);
    if (seconds > 0) g_fps[2] = static_cast<double>(state.iterations()) / seconds;
  }
  game::Autopilot::requested.enabled = false;
  engine::RenderSettings::Reset();
  engine::Profile::Close();
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FoggedMeshes200x500)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RideSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetLevel(engine::Log::Level::Warn);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_fps[0] > 0 && g_fps[1] > 0)
    std::printf(
        "empty frame %.0f fps, 200 fogged meshes %.0f fps: the scene costs %.1fx an empty frame\n",
        g_fps[0], g_fps[1], g_fps[0] / g_fps[1]);
  if (g_fps[1] > 0 && g_fps[2] > 0)
    std::printf("ride scene %.0f fps: its frame costs %.2fx the reference scene's\n", g_fps[2],
                g_fps[1] / g_fps[2]);
  return 0;
}
