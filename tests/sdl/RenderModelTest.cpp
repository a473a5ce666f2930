// The engine-side render model: renderer materials and bounds, the main camera and its
// projection, fog amounts, the registry of drawables and particle simulation.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "tests/sdl/TestScene.h"

namespace {

using engine::GameObject;

class RenderModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
  }
  engine::RenderRegistry& Registry() { return engine_.System<engine::RenderRegistry>(); }
  engine::Engine engine_;
};

TEST_F(RenderModelTest, MaterialIsCopiedPerRendererOnFirstUseAndCopiesFollowIt) {
  auto shared = engine::Material::Create("paint", engine::Color(1, 0, 0, 1));
  GameObject* tpl = GameObject::CreateTemplate("Car");
  auto* r = tpl->AddComponent<engine::MeshRenderer>();
  r->sharedMaterial = shared;

  GameObject* a = engine::Instantiate(tpl);
  GameObject* b = engine::Instantiate(tpl);
  auto* ra = a->GetComponent<engine::MeshRenderer>();
  auto* rb = b->GetComponent<engine::MeshRenderer>();
  engine::Material* own = ra->material();
  own->color = engine::Color(0, 0, 1, 1);
  EXPECT_EQ(ra->material(), own);  // the same copy on later calls
  EXPECT_EQ(ra->sharedMaterial.get(), own);
  EXPECT_EQ(shared->color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(rb->sharedMaterial, shared);

  // A copy of a renderer with its own material starts from that material, and changing the
  // copy's material leaves the original's alone.
  GameObject* c = engine::Instantiate(a);
  auto* rc = c->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(rc->sharedMaterial.get(), own);
  rc->material()->color = engine::Color(0, 1, 0, 1);
  EXPECT_EQ(own->color, engine::Color(0, 0, 1, 1));

  // Assigning a new shared material replaces the copy; asking again copies the new one.
  auto other = engine::Material::Create("chrome", engine::Color(0.5f));
  ra->sharedMaterial = other;
  EXPECT_NE(ra->material(), other.get());
  EXPECT_EQ(ra->material()->color, engine::Color(0.5f));

  // Without any material the renderer gets a default one rather than a crash.
  auto* bare = GameObject::Create("bare")->AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(bare->drawnColor(), engine::Color(1.0f));
  ASSERT_NE(bare->material(), nullptr);
}

// A paint preview: a renderer given a material of its own draws it, says what colour it shows,
// and its own material() is that one, not a further copy.
TEST_F(RenderModelTest, ARendererGivenItsOwnMaterialDrawsAndReportsIt) {
  auto shared = engine::Material::Create("paint", engine::Color(1, 0, 0, 1));
  auto* r = GameObject::Create("Body")->AddComponent<engine::MeshRenderer>();
  r->sharedMaterial = shared;
  auto preview = std::make_shared<engine::Material>(*shared);
  preview->color = engine::Color(0, 0.5f, 1, 1);
  r->SetMaterial(preview);
  EXPECT_EQ(r->drawnColor(), engine::Color(0, 0.5f, 1, 1));
  EXPECT_EQ(r->drawnMaterial(), preview.get());
  EXPECT_EQ(r->material(), preview.get());
  EXPECT_EQ(shared->color, engine::Color(1, 0, 0, 1));
  r->SetMaterial(nullptr);
  EXPECT_EQ(r->drawnColor(), engine::Color(1.0f));
}

TEST_F(RenderModelTest, BoundsFollowTheWholeTransform) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->localPosition = glm::vec3(10, 0, 0);
  parent->transform()->localScale = glm::vec3(2.0f);
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalEulerAngles(glm::vec3(0, 90, 0));
  auto* r = child->AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(r->bounds().min, glm::vec3(10, 0, 0));  // no mesh: a point at the object
  r->mesh = sdltest::MakeBox(glm::vec3(1, 2, 4));
  const engine::Bounds b = r->bounds();
  // Turned a quarter: the 4-long side lies along x; then doubled.
  EXPECT_NEAR(b.Size().x, 8.0f, 1e-4f);
  EXPECT_NEAR(b.Size().y, 4.0f, 1e-4f);
  EXPECT_NEAR(b.Size().z, 2.0f, 1e-4f);
  EXPECT_NEAR(b.Center().x, 10.0f, 1e-4f);
}

