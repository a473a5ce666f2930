// Drawing a steady scene allocates nothing: every list, vertex stream and text layout the
// renderer needs is kept from frame to frame. Counted by replacing the global operator new.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/sdl/TestScene.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Not under the address sanitizer: it keeps its own allocator, and libraries bound to it (the
// software GL's compiler) would free through ours.
#ifndef __SANITIZE_ADDRESS__
constexpr bool kCounting = true;
void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed))
    g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// GCC sees free() meet a pointer from operator new and warns, not knowing both are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#else
constexpr bool kCounting = false;
#endif

namespace {

using engine::Color;
using engine::GameObject;

TEST(RenderAllocationTest, SteadyFramesAllocateNothing) {
  if (!kCounting) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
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

    for (int i = 0; i < 3; ++i) renderer.Render(320, 240);  // uploads, atlases, first growth
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 5; ++i) renderer.Render(320, 240);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(renderer.stats().meshDraws, 0);
  }
  SDL_Quit();
}

}  // namespace
