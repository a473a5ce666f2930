// Opens the real window, renders a small scene through the whole driver (RunSdl with a
// scripted screenshot) and checks the picture: the sky meets the fog at the horizon, the lit
// face of a box is brighter than its shaded face, and the UI's textured image and its text, and
// a line of 3D text, appear where they were placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlDriver.h"
#include "tests/sdl/Picture.h"
#include "tests/sdl/TestScene.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr int kW = 640, kH = 360;
const Color kFog(0.85f, 0.55f, 0.30f, 1.0f);
const Color kSkyTint(0.15f, 0.35f, 0.90f, 1.0f);

using sdltest::LoadPng;
using sdltest::Picture;

GameObject* UiElement(const char* name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                      glm::vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<engine::RectTransform>()->Place(anchor, pos, size);
  return go;
}

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sdltest::PrepareDisplay())
      GTEST_SKIP()
          << "no display: neither X11 (DISPLAY) nor SDL's offscreen driver can open a window";
    savedRate_ = engine::Application::targetFrameRate;
    engine::Application::targetFrameRate = 0;  // as fast as it renders
    dir_ = sdltest::ShotFolder("sdl-test");
  }
  void TearDown() override {
    engine::Application::targetFrameRate = savedRate_;
    std::error_code ec;
    if (!dir_.empty() && !std::getenv("LANESPLIT_KEEP_SCREENSHOTS"))
      std::filesystem::remove_all(dir_, ec);
  }

  void BuildScene() {
    using engine::RenderSettings;
    RenderSettings::fog = true;
    RenderSettings::fogMode = engine::FogMode::Linear;
    RenderSettings::fogColor = kFog;
    RenderSettings::fogStartDistance = 10.0f;
    RenderSettings::fogEndDistance = 60.0f;
    RenderSettings::ambientLight = Color(0.15f, 0.15f, 0.15f, 1.0f);
    RenderSettings::skybox = engine::Material::Create("sky");
    RenderSettings::skybox->SetColor("_SkyTint", kSkyTint);
    RenderSettings::skybox->SetColor("_GroundColor", Color(0.3f, 0.25f, 0.2f, 1.0f));
    RenderSettings::skybox->SetFloat("_Exposure", 1.3f);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = glm::vec3(0, 0, -6);
    cam->AddComponent<engine::Camera>();

    // The light travels along +x, so faces turned toward -x are lit.
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(glm::vec3(0, 90, 0));
    sun->AddComponent<engine::Light>()->intensity = 1.0f;

    // Turned 45° so the camera sees a face toward -x (left on screen) and one toward +x.
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetEulerAngles(glm::vec3(0, 45, 0));
    auto* r = box->AddComponent<engine::MeshRenderer>();
    r->mesh = sdltest::MakeBox(glm::vec3(2.0f));
    r->sharedMaterial = engine::Material::Create("box", Color(0.9f, 0.9f, 0.9f, 1.0f));

    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->localPosition = glm::vec3(1.6f, 1.6f, 0.0f);
    auto* tm = sign->AddComponent<engine::TextMesh>();
    tm->text = "GO";
    tm->color = Color(1, 1, 0, 1);
    tm->characterSize = 0.6f;
    tm->fontSize = 10;  // a 0.6-unit line
    tm->bold = true;

    // Two still clouds of particles left of the box: round magenta dots above, cyan streaks
    // (stretched along their slow upward drift) below.
    const auto cloud = [](const char* name, glm::vec3 pos, Color color,
                          engine::ParticleRenderMode mode) {
      GameObject* go = GameObject::Create(name);
      go->transform()->localPosition = pos;
      auto* ps = go->AddComponent<engine::ParticleSystem>();
      ps->playOnAwake = false;
      ps->shapeBoxSize = glm::vec3(1.0f, 0.4f, 0.2f);
      ps->startLifetime = 100.0f;
      ps->startSpeed = mode == engine::ParticleRenderMode::Stretched ? 0.01f : 0.0f;
      ps->emitDirection = glm::vec3(0, 1, 0);
      ps->startSize = 0.25f;
      ps->startColor = color;
      ps->renderMode = mode;
      ps->lengthScale = 2000.0f;  // 0.01 m/s drawn as a 2 m streak
      ps->Emit(40);
    };
    cloud("Dots", glm::vec3(-3.2f, 1.2f, 0), Color(1, 0, 1, 1),
          engine::ParticleRenderMode::Billboard);
    cloud("Streaks", glm::vec3(-3.2f, -2.4f, 0), Color(0, 1, 1, 1),
          engine::ParticleRenderMode::Stretched);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    auto checker = engine::Texture::Create("checker", 2, 2);
    checker->SetPixel(0, 0, Color(1, 0, 0, 1));
    checker->SetPixel(1, 1, Color(1, 0, 0, 1));
    checker->SetPixel(1, 0, Color(0, 1, 0, 1));
    checker->SetPixel(0, 1, Color(0, 1, 0, 1));
    checker->filterMode = engine::FilterMode::Point;
    auto* img = UiElement("Checker", canvas->transform(), {0, 0}, {20, 20}, {128, 128})
                    ->AddComponent<engine::Image>();
    img->sprite = engine::Sprite::Create("checker", checker);

    GameObject* panel = UiElement("Panel", canvas->transform(), {0, 1}, {20, -20}, {700, 90});
    panel->AddComponent<engine::Image>()->color = Color(0, 0, 0, 1);
    GameObject* label = UiElement("Label", panel->transform(), {0, 0}, {0, 0}, {700, 90});
    label->GetComponent<engine::RectTransform>()->Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Lanesplit 0123";
    text->fontSize = 56;
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->color = Color(1, 1, 1, 1);
  }

  // Runs the driver until it writes the screenshot, then loads it.
  Picture Shoot(const std::string& name, int frames) {
    platform::SdlOptions o;
    o.width = kW;
    o.height = kH;
    o.screenshotPath = (dir_ / name).string();
    o.screenshotFrames = frames;
    o.maxFrames = frames + 10;
    EXPECT_EQ(platform::RunSdl(engine_, o), 0);
    Picture p;
    EXPECT_TRUE(LoadPng(o.screenshotPath, p)) << o.screenshotPath;
    return p;
  }

  engine::Engine engine_;
  std::filesystem::path dir_;
  int savedRate_ = 30;
};