TEST_F(RenderModelTest, MainCameraPrefersTheTaggedActiveOne) {
  EXPECT_EQ(engine::Camera::main(), nullptr);
  auto* first = GameObject::Create("first")->AddComponent<engine::Camera>();
  GameObject* taggedObj = GameObject::Create("tagged");
  taggedObj->tag = "MainCamera";
  auto* tagged = taggedObj->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), tagged);
  taggedObj->SetActive(false);
  EXPECT_EQ(engine::Camera::main(), first);
  first->enabled = false;
  EXPECT_EQ(engine::Camera::main(), nullptr);
  taggedObj->SetActive(true);
  GameObject::Destroy(taggedObj);
  engine_.Frame(1.0f / 30);
  EXPECT_EQ(engine::Camera::main(), nullptr);  // destroyed cameras leave the registry
}

TEST_F(RenderModelTest, ProjectionPutsRightOnTheRightAndUpAtTheTop) {
  GameObject* go = GameObject::Create("cam");
  go->transform()->localPosition = glm::vec3(0, 1, -10);
  auto* cam = go->AddComponent<engine::Camera>();
  const glm::mat4 vp = cam->ProjectionMatrix(cam->aspect()) * cam->ViewMatrix();
  const auto ndc = [&](glm::vec3 p) {
    const glm::vec4 c = vp * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
  };
  // Straight ahead: the centre of the screen, depth inside the clip range.
  const glm::vec3 ahead = ndc(glm::vec3(0, 1, 10));
  EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
  EXPECT_GT(ahead.z, -1.0f);
  EXPECT_LT(ahead.z, 1.0f);
  EXPECT_GT(ndc(glm::vec3(3, 1, 10)).x, 0.0f);  // +x is right in a left-handed world
  EXPECT_GT(ndc(glm::vec3(0, 4, 10)).y, 0.0f);
  EXPECT_LT(ndc(glm::vec3(0, 1, 5)).z, ndc(glm::vec3(0, 1, 50)).z);  // nearer is smaller depth

  // WorldToScreenPoint agrees with the GL matrices and inverts through ScreenToWorldPoint.
  const glm::vec3 world(3, 2, 20);
  const glm::vec3 screen = cam->WorldToScreenPoint(world);
  const glm::vec3 n = ndc(world);
  EXPECT_NEAR(screen.x, (n.x * 0.5f + 0.5f) * 1280, 1e-2f);
  EXPECT_NEAR(screen.y, (n.y * 0.5f + 0.5f) * 720, 1e-2f);
  EXPECT_NEAR(screen.z, 30.0f, 1e-4f);
  const glm::vec3 back = cam->ScreenToWorldPoint(screen);
  EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
  EXPECT_LT(cam->WorldToScreenPoint(glm::vec3(0, 1, -20)).z, 0.0f);  // behind the camera

  // Turned to look along +x, a point at +z is now on the left.
  go->transform()->SetEulerAngles(glm::vec3(0, 90, 0));
  EXPECT_LT(cam->WorldToScreenPoint(glm::vec3(5, 1, 0)).x, 640.0f);
  EXPECT_NEAR(cam->WorldToScreenPoint(glm::vec3(20, 1, -10)).x, 640.0f, 1e-2f);
}

