// The GL renderer drawn straight into a window and read back: upload caching, material modes,
// fog on meshes matching the engine's fog formula, and the UI's fill shapes.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/sdl/TestScene.h"

namespace {

using engine::Color;
using engine::GameObject;

// The fixed sample points in the tests below, such as kW / 4 or the literal (208, 108), assume a
// drawable of this size. Changing it means working those points out again.
constexpr int kW = 320, kH = 240;

class GlRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!sdltest::PrepareDisplay() || SDL_Init(SDL_INIT_VIDEO) != 0) return;
    window_ = new platform::SdlWindow();
    if (!window_->Open("renderer test", kW, kH, false, 0)) return;
    renderer_ = new platform::GlRenderer();
    if (!renderer_->Init()) {
      delete renderer_;
      renderer_ = nullptr;
      return;
    }
    // Its first frames prepare the rasteriser's programs, with textures and a mesh of their own:
    // done before the tests count uploads.
    for (int i = 0; i < 100 && !renderer_->Warmed(); ++i) renderer_->Render(kW, kH);
  }
  static void TearDownTestSuite() {
    delete renderer_;
    delete window_;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
  }
  void SetUp() override {
    if (!renderer_)
      GTEST_SKIP()
          << "no display: neither X11 (DISPLAY) nor SDL's offscreen driver can open a window";
    size_ = window_->DrawableSize();
    engine::Screen::width = size_.x;
    engine::Screen::height = size_.y;
  }

  // Renders directly, without running an engine frame, so a change made by a test has to show
  // through the renderer alone. At reads the pixels stored here, so it needs a Draw first and
  // again after each change.
  void Draw() {
    renderer_->Render(size_.x, size_.y);
    platform::ReadFramebuffer(size_.x, size_.y, pixels_);
  }
  // x from the left, y from the bottom.
  glm::vec3 At(int x, int y) const {
    // The buffer holds the top row first, so y is flipped: in a 320 by 240 drawable, At(11, 11)
    // reads row 228, at byte (228 * 320 + 11) * 4 = 291884. Nothing clamps x and y, so they must
    // lie inside the drawable.
    const size_t i = (static_cast<size_t>(size_.y - 1 - y) * size_.x + x) * 4;
    return glm::vec3(pixels_[i], pixels_[i + 1], pixels_[i + 2]) / 255.0f;
  }
  // The camera keeps its default rotation and looks along +z, so a larger z is further away.
  // Clearing to black makes a pixel that no mesh covers read as zero.
  engine::Camera* AddCamera(const glm::vec3& pos) {
    GameObject* go = GameObject::Create("Main Camera");
    go->transform()->localPosition = pos;
    auto* c = go->AddComponent<engine::Camera>();
    c->clearFlags = engine::CameraClearFlags::SolidColor;
    c->clearColor = Color(0, 0, 0, 1);
    return c;
  }
  // When a mesh is passed, size is ignored. Tests use this to share one mesh between two objects
  // or to draw a hand-made one.
  engine::MeshRenderer* AddBox(const glm::vec3& pos, const glm::vec3& size, engine::MaterialPtr m,
                               engine::MeshPtr mesh = nullptr) {
    auto* r = GameObject::Create("box")->AddComponent<engine::MeshRenderer>();
    r->transform()->localPosition = pos;
    r->mesh = mesh ? mesh : sdltest::MakeBox(size);
    r->sharedMaterial = std::move(m);
    return r;
  }

  static inline platform::SdlWindow* window_ = nullptr;
  static inline platform::GlRenderer* renderer_ = nullptr;
  glm::ivec2 size_{0};
  std::vector<uint8_t> pixels_;
  engine::Engine engine_;
};

