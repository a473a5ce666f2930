// Drawing a steady frame allocates nothing: every list, vertex stream, text layout and label the
// renderer needs is kept from frame to frame, so a ride never waits on the allocator mid-frame.
//
// Counted by replacing the global operator new for this program. That works under the address
// sanitizer too: it still sees every block through malloc and free, which ours calls. Only the
// thread that asks is counted, so a worker's allocations (a connectivity check, the mixer) never
// land on the draw. The first few counted allocations keep their stack, to show where they are.
#include <SDL2/SDL.h>
#include <execinfo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>

#include "content/scenes/DirectLaunch.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/EventSystem.h"
#include "game/ride/Autopilot.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/PoseInterpolator.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/sdl/TestScene.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Where this thread's allocations are being counted, or null.
thread_local long* t_counter = nullptr;

struct Stack {
  void* frames[28];
  int depth = 0;
};
constexpr int kStacksKept = 3;
thread_local Stack t_stacks[kStacksKept];
thread_local int t_stacksTaken = 0;

void Count() {
  if (!t_counter) return;
  ++*t_counter;
  // backtrace() allocates nothing once it has run (it runs at the start of every count).
  if (t_stacksTaken < kStacksKept) {
    Stack& s = t_stacks[t_stacksTaken++];
    s.depth = backtrace(s.frames, 28);
  }
}

// Counts this thread's allocations into `counter` while it lives, keeping the first stacks.
class Counting {
 public:
  explicit Counting(long& counter) {
    void* warm[1];
    backtrace(warm, 1);
    t_stacksTaken = 0;
    t_counter = &counter;
  }
  ~Counting() { t_counter = nullptr; }
  Counting(const Counting&) = delete;
  Counting& operator=(const Counting&) = delete;
};

// The stacks kept by the last Counting.
void PrintStacks(const char* what) {
  for (int k = 0; k < t_stacksTaken; ++k) {
    std::fprintf(stderr, "an allocation in %s:\n", what);
    const Stack& s = t_stacks[k];
#ifdef __SANITIZE_ADDRESS__
    for (int i = 0; i < s.depth; ++i) {
      char line[512];
      __sanitizer_symbolize_pc(s.frames[i], "%p %F %L", line, sizeof line);
      std::fprintf(stderr, "    #%d %s\n", i, line);
    }
#else
    backtrace_symbols_fd(s.frames, s.depth, 2);
#endif
  }
}

}  // namespace