TEST_F(RenderModelTest, FogFactorPerMode) {
  using engine::FogMode;
  using engine::RenderSettings;
  const struct {
    FogMode mode;
    float start, end, density, distance, expected;
  } cases[] = {
      {FogMode::Linear, 10, 110, 0, 5, 0.0f},  // before the start: clear
      {FogMode::Linear, 10, 110, 0, 60, 0.5f},
      {FogMode::Linear, 10, 110, 0, 500, 1.0f},  // past the end: only fog
      {FogMode::Linear, 50, 50, 0, 49, 0.0f},    // zero-width band: a hard edge, no division
      {FogMode::Linear, 50, 50, 0, 51, 1.0f},
      {FogMode::Exponential, 0, 0, 0.01f, 100, 1.0f - std::exp(-1.0f)},
      {FogMode::ExponentialSquared, 0, 0, 0.01f, 100, 1.0f - std::exp(-1.0f)},
      {FogMode::ExponentialSquared, 0, 0, 0.01f, 50, 1.0f - std::exp(-0.25f)},
      {FogMode::Exponential, 0, 0, 0.01f, -5, 0.0f},  // negative distances read as zero
  };
  RenderSettings::fog = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.mode) << " at " << c.distance);
    RenderSettings::fogMode = c.mode;
    RenderSettings::fogStartDistance = c.start;
    RenderSettings::fogEndDistance = c.end;
    RenderSettings::fogDensity = c.density;
    EXPECT_NEAR(RenderSettings::FogFactor(c.distance), c.expected, 1e-5f);
  }
  RenderSettings::fog = false;
  EXPECT_EQ(RenderSettings::FogFactor(1e6f), 0.0f);
}

TEST_F(RenderModelTest, RegistryListsDrawablesUntilTheyLeaveTheWorld) {
  GameObject* go = GameObject::Create("things");
  auto* r = go->AddComponent<engine::MeshRenderer>();
  auto* l = go->AddComponent<engine::Light>();
  auto* t = go->AddComponent<engine::TextMesh>();
  auto* p = go->AddComponent<engine::ParticleSystem>();
  GameObject* tpl = GameObject::CreateTemplate("template");
  tpl->AddComponent<engine::MeshRenderer>();  // templates never draw

  auto& reg = Registry();
  EXPECT_EQ(reg.Renderers(), std::vector<engine::MeshRenderer*>{r});
  EXPECT_EQ(reg.Lights(), std::vector<engine::Light*>{l});
  EXPECT_EQ(reg.TextMeshes(), std::vector<engine::TextMesh*>{t});
  EXPECT_EQ(reg.Particles(), std::vector<engine::ParticleSystem*>{p});
  EXPECT_EQ(reg.MainLight(), l);
  go->SetActive(false);  // listed still, but not drawn
  EXPECT_EQ(reg.Renderers().size(), 1u);
  EXPECT_EQ(reg.MainLight(), nullptr);

  GameObject::Destroy(go);
  engine_.Frame(1.0f / 30);
  EXPECT_TRUE(reg.Renderers().empty());
  EXPECT_TRUE(reg.Lights().empty());
  EXPECT_TRUE(reg.TextMeshes().empty());
  EXPECT_TRUE(reg.Particles().empty());
}

TEST_F(RenderModelTest, ParticlesEmitAtTheirRateAgeAndStayWithinTheirLimits) {
  auto* ps = GameObject::Create("snow")->AddComponent<engine::ParticleSystem>();
  ps->emissionRate = 10;
  ps->startLifetime = 1.0f;
  ps->startSpeed = 2.0f;
  ps->emitDirection = glm::vec3(0, -1, 0);
  ps->shapeBoxSize = glm::vec3(0.0f);
  ps->transform()->localPosition = glm::vec3(0, 5, 0);

  for (int i = 0; i < 15; ++i) ps->Simulate(0.05f);  // 0.75 s
  EXPECT_EQ(ps->particleCount(), 7u);                // whole particles only, the rest carried
  EXPECT_TRUE(ps->isPlaying());
  // The first one was born at 0.1 s and has fallen for 0.65 s at 2 m/s from the emitter.
  EXPECT_NEAR(ps->particles().front().position.y, 5.0f - 2.0f * 0.65f, 1e-3f);
  EXPECT_NEAR(ps->particles().front().age, 0.65f, 1e-4f);

  for (int i = 0; i < 20; ++i) ps->Simulate(0.05f);  // steady state: a second's worth live
  EXPECT_NEAR(static_cast<float>(ps->particleCount()), 10.0f, 1.0f);
  for (const auto& p : ps->particles()) EXPECT_LT(p.age, p.lifetime);

  ps->maxParticles = 3;
  ps->Clear();
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 3u);

  // Stopped systems emit no more, but what is alive plays out.
  ps->Stop();
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 3u);
  ps->Simulate(0.6f);
  EXPECT_EQ(ps->particleCount(), 0u);

  // A one-shot burst ends by itself after its duration.
  ps->loop = false;
  ps->duration = 0.3f;
  ps->maxParticles = 100;
  ps->Play();
  for (int i = 0; i < 10; ++i) ps->Simulate(0.05f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 3u);
}