TEST_F(GlRendererTest, MeshesAndTexturesUploadOncePerRevision) {
  AddCamera(glm::vec3(0, 0, -5));
  auto mesh = sdltest::MakeBox(glm::vec3(1));
  auto tex = engine::Texture::Create("stripes", 4, 4, Color(1, 0, 0, 1));
  auto mat = engine::Material::Create("m");
  mat->mainTexture = tex;
  AddBox(glm::vec3(-1, 0, 0), glm::vec3(1), mat, mesh);
  AddBox(glm::vec3(1, 0, 0), glm::vec3(1), mat, mesh);  // shares mesh and texture

  // Earlier tests have already uploaded to the shared renderer, so the counts are checked as
  // differences from here.
  const uint64_t meshes = renderer_->meshes().uploads(), textures = renderer_->textures().uploads();
  for (int i = 0; i < 3; ++i) Draw();
  EXPECT_EQ(renderer_->meshes().uploads(), meshes + 1);
  EXPECT_EQ(renderer_->textures().uploads(), textures + 1);
  // The stats cover the last Render alone: after three draws they still show two boxes of 12
  // triangles each.
  EXPECT_EQ(renderer_->stats().meshDraws, 2);
  EXPECT_EQ(renderer_->stats().triangles, 24);

  // Editing the data isn't enough; Touch marks a new revision. Of the two draws that follow, the
  // first uploads again and the second must reuse that upload, which gives the + 2.
  mesh->positions[0].x += 0.1f;
  mesh->Touch();
  tex->SetPixel(0, 0, Color(0, 1, 0, 1));
  tex->Touch();
  Draw();
  Draw();
  EXPECT_EQ(renderer_->meshes().uploads(), meshes + 2);
  EXPECT_EQ(renderer_->textures().uploads(), textures + 2);
}

TEST_F(GlRendererTest, MeshesOutsideTheViewAreSkipped) {
  AddCamera(glm::vec3(0, 0, -5));
  auto m = engine::Material::Create("m");
  AddBox(glm::vec3(0, 0, 5), glm::vec3(1), m);     // ahead: drawn
  AddBox(glm::vec3(0, 0, -20), glm::vec3(1), m);   // behind
  AddBox(glm::vec3(100, 0, 5), glm::vec3(1), m);   // far to the right
  AddBox(glm::vec3(0, 0, 2000), glm::vec3(1), m);  // past the far plane
  AddBox(glm::vec3(0, 0, -8), glm::vec3(1), m);    // behind, but ...
  // Scaled to 10 units, the box spans z from -13 to -3 and so reaches past the camera at -5.
  // Culling by the mesh's unscaled bounds would lose it.
  AddBox(glm::vec3(0, 0, -8), glm::vec3(1), m)->transform()->localScale =
      glm::vec3(10);  // ... scaled around us
  // Centred off screen, but big enough to reach into it.
  AddBox(glm::vec3(12, 0, 5), glm::vec3(16, 1, 1), m);
  Draw();
  // Drawn are the box ahead, the scaled one and the wide one, whose left end reaches in to x = 4.
  // The other four are culled.
  EXPECT_EQ(renderer_->stats().meshDraws, 3);
  EXPECT_EQ(renderer_->stats().meshesCulled, 4);
}

TEST_F(GlRendererTest, BrokenMeshesAreSkippedWithAWarning) {
  AddCamera(glm::vec3(0, 0, -5));
  auto bad = sdltest::MakeBox(glm::vec3(1));
  // Three indices are added so that the list still divides into whole triangles, leaving the
  // out-of-range 9999 as the thing to detect.
  bad->indices.push_back(9999);
  bad->indices.push_back(0);
  bad->indices.push_back(1);
  AddBox(glm::vec3(0), glm::vec3(1), engine::Material::Create("m"), bad);
  AddBox(glm::vec3(0), glm::vec3(1), engine::Material::Create("m"),
         std::make_shared<engine::Mesh>());  // empty
  std::vector<std::string> warnings;
  engine::Log::SetCapture([&](engine::Log::Level level, std::string_view line) {
    if (level == engine::Log::Level::Warn) warnings.emplace_back(line);
  });
  Draw();
  // The capture holds a reference to the local warnings, so it is removed before the assertions,
  // one of which can leave the test early.
  engine::Log::SetCapture({});
  EXPECT_EQ(renderer_->stats().meshDraws, 0);
  // Just one warning is expected: the mesh with the bad index is reported, and the empty one is
  // skipped silently.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("9999"), std::string::npos);
}