TEST_F(SdlWindowTest, RendersFogSkyLitMeshImageAndText) {
  BuildScene();
  const Picture p = Shoot("scene.png", 3);
  ASSERT_EQ(p.w, kW);
  ASSERT_EQ(p.h, kH);

  // The camera looks level, so the horizon is the middle row: pure fog colour there.
  for (int x : {4, kW - 4}) {
    const glm::vec3 c = p.At(x, kH / 2);
    EXPECT_NEAR(c.r, kFog.r, 0.03f) << "x=" << x;
    EXPECT_NEAR(c.g, kFog.g, 0.03f) << "x=" << x;
    EXPECT_NEAR(c.b, kFog.b, 0.03f) << "x=" << x;
  }
  // High up the sky shows its tint: blue over red, unlike the fog.
  const glm::vec3 zenith = p.At(kW / 2, kH - 100);
  EXPECT_GT(zenith.b, zenith.r + 0.2f);

  // The box spans the middle; its left face takes the light, its right one only ambient.
  const float lit = p.Luma(kW / 2 - 40, kH / 2);
  const float shaded = p.Luma(kW / 2 + 40, kH / 2);
  EXPECT_GT(lit, 0.45f);
  EXPECT_LT(shaded, 0.25f);
  EXPECT_GT(lit, shaded + 0.3f);

  // The 2x2 checker image at (20,20)-(148,148) on a 1280x720 layout: half size on this screen,
  // so 10..74 in pixels. Its bottom-left quarter is red and the bottom-right green.
  const glm::vec3 red = p.At(26, 26), green = p.At(68, 26), topLeft = p.At(26, 68);
  EXPECT_GT(red.r, 0.9f);
  EXPECT_LT(red.g, 0.1f);
  EXPECT_GT(green.g, 0.9f);
  EXPECT_LT(green.r, 0.1f);
  EXPECT_GT(topLeft.g, 0.9f);

  // Text: white glyphs on the black panel (10..360 x 300..345 here). A line of glyphs covers a
  // part of the panel, not none of it and not all of it.
  int white = 0, total = 0;
  for (int y = 302; y < 344; ++y)
    for (int x = 12; x < 358; ++x, ++total)
      if (p.Luma(x, y) > 0.7f) ++white;
  EXPECT_GT(white, total / 30) << white << " of " << total;
  EXPECT_LT(white, total / 2) << white << " of " << total;

  // The yellow 3D "GO" stands above and right of the box.
  int yellow = 0;
  for (int y = kH / 2; y < kH - 60; ++y)
    for (int x = kW / 2; x < kW - 60; ++x) {
      const glm::vec3 c = p.At(x, y);
      if (c.r > 0.8f && c.g > 0.8f && c.b < 0.3f) ++yellow;
    }
  EXPECT_GT(yellow, 50);

  // Particles: magenta dots in the upper left of the box, cyan streaks below them, each
  // covering some of their area without filling it.
  int magenta = 0, cyan = 0, tallestCyanRun = 0;
  for (int x = 60; x < kW / 2 - 60; ++x) {
    int run = 0;
    for (int y = 0; y < kH; ++y) {
      const glm::vec3 c = p.At(x, y);
      if (c.r > 0.8f && c.b > 0.8f && c.g < 0.3f) ++magenta;
      const bool isCyan = c.g > 0.8f && c.b > 0.8f && c.r < 0.3f;
      cyan += isCyan;
      run = isCyan ? run + 1 : 0;
      tallestCyanRun = std::max(tallestCyanRun, run);
    }
  }
  EXPECT_GT(magenta, 100);
  EXPECT_GT(cyan, 100);
  EXPECT_GT(tallestCyanRun, 30);  // streaks are long, dots are not
}