void* operator new(std::size_t n) {
  Count();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// The sanitizer has its own of every form; a library calling one of them would free through ours.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// GCC sees free() meet a pointer from operator new and warns, not knowing both are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using engine::Color;
using engine::GameObject;

TEST(RenderAllocationTest, SteadyFramesOfAPlainSceneAllocateNothing) {
  if (!sdltest::PrepareDisplay() || SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display";
  {
    platform::SdlWindow window;
    ASSERT_TRUE(window.Open("allocations", 320, 240, false, 0));
    platform::GlRenderer renderer;
    ASSERT_TRUE(renderer.Init());
    engine::Engine eng;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::skybox = engine::Material::Create("sky");

    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->localPosition = glm::vec3(0, 1, -8);
    cam->AddComponent<engine::Camera>();
    GameObject::Create("Sun")->AddComponent<engine::Light>();
    auto box = sdltest::MakeBox(glm::vec3(1));
    auto glass = engine::Material::Create("glass", Color(1, 1, 1, 0.5f));
    glass->transparent = true;
    for (int i = 0; i < 20; ++i) {
      auto* r = GameObject::Create("box")->AddComponent<engine::MeshRenderer>();
      r->transform()->localPosition = glm::vec3(i % 5 - 2, 0, i / 5 * 2);
      r->mesh = box;
      r->sharedMaterial = i % 3 ? engine::Material::Create("paint") : glass;
    }
    auto* text = GameObject::Create("sign")->AddComponent<engine::TextMesh>();
    text->text = "Speed 120\nkm/h";
    auto* ps = GameObject::Create("snow")->AddComponent<engine::ParticleSystem>();
    ps->emissionRate = 0;
    ps->startLifetime = 100.0f;
    ps->Emit(200);
    ps->renderMode = engine::ParticleRenderMode::Stretched;

    // Uploads, atlases, first growth, and the rasteriser's programs prepared (which the GL
    // driver's compiler allocates for).
    for (int i = 0; i < 3 || !renderer.Warmed(); ++i) renderer.Render(320, 240);
    long allocations = 0;
    {
      Counting counting(allocations);
      for (int i = 0; i < 5; ++i) renderer.Render(320, 240);
    }
    EXPECT_EQ(allocations, 0);
    if (allocations) PrintStacks("a draw");
    EXPECT_GT(renderer.stats().meshDraws, 0);
  }
  SDL_Quit();
}

// The real scenes, stepped and drawn as the window does it: after each game step the poses are
// blended part way and the world, the HUD and the panels drawn. A draw that had something new to
// show (a first texture, glyph or mesh, so an upload) may allocate for it; every other draw must
// allocate nothing. Each step is drawn twice, as the window draws at twice the game's rate and
// more, so the second draw of a step is always steady. The steps are counted too, for the log.
class RenderAllocationWindowTest : public ::testing::Test {
 protected:
  static constexpr int kW = 640, kH = 360;

  struct Counts {
    long steadyDraws = 0;
    long inSteadyDraws = 0;  // allocations in draws with nothing new to upload
    long inFirstShows = 0;   // allocations in draws that uploaded something
    long inSteps = 0;
  };

  void SetUp() override {
    if (!sdltest::PrepareDisplay() || SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display";
    engine::Profile::Close();
    engine::Input::Reset();
    engine::Random::Seed(7);
    game::Constant::ResetToInitialValues();
  }
  void TearDown() override {
    game::Autopilot::requested = {};
    game::Constant::ResetToInitialValues();
    engine::Profile::Close();
    SDL_Quit();
  }

  // Loads scene `index` and runs `from` + `counted` steps, counting the last `counted`. `before`
  // runs ahead of every step with the step's number, from 1.
  Counts Run(engine::Engine& engine, int index, long from, long counted,
             const std::function<void(long)>& before = {}) {
    Counts counts;
    platform::SdlWindow window;
    if (!window.Open("allocations", kW, kH, false, 0)) {
      ADD_FAILURE() << "no window";
      return counts;
    }
    platform::GlRenderer renderer;
    if (!renderer.Init()) {
      ADD_FAILURE() << "no renderer";
      return counts;
    }
    engine::Screen::width = kW;
    engine::Screen::height = kH;
    engine.framesDrawn = true;
    platform::PoseInterpolator poses;
    const auto uploads = [&] {
      return renderer.textures().uploads() + renderer.meshes().uploads();
    };
    const auto draw = [&](float alpha) {
      poses.Blend(alpha);
      renderer.Render(kW, kH);
      poses.Restore();
    };
    engine::SceneManager::LoadSceneAsync(index);
    long ignored = 0;
    for (long step = 1; step <= from + counted; ++step) {
      if (before) before(step);
      const bool counting = step > from;
      {
        Counting c(counting ? counts.inSteps : ignored);
        engine.Frame(1.0f / 30.0f);
        poses.Capture(engine);
      }
      for (const float alpha : {0.5f, 1.0f}) {
        const auto uploadsBefore = uploads();
        long allocations = 0;
        {
          Counting c(allocations);
          draw(alpha);
        }
        window.Swap();
        if (!counting) continue;
        if (uploads() != uploadsBefore) {
          counts.inFirstShows += allocations;
          continue;
        }
        ++counts.steadyDraws;
        counts.inSteadyDraws += allocations;
        if (allocations && counts.inSteadyDraws == allocations) PrintStacks("a steady draw");
      }
    }
    engine.framesDrawn = false;
    std::printf(
        "%ld steps counted: %ld steady draws, %ld allocations in them, %ld in draws showing "
        "something new, %ld in the steps\n",
        counted, counts.steadyDraws, counts.inSteadyDraws, counts.inFirstShows, counts.inSteps);
    return counts;
  }
};

TEST_F(RenderAllocationWindowTest, ARideWithItsHudAllocatesNothingToDraw) {
  engine::Engine engine;
  sdltest::StartGame(engine);
  content::HandOverBikeForDirectRide(game::Constant::bikeIndex);
  // It rides the lines between the lanes, passing close for combos and boosting now and then.
  game::Autopilot::requested.enabled = true;
  // From the countdown on: the numbers, the first passes and their popups, the speed-up.
  const Counts counts = Run(engine, 2, 150, 180);
  ASSERT_NE(game::GameManager::instance, nullptr);
  EXPECT_EQ(game::GameManager::instance->presentstate, game::GameManager::PlayerStates::move);
  EXPECT_GE(counts.steadyDraws, 180);
  EXPECT_EQ(counts.inSteadyDraws, 0);
}

TEST_F(RenderAllocationWindowTest, TheGarageWithTheFocusShowingAllocatesNothingToDraw) {
  engine::Engine engine;
  sdltest::StartGame(engine);
  // Keys in use, once the garage is up: the focused widget shows lighter inside its ring.
  const Counts counts = Run(engine, 1, 100, 60, [&](long step) {
    if (step == 90) engine.System<engine::EventSystem>().focus().Reveal();
  });
  EXPECT_NE(engine.System<engine::EventSystem>().focus().Focused(), nullptr);
  EXPECT_GE(counts.steadyDraws, 60);
  EXPECT_EQ(counts.inSteadyDraws, 0);
}

}  // namespace