TEST_F(GlRendererTest, UnlitAndTransparentMaterials) {
  engine::Camera* cam = AddCamera(glm::vec3(0, 0, -10));
  engine::RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f, 1);  // no light: ambient only

  // Left: unlit shows its colour exactly; lit, the same colour is dimmed to ambient.
  auto unlit = engine::Material::Create("unlit", Color(0.2f, 0.8f, 0.4f, 1));
  unlit->unlit = true;
  AddBox(glm::vec3(-3, 1.5f, 0), glm::vec3(2), unlit);
  AddBox(glm::vec3(-3, -1.5f, 0), glm::vec3(2), engine::Material::Create("lit", Color(1, 1, 1, 1)));

  // Right: a half-transparent red pane in front of an opaque unlit green box.
  auto green = engine::Material::Create("green", Color(0, 1, 0, 1));
  green->unlit = true;
  AddBox(glm::vec3(3, 0, 2), glm::vec3(2), green);
  auto glass = engine::Material::Create("glass", Color(1, 0, 0, 0.5f));
  glass->unlit = glass->transparent = true;
  // A single pane (a box would blend twice, front and back face), listed before the box behind
  // it: the renderer must still draw it after.
  auto pane = std::make_shared<engine::Mesh>();
  // The vertex colours are white, so the pane's red and its alpha of 0.5 come from the material
  // alone.
  pane->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  pane->normals.assign(4, glm::vec3(0, 0, -1));
  pane->colors.assign(4, Color(1.0f));
  pane->indices = {0, 1, 2, 0, 2, 3};
  AddBox(glm::vec3(3, 0, -1), glm::vec3(0), glass, pane);
  Draw();

  // Projects a world point through the camera and reads the pixel there. The points passed in lie
  // on the faces turned to the camera: a box of size 2 at z = 0 has its near face at z = -1.
  const auto seen = [&](glm::vec3 world) {
    const glm::vec3 p = cam->WorldToScreenPoint(world);
    return At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  const glm::vec3 u = seen(glm::vec3(-3, 1.5f, -1)), l = seen(glm::vec3(-3, -1.5f, -1));
  EXPECT_NEAR(u.r, 0.2f, 0.02f);
  EXPECT_NEAR(u.g, 0.8f, 0.02f);
  EXPECT_NEAR(u.b, 0.4f, 0.02f);
  // White under an ambient light of 0.2 gives 1 * 0.2.
  EXPECT_NEAR(l.r, 0.2f, 0.02f);
  const glm::vec3 mixed = seen(glm::vec3(3, 0, -1.01f));
  // Half of the pane's red over the green box gives (0.5, 0.5, 0). Without blending, or with the
  // pane hidden, one channel would be near 1 and the other near 0.
  EXPECT_NEAR(mixed.r, 0.5f, 0.03f);
  EXPECT_NEAR(mixed.g, 0.5f, 0.03f);
}

// A new renderer prepares every pass with every kind of texture over its first frames, and the
// pictures it draws meanwhile are the very pictures it draws once that is done: nothing of the
// preparation shows, and it leaves no render state behind that changes a frame.
TEST_F(GlRendererTest, PreparingTheRasteriserLeavesNoTraceOnThePicture) {
  using engine::RenderSettings;
  engine::Camera* cam = AddCamera(glm::vec3(0, 1, -6));
  cam->clearFlags = engine::CameraClearFlags::Skybox;
  RenderSettings::skybox = engine::Material::Create("sky");
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0.6f, 0.7f, 0.8f, 1);
  RenderSettings::fogStartDistance = 2;
  RenderSettings::fogEndDistance = 30;
  auto road = engine::Material::Create("road", Color(0.5f, 0.5f, 0.5f, 1));
  road->mainTexture = engine::Texture::Create("grain", 8, 8, Color(0.9f, 0.8f, 0.7f, 1));
  road->mainTexture->wrapMode = engine::TextureWrapMode::Repeat;
  AddBox(glm::vec3(0, 0, 4), glm::vec3(3, 0.2f, 20), road);
  auto glass = engine::Material::Create("glass", Color(1, 0, 0, 0.5f));
  glass->transparent = true;
  AddBox(glm::vec3(1, 1, 2), glm::vec3(1), glass);
  GameObject* canvasObj = GameObject::Create("Canvas");
  canvasObj->AddComponent<engine::Canvas>()->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  canvasObj->AddComponent<engine::RectTransform>();
  GameObject* badge = GameObject::Create("Badge", canvasObj->transform());
  badge->AddComponent<engine::RectTransform>()->Place(glm::vec2(0), glm::vec2(40, 40),
                                                      glm::vec2(60, 30));
  badge->AddComponent<engine::Image>()->color = Color(0.2f, 0.4f, 1, 0.8f);

  platform::GlRenderer fresh;
  ASSERT_TRUE(fresh.Init());
  EXPECT_FALSE(fresh.Warmed());
  fresh.Render(size_.x, size_.y);
  std::vector<uint8_t> whilePreparing;
  platform::ReadFramebuffer(size_.x, size_.y, whilePreparing);
  int frames = 1;
  for (; !fresh.Warmed() && frames < 100; ++frames) fresh.Render(size_.x, size_.y);
  EXPECT_TRUE(fresh.Warmed()) << "still preparing after " << frames << " frames";
  fresh.Render(size_.x, size_.y);
  std::vector<uint8_t> prepared;
  platform::ReadFramebuffer(size_.x, size_.y, prepared);
  ASSERT_EQ(whilePreparing.size(), prepared.size());
  size_t differing = 0;
  for (size_t i = 0; i < prepared.size(); ++i) differing += whilePreparing[i] != prepared[i];
  EXPECT_EQ(differing, 0u) << "of " << prepared.size() << " bytes";
  RenderSettings::Reset();
}