TEST_F(RenderModelTest, ParticlesRepeatWithASeedAndNeverTouchTheGameRandomSource) {
  engine::Random::Seed(42);
  const uint64_t before = engine::Random::StateHash();
  auto make = [](uint32_t seed) {
    auto* ps = GameObject::Create("streaks")->AddComponent<engine::ParticleSystem>();
    ps->randomSeed = seed;
    ps->emissionRate = 50;
    ps->startSpeed = engine::MinMax(1.0f, 9.0f);
    ps->startSize = engine::MinMax(0.1f, 0.4f);
    ps->directionSpread = 0.5f;
    ps->shapeBoxSize = glm::vec3(4, 1, 4);
    for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
    return ps;
  };
  const auto* a = make(7);
  const auto* b = make(7);
  const auto* c = make(8);
  ASSERT_EQ(a->particleCount(), b->particleCount());
  ASSERT_GT(a->particleCount(), 0u);
  for (size_t i = 0; i < a->particleCount(); ++i) {
    EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    EXPECT_GE(a->particles()[i].size, 0.1f);
    EXPECT_LE(a->particles()[i].size, 0.4f);
    EXPECT_LE(std::abs(a->particles()[i].position.x), 2.0f + 9.0f);
  }
  EXPECT_NE(a->particles()[0].position, c->particles()[0].position);
  EXPECT_EQ(engine::Random::StateHash(), before);

  // The registry runs the simulation in the frame for active systems only, and only while
  // something draws the frames.
  auto* idle = GameObject::Create("idle")->AddComponent<engine::ParticleSystem>();
  idle->gameObject()->SetActive(false);
  const size_t aBefore = a->particleCount();
  engine_.Frame(0.1f);
  EXPECT_EQ(a->particleCount(), aBefore) << "nothing draws: nothing moves";
  engine_.renderHook = [] {};
  engine_.Frame(0.1f);
  EXPECT_EQ(a->particleCount(), aBefore + 5);  // 50 per second, none old enough to die
  EXPECT_EQ(idle->particleCount(), 0u);
  EXPECT_EQ(engine::Random::StateHash(), before);
}

TEST(TextureTest, PixelsSpritesAndBadInput) {
  auto t = engine::Texture::Create("t", 0, -3);  // nonsense size: still a drawable texture
  EXPECT_EQ(t->width, 1);
  EXPECT_EQ(t->height, 1);
  EXPECT_TRUE(t->Valid());

  auto tex = engine::Texture::Create("atlas", 4, 2, engine::Color(0, 0, 0, 1));
  const uint64_t rev = tex->revision;
  tex->SetPixel(3, 1, engine::Color(1, 0.5f, 0, 1));
  tex->SetPixel(4, 0, engine::Color(1.0f));  // outside: ignored
  EXPECT_NEAR(tex->GetPixel(3, 1).g, 0.5f, 1.0f / 255);
  EXPECT_EQ(tex->GetPixel(-1, 0), engine::Color(0.0f));
  tex->Fill(engine::Color(1.0f));
  EXPECT_GT(tex->revision, rev);  // refilled textures upload again

  auto s = engine::Sprite::Create("right half", tex, glm::vec4(2, 0, 2, 2));
  EXPECT_EQ(s->UvRect(), glm::vec4(0.5f, 0, 1, 1));
  EXPECT_EQ(engine::Sprite::Create("none", nullptr)->UvRect(), glm::vec4(0, 0, 1, 1));
}

}  // namespace