TEST_F(SdlWindowTest, WithoutACameraTheUiStillDrawsOverBlack) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  auto* img = UiElement("Bar", canvas->transform(), {0, 0}, {0, 0}, {1280, 360})
                  ->AddComponent<engine::Image>();
  img->color = Color(0, 0, 1, 1);
  img->type = engine::ImageType::Filled;
  img->fillMethod = engine::FillMethod::Horizontal;
  img->SetFillAmount(0.25f);
  const Picture p = Shoot("ui-only.png", 1);
  ASSERT_EQ(p.w, kW);
  EXPECT_GT(p.At(kW / 8, kH / 4).b, 0.9f);       // inside the filled quarter
  EXPECT_LT(p.At(kW / 2, kH / 4).b, 0.1f);       // past the fill
  EXPECT_LT(p.Luma(kW / 2, 3 * kH / 4), 0.05f);  // above the bar: the black of no camera
}

// Particles are only looked at, so they move only where frames are drawn: in the window they
// are emitted and fly; headless, and once the window has closed, they stand still.
TEST_F(SdlWindowTest, ParticlesMoveOnlyWhileTheWindowDrawsThem) {
  GameObject* go = GameObject::Create("Sparks");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->emissionRate = 60.0f;
  ps->startLifetime = 100.0f;
  engine_.Frame(0.1f);
  EXPECT_EQ(ps->particleCount(), 0u);  // no window yet: nothing to look at
  platform::SdlOptions o;
  o.width = 320;
  o.height = 240;
  o.maxFrames = 10;
  ASSERT_EQ(platform::RunSdl(engine_, o), 0);
  const size_t emitted = ps->particleCount();
  EXPECT_GT(emitted, 0u);
  engine_.Frame(0.1f);
  EXPECT_EQ(ps->particleCount(), emitted);
}

}  // namespace