TEST_F(GlRendererTest, MeshFogMatchesTheEngineFormula) {
  using engine::RenderSettings;
  AddCamera(glm::vec3(0, 0, 0));
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0.1f, 0.3f, 0.9f, 1);
  auto white = engine::Material::Create("white", Color(1.0f));
  white->unlit = true;
  auto* box = AddBox(glm::vec3(0, 0, 0), glm::vec3(40, 40, 1), white);
  const struct {
    engine::FogMode mode;
    float distance;
  } cases[] = {
      {engine::FogMode::Linear, 20},
      {engine::FogMode::Linear, 200},
      {engine::FogMode::Exponential, 60},
      {engine::FogMode::ExponentialSquared, 60},
      {engine::FogMode::ExponentialSquared, 5},
  };
  // With this range the linear case at 20 is a tenth of the way into the fog, and the one at 200
  // lies past its end, where the fog must stay at full strength.
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 110;
  RenderSettings::fogDensity = 0.02f;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.mode) << " at " << c.distance);
    RenderSettings::fogMode = c.mode;
    // The near face of the box sits at the distance; the centre pixel sees it straight on.
    box->transform()->localPosition = glm::vec3(0, 0, c.distance + 0.5f);
    Draw();
    const float f = RenderSettings::FogFactor(c.distance);
    // FogFactor is used as the share of fog: 0 leaves the box white and 1 gives the fog colour.
    const glm::vec3 expected = glm::mix(glm::vec3(1.0f), glm::vec3(RenderSettings::fogColor), f);
    const glm::vec3 got = At(kW / 2, kH / 2);
    EXPECT_NEAR(got.r, expected.r, 0.02f);
    EXPECT_NEAR(got.g, expected.g, 0.02f);
    EXPECT_NEAR(got.b, expected.b, 0.02f);
  }
}

TEST_F(GlRendererTest, FilledImagesShowTheirShare) {
  GameObject* canvasObj = GameObject::Create("Canvas");
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  canvasObj->AddComponent<engine::RectTransform>();
  GameObject* go = GameObject::Create("Fill", canvasObj->transform());
  go->AddComponent<engine::RectTransform>()->Stretch();
  auto* img = go->AddComponent<engine::Image>();
  img->color = Color(1, 0, 0, 1);
  img->type = engine::ImageType::Filled;

  using engine::FillMethod;
  // Which quarters (top-left, top-right, bottom-left, bottom-right) show red.
  const struct {
    FillMethod method;
    // The meaning depends on the method. In the cases below, a radial fill starts at the bottom
    // for 0 and at the top for 2, a horizontal one at the left for 0 and the right for 1, and a
    // vertical one at the bottom for 0 and the top for 1. Radial origins 1 and 3 appear only with
    // a full or empty image, where the start makes no difference.
    int origin;
    bool clockwise;
    float amount;
    bool tl, tr, bl, br;
  } cases[] = {
      {FillMethod::Radial360, 2, true, 0.25f, false, true, false,
       false},  // from the top, clockwise
      {FillMethod::Radial360, 2, false, 0.25f, true, false, false, false},  // the other way round
      {FillMethod::Radial360, 0, true, 0.5f, true, false, true,
       false},  // from the bottom: the left half
      {FillMethod::Radial360, 2, true, 0.75f, false, true, true, true},
      {FillMethod::Radial360, 1, true, 1.0f, true, true, true, true},
      {FillMethod::Radial360, 3, true, 0.0f, false, false, false, false},
      {FillMethod::Horizontal, 0, true, 0.5f, true, false, true, false},
      {FillMethod::Horizontal, 1, true, 0.5f, false, true, false, true},
      {FillMethod::Vertical, 0, true, 0.5f, false, false, true, true},
      {FillMethod::Vertical, 1, true, 0.5f, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin "
                                      << c.origin << (c.clockwise ? " cw " : " ccw ") << c.amount);
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->SetFillAmount(c.amount);
    Draw();
    // Samples are taken at the middle of each quarter, well away from the fill edges, which run
    // along the centre lines. For example, 0.75 clockwise from the top passes top-right,
    // bottom-right and bottom-left, and leaves top-left empty.
    const auto red = [&](int x, int y) { return At(x, y).r > 0.5f; };
    EXPECT_EQ(red(kW / 4, 3 * kH / 4), c.tl);
    EXPECT_EQ(red(3 * kW / 4, 3 * kH / 4), c.tr);
    EXPECT_EQ(red(kW / 4, kH / 4), c.bl);
    EXPECT_EQ(red(3 * kW / 4, kH / 4), c.br);
  }
}

