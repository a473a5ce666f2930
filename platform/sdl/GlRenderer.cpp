#include "platform/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "platform/sdl/Shaders.h"

namespace platform {

namespace {
// 3D text is rendered from an atlas of this size and scaled into the world.
constexpr int kWorldTextPixels = 48;
// Of each frame until every state is prepared: at 60 draws a second the frames that show the
// splash, the loading screens and the countdown prepare them all long before they are needed.
constexpr double kWarmSecondsPerFrame = 0.008;

// A soft white disc: alpha is a smoothstep of the distance to the rim. Halfway out, r = 0.5 gives
// a = 0.5 and alpha 0.25 * 2 = 0.5; at r = 0.25 it is 0.5625 * 1.5 = 0.84. The colour stays white
// even where alpha is 0, so filtering brings no dark fringe.
engine::TexturePtr MakeParticleDot() {
  constexpr int n = 32;
  auto t = engine::Texture::Create("particle dot", n, n, engine::Color(1, 1, 1, 0));
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Samples at pixel centres and maps them to -1..1, so the dot is symmetric: x = 0 gives
      // -0.969 and x = 31 gives 0.969.
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      t->SetPixel(x, y, engine::Color(1, 1, 1, a * a * (3 - 2 * a)));
    }
  }
  return t;
}

// Stands in for a renderer without a material. Built on the first call and kept until exit, so the
// reference can be held.
const engine::Material& DefaultMaterial() {
  static const engine::Material m = [] {
    engine::Material d;
    d.name = "Default";
    return d;
  }();
  return m;
}
}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool GlRenderer::Init(int width, int height) {
  // Comes before the shader builds so that glyphs can render while they compile. The default size
  // of 0 by 0 skips it.
  if (width > 0 && height > 0) ui_.StartFonts(fonts_, width, height, frame_);
  // The chain stops at the first failure, and ready_ then stays false for Render to see.
  ready_ = meshProgram_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) &&
           skyProgram_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) && batch_.Init();
  if (!ready_) return false;
  // ES 3.0 needs no attributes for the sky's triangle, so this vertex array stays empty.
  glGenVertexArrays(1, &emptyVao_);
  particleDot_ = MakeParticleDot();
  cameras_.reserve(8);
  transparent_.reserve(256);
  return true;
}

// Gathers the fog settings afresh for each camera. With fog off, mode keeps its default, which
// DrawCamera reads as off when it is 0; the distances and colour are filled in either way.
FogUniforms GlRenderer::CurrentFog() {
  using engine::RenderSettings;
  FogUniforms f;
  if (RenderSettings::fog) {
    switch (RenderSettings::fogMode) {
      case engine::FogMode::Linear:
        f.mode = 1;
        break;
      case engine::FogMode::Exponential:
        f.mode = 2;
        break;
      case engine::FogMode::ExponentialSquared:
        f.mode = 3;
        break;
    }
  }
  f.params = glm::vec3(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                       RenderSettings::fogDensity);
  f.color = glm::vec3(RenderSettings::fogColor);
  return f;
}

// Without a main light the colour stays black and present stays false, which DrawSky uses to
// shrink the sun's disc to 0.
GlRenderer::FrameLight GlRenderer::CurrentLight(engine::RenderRegistry& reg) {
  FrameLight l;
  if (engine::Light* sun = reg.MainLight()) {
    l.direction = sun->direction();
    l.color = glm::vec3(sun->color) * sun->intensity;
    l.present = true;
  }
  return l;
}

void GlRenderer::Render(int width, int height) {
  ++frame_;
  stats_ = FrameStats{};
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (!ready_) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }

  if (!warmer_.Done()) {
    WarmTargets targets{meshProgram_, skyProgram_, batch_, textures_, meshes_, emptyVao_};
    warmer_.Warm(targets, kWarmSecondsPerFrame);
    batch_.TakeDrawCount();  // not the frame's
  }

  engine::Engine* e = engine::Engine::Current();
  engine::RenderRegistry* reg = e ? e->FindSystem<engine::RenderRegistry>() : nullptr;
  cameras_.clear();
  if (reg)
    for (engine::Camera* c : reg->Cameras())
      if (c->isActive()) cameras_.push_back(c);
  // By depth, ties in attach order; an insertion sort is stable without the scratch buffer
  // std::stable_sort would allocate every frame, and there are only a few cameras.
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
      std::swap(cameras_[j], cameras_[j - 1]);

  if (cameras_.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The glyphs a change of canvases needs render while the views draw.
  ui_.StartFonts(fonts_, width, height, frame_);
  for (engine::Camera* cam : cameras_) DrawCamera(*cam, *reg, width, height);

  ui_.Draw(batch_, textures_, fonts_, layout_, width, height, frame_);
  stats_.batchDraws = batch_.TakeDrawCount();

  // Let go of GPU copies whose meshes, textures and fonts are gone, now and then.
  if (frame_ % 120 == 0) {
    fonts_.Trim(frame_);
    meshes_.Sweep();
    textures_.Sweep();
  }
}