// A knob moved by code, the way a colour picker follows a drag, is drawn and hit where it went.
TEST_F(GlRendererTest, AnImageMovedByCodeIsDrawnAndHitWhereItWent) {
  GameObject* canvasObj = GameObject::Create("Canvas");
  canvasObj->AddComponent<engine::Canvas>()->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  canvasObj->AddComponent<engine::RectTransform>();
  GameObject* area = GameObject::Create("Area", canvasObj->transform());
  auto* areaRt = area->AddComponent<engine::RectTransform>();
  // The area spans (20, 20) to (220, 120), so its centre, where the knob starts, is (120, 70).
  areaRt->Place({0, 0}, {20, 20}, {200, 100});
  GameObject* knob = GameObject::Create("Knob", area->transform());
  knob->AddComponent<engine::RectTransform>()->sizeDelta = {20, 20};
  knob->AddComponent<engine::Image>()->color = Color(1, 0, 0, 1);
  Draw();
  ASSERT_GT(At(120, 70).r, 0.5f) << "the knob starts at the area's centre";

  // The position counts from the area's lower left corner: (20 + 150, 20 + 30) puts the knob at
  // (170, 50). At 20 pixels wide it no longer overlaps its old place, so the old point must turn
  // dark.
  knob->GetComponent<engine::RectTransform>()->SetLocalPosition({150, 30, 0});
  Draw();
  EXPECT_LT(At(120, 70).r, 0.5f);
  EXPECT_GT(At(170, 50).r, 0.5f);
  auto& events = engine::Engine::Current()->System<engine::EventSystem>();
  ASSERT_NE(events.Raycast({170, 50}), nullptr);
  EXPECT_EQ(events.Raycast({170, 50})->gameObject(), knob);
  // The area has no graphic of its own, so the ray finds nothing once the knob has gone.
  EXPECT_EQ(events.Raycast({120, 70}), nullptr) << "nothing is left where it was";
}

// A sliced sprite keeps its corners at their size however far the panel stretches; a simple
// one stretches its corners with it.
TEST_F(GlRendererTest, SlicedImagesKeepTheirCorners) {
  auto tex = engine::Texture::Create("panel", 8, 8, Color(0, 1, 0, 1));
  // Paints a 3 by 3 blue block in each corner and leaves a green cross two texels wide between
  // them. The sprite's border of 3 matches the blocks exactly.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if ((x < 3 || x >= 5) && (y < 3 || y >= 5)) tex->SetPixel(x, y, Color(0, 0, 1, 1));
  // Point filtering keeps blue and green from blending where the texture is stretched.
  tex->filterMode = engine::FilterMode::Point;
  auto sprite = engine::Sprite::Create("panel", tex);
  sprite->border = glm::vec4(3.0f);

  GameObject* canvasObj = GameObject::Create("Canvas");
  canvasObj->AddComponent<engine::Canvas>()->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  canvasObj->AddComponent<engine::RectTransform>();
  GameObject* go = GameObject::Create("Panel", canvasObj->transform());
  go->AddComponent<engine::RectTransform>()->Place({0, 0}, {10, 10}, {200, 100});
  auto* img = go->AddComponent<engine::Image>();
  img->sprite = sprite;
  img->type = engine::ImageType::Sliced;
  Draw();
  // The panel spans (10, 10) to (210, 110) and its corners stay 3 pixels wide, so (11, 11) and
  // (208, 108) are blue while (30, 11) is already on the green edge.
  EXPECT_GT(At(11, 11).b, 0.5f) << "corner";
  EXPECT_GT(At(30, 11).g, 0.5f) << "bottom edge beside the corner";
  EXPECT_GT(At(208, 108).b, 0.5f) << "far corner";
  EXPECT_GT(At(110, 60).g, 0.5f) << "middle";

  img->type = engine::ImageType::Simple;
  Draw();
  // Stretched whole, each texel is 200 / 8 = 25 pixels wide, so the blue corner now runs from x =
  // 10 to 85 and covers the point that was green before.
  EXPECT_GT(At(30, 11).b, 0.5f) << "a simple image stretches its corner";
}

}  // namespace