void GlRenderer::DrawCamera(engine::Camera& cam, engine::RenderRegistry& reg, int width,
                            int height) {
  // A minimised window can have height 0; the aspect then falls back to 1 instead of dividing by
  // it.
  const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
  const glm::mat4 viewProj = cam.ProjectionMatrix(aspect) * cam.ViewMatrix();
  const glm::vec3 camPos = cam.transform()->position();
  // Clip-space planes from the rows of the matrix: left, right, bottom, top, near, far.
  const glm::mat4 t = glm::transpose(viewProj);
  // A point is inside when -w <= x <= w, and likewise for y and z. So row 3 plus row 0 is the left
  // plane and row 3 minus row 0 the right one, both positive on the inner side. The transpose is
  // there because glm indexes columns.
  for (int i = 0; i < 3; ++i) {
    frustum_[i * 2] = t[3] + t[i];
    frustum_[i * 2 + 1] = t[3] - t[i];
  }
  // With unit normals, a plane's dot product is a distance in world units, which InView compares
  // with a radius.
  for (glm::vec4& p : frustum_) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
  const FogUniforms fog = CurrentFog();
  const FrameLight light = CurrentLight(reg);

  const glm::vec4 cc = cam.clearColor;
  // Skybox clears the colour too, so there is a background when no skybox material is set.
  // DepthOnly keeps the picture of the cameras before it and draws on top.
  switch (cam.clearFlags) {
    case engine::CameraClearFlags::Skybox:
    case engine::CameraClearFlags::SolidColor:
      glClearColor(cc.r, cc.g, cc.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case engine::CameraClearFlags::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Our meshes are modelled for a left-handed world and some are open shells (road, signs):
  // draw both faces rather than guess the winding after the mirror into GL's eye space.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  meshProgram_.Use();
  meshProgram_.Set("uViewProj", viewProj);
  meshProgram_.Set("uCameraPos", camPos);
  meshProgram_.Set("uLightDir", light.direction);
  meshProgram_.Set("uLightColor", light.color);
  meshProgram_.Set("uAmbient", glm::vec3(engine::RenderSettings::ambientLight));
  meshProgram_.Set("uTexture", 0);
  fog.Apply(meshProgram_);
  const bool fogOn = fog.mode != 0;

  transparent_.clear();
  for (const engine::MeshRenderer* r : reg.Renderers()) {
    if (!r->isVisible()) continue;
    const engine::Material& m = r->sharedMaterial ? *r->sharedMaterial : DefaultMaterial();
    if (m.transparent) {
      // Squared distance from the object's origin is enough for sorting: objects 3 and 5 units
      // away get 9 and 25, and 25 is drawn first.
      const glm::vec3 d = r->transform()->position() - camPos;
      transparent_.emplace_back(glm::dot(d, d), r);
      continue;
    }
    DrawMesh(*r, m, fogOn);
  }
  // The sky goes behind everything, so it is drawn once the opaque meshes have filled the depth
  // buffer: only the pixels they left clear are shaded, each once, and what is see-through is
  // blended over it afterwards.
  if (cam.clearFlags == engine::CameraClearFlags::Skybox && engine::RenderSettings::skybox) {
    DrawSky(viewProj, camPos, light, fog);
    // DrawSky left its own program current. The uniforms set above are stored in meshProgram_, so
    // they need no second upload.
    meshProgram_.Use();
  }

  glEnable(GL_BLEND);
  // Alpha gets its own source factor so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
  // = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are still tested against the opaque depth but write none, so they cannot
  // hide one another.
  glDepthMask(GL_FALSE);
  // Farthest first, so nearer glass and smoke blend over what is behind them.
  std::sort(transparent_.begin(), transparent_.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [dist, r] : transparent_)
    DrawMesh(*r, r->sharedMaterial ? *r->sharedMaterial : DefaultMaterial(), fogOn);

  batch_.Begin(viewProj, &fog, camPos);
  DrawTextMeshes(reg);
  DrawParticles(reg, cam);
  // Queued quads must go out while blending is on and depth writes are off, before the state is
  // put back.
  batch_.Flush();

  // The next camera clears before it sets its own depth mask, and a clear with the mask off would
  // leave this camera's depth in place.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Covers the view with a single triangle. The caller has checked that RenderSettings::skybox is
// set, as it is dereferenced at once.
void GlRenderer::DrawSky(const glm::mat4& viewProj, const glm::vec3& camPos,
                         const FrameLight& light, const FogUniforms& fog) {
  const engine::Material& sky = *engine::RenderSettings::skybox;
  // At the far plane, and only where the depth buffer is still clear.
  glEnable(GL_DEPTH_TEST);
  // Sky depth equals the cleared depth, so GL_LESS would reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  skyProgram_.Use();
  skyProgram_.Set("uInvViewProj", glm::inverse(viewProj));
  skyProgram_.Set("uCameraPos", camPos);
  skyProgram_.Set("uSkyTint",
                  glm::vec3(sky.GetColor("_SkyTint", engine::Color(0.5f, 0.5f, 0.5f, 1))));
  skyProgram_.Set("uGround",
                  glm::vec3(sky.GetColor("_GroundColor", engine::Color(0.37f, 0.35f, 0.34f, 1))));
  skyProgram_.Set("uExposure", std::max(sky.GetFloat("_Exposure", 1.3f), 0.0f));
  // The sun can be placed where the player sees it (ahead, low) apart from the light's own
  // direction, which the scene chooses for how it lights the road.
  const glm::vec3 sunDir =
      sky.HasColor("_SunDirection")
          ? glm::normalize(glm::vec3(sky.GetColor("_SunDirection")) + glm::vec3(1e-6f))
          : -light.direction;
  skyProgram_.Set("uSunDir", sunDir);
  skyProgram_.Set("uSunColor", light.color);
  skyProgram_.Set("uSunSize", light.present ? sky.GetFloat("_SunSize", 0.04f) : 0.0f);
  skyProgram_.Set("uFogOn", fog.mode != 0 ? 1 : 0);
  skyProgram_.Set("uFogColor", fog.color);
  skyProgram_.Set("uHorizonFog", std::max(sky.GetFloat("_HorizonFog", 0.15f), 1e-3f));
  skyProgram_.Set("uCloudsOn", sky.mainTexture ? 1 : 0);
  skyProgram_.Set("uClouds", 0);
  skyProgram_.Set("uCloudColor",
                  glm::vec3(sky.GetColor("_CloudColor", engine::Color(1.0f, 1.0f, 1.0f, 1))));
  skyProgram_.Set("uCloudScale", sky.GetFloat("_CloudScale", 0.35f));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_.Get(sky.mainTexture));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawMesh(const engine::MeshRenderer& r, const engine::Material& m, bool fogOn) {
  const GpuMesh* gpu = meshes_.Get(r.drawnMesh ? r.drawnMesh : r.mesh);
  if (!gpu) return;
  glm::mat4 model = r.transform()->localToWorldMatrix();
  model[3] += glm::vec4(r.drawOffset, 0.0f);
  if (!InView(*gpu, model)) {
    ++stats_.meshesCulled;
    return;
  }
  meshProgram_.Set("uModel", model);
  meshProgram_.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
  meshProgram_.Set("uColor", m.color);
  meshProgram_.Set("uUnlit", m.unlit ? 1 : 0);
  meshProgram_.Set("uFogOn", fogOn && m.fog ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture));
  glBindVertexArray(gpu->vao);
  glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++stats_.meshDraws;
  stats_.triangles += gpu->indexCount / 3;
}

// Moves the sphere into world space and grows it by the longest axis: scale (1,3,2) turns radius 2
// into 6. A centre 7 units behind a plane is then rejected and one 5 units behind is kept. A
// sphere near a corner may pass though it is out of view, which costs just a draw.
bool GlRenderer::InView(const GpuMesh& gpu, const glm::mat4& model) const {
  const glm::vec3 c(model * glm::vec4(gpu.center, 1.0f));
  const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
  const float r = gpu.radius * scale;
  for (const glm::vec4& p : frustum_)
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  return true;
}

void GlRenderer::DrawTextMeshes(engine::RenderRegistry& reg) {
  using engine::TextAnchor;
  for (const engine::TextMesh* t : reg.TextMeshes()) {
    if (!t->isVisible()) continue;
    FontAtlas* font = fonts_.Get(t->bold, kWorldTextPixels, frame_);
    if (!font) return;
    const HAlign align = t->alignment == engine::TextAlignment::Center  ? HAlign::Center
                         : t->alignment == engine::TextAlignment::Right ? HAlign::Right
                                                                        : HAlign::Left;
    layout_.Layout(*font, t->text, 0.0f, align, t->lineSpacing, 0.0f);
    const glm::vec2 size = layout_.size();
    const int a = static_cast<int>(t->anchor);
    // The anchor's value is read as a 3 by 3 grid, a % 3 for the column and a / 3 for the row, so
    // the enum's order matters. Value 4 is column 1, row 1 and shifts the block by half its width
    // and height; value 8 shifts it by the full size.
    const float ox = (a % 3 == 0) ? 0.0f : (a % 3 == 1) ? -size.x * 0.5f : -size.x;
    const float oy = (a / 3 == 0) ? 0.0f : (a / 3 == 1) ? size.y * 0.5f : size.y;
    // World units per atlas pixel: a line height of 0.5 over a line skip of 50 gives 0.01. The
    // floor of 1 avoids dividing by 0.
    const float scale = t->LineHeight() / std::max(font->lineSkip(), 1.0f);
    const glm::mat4 m = t->transform()->localToWorldMatrix();
    const GLuint tex = textures_.Get(font->texture());
    auto world = [&](float x, float y) {
      return glm::vec3(m * glm::vec4((x + ox) * scale, (y + oy) * scale, 0.0f, 1.0f));
    };
    for (const GlyphQuad& q : layout_.quads())
      batch_.Quad(tex, world(q.min.x, q.min.y), world(q.max.x, q.min.y), world(q.max.x, q.max.y),
                  world(q.min.x, q.max.y), q.uv, t->color);
  }
}

// Builds one quad per particle in world space from the camera's axes, as a billboard or as a
// streak along the velocity. Quads follow the registry's order and are not sorted by depth.
void GlRenderer::DrawParticles(engine::RenderRegistry& reg, const engine::Camera& cam) {
  const engine::Transform* ct = cam.transform();
  const glm::vec3 right = ct->right(), up = ct->up(), forward = ct->forward();
  for (const engine::ParticleSystem* ps : reg.Particles()) {
    if (!ps->isActive() || ps->particleCount() == 0) continue;
    const engine::Material* mat = ps->material.get();
    const GLuint tex = textures_.Get(mat && mat->mainTexture ? mat->mainTexture : particleDot_);
    const engine::Color tint = mat ? mat->color : engine::Color(1.0f);
    const bool local = ps->simulationSpace == engine::ParticleSimulationSpace::Local;
    const glm::mat4 m = ps->transform()->localToWorldMatrix();
    const glm::vec4 uv(0, 0, 1, 1);
    for (const engine::Particle& p : ps->particles()) {
      // Share of the lifetime used up, which fades colour and size towards their end values: age 1
      // of 4 gives 0.25, and with endSizeScale 0 the size is 0.75 of its start.
      const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
      const engine::Color color =
          p.color * glm::mix(engine::Color(1.0f), ps->endColor, life) * tint;
      const float size = p.size * glm::mix(1.0f, ps->endSizeScale, life);
      // Local particles move with their emitter; the others already hold world positions.
      const glm::vec3 pos = local ? glm::vec3(m * glm::vec4(p.position, 1.0f)) : p.position;
      if (ps->renderMode == engine::ParticleRenderMode::Billboard) {
        const glm::vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
        batch_.Quad(tex, pos - r - u, pos + r - u, pos + r + u, pos - r + u, uv, color);
        continue;
      }
      // The 3 by 3 part leaves out the translation, which must not bend a velocity.
      const glm::vec3 vel = local ? glm::mat3(m) * p.velocity : p.velocity;
      const float speed = glm::length(vel);
      // A particle almost at rest has no usable direction, so it is stretched along the camera's
      // up axis.
      const glm::vec3 axis = speed > 1e-4f ? vel / speed : up;
      glm::vec3 side = glm::cross(axis, forward);
      // Flying straight along the view makes the cross product vanish; the camera's right axis
      // then gives the width.
      side =
          glm::length(side) > 1e-4f ? glm::normalize(side) * (size * 0.5f) : right * (size * 0.5f);
      // The particle's position is the head and the streak trails behind. Size 0.2, speed 10 and
      // lengthScale 2 give a length of 0.2 + 2 = 2.2.
      const glm::vec3 tail = pos - axis * (size + speed * ps->lengthScale * 0.1f);
      batch_.Quad(tex, tail - side, tail + side, pos + side, pos - side, uv, color);
    }
  }
}

}  // namespace platform
