#include "platform/sdl/StateWarmer.h"

#include <chrono>
#include <glm/gtc/matrix_transform.hpp>
#include <initializer_list>
#include <utility>

namespace platform {

namespace {

// Maps everything far to the right of the view, so a warming draw shades no pixel.
const glm::mat4& OutOfView() {
  static const glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(100.0f, 0.0f, 0.0f));
  return m;
}

}  // namespace

StateWarmer::StateWarmer() {
  using engine::FilterMode;
  using engine::TextureWrapMode;
  const std::pair<FilterMode, TextureWrapMode> samplings[] = {
      {FilterMode::Point, TextureWrapMode::Clamp},
      {FilterMode::Point, TextureWrapMode::Repeat},
      {FilterMode::Bilinear, TextureWrapMode::Clamp},
      {FilterMode::Bilinear, TextureWrapMode::Repeat}};
  for (const auto& [filter, wrap] : samplings)
    for (const int width : {4, 3})
      for (const int height : {4, 3}) {
        auto t = engine::Texture::Create("warm-up", width, height);
        t->filterMode = filter;
        t->wrapMode = wrap;
        kinds_.push_back(std::move(t));
      }
  triangle_ = std::make_shared<engine::Mesh>();
  triangle_->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  triangle_->normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  triangle_->colors = {engine::Color(1.0f), engine::Color(1.0f), engine::Color(1.0f)};
  triangle_->uvs = {{0, 0}, {1, 0}, {0, 1}};
  triangle_->indices = {0, 1, 2};
  triangle_->Touch();

  // kinds_[sampling * 4 + sides]: samplings point-clamp, point-repeat, bilinear-clamp,
  // bilinear-repeat; sides 4x4, 4x3, 3x4, 3x3.
  const auto add = [this](WarmPass pass, std::initializer_list<int> samplings, bool white) {
    if (white) plan_.push_back({pass, -1});
    for (const int s : samplings)
      for (int sides = 0; sides < 4; ++sides) plan_.push_back({pass, s * 4 + sides});
  };
  // What the game's pictures are: bilinear, clamped (UI pictures, glyphs, particles, painted
  // signs) or repeating (road and ground grain, clouds), plus the white stand-in for meshes and
  // UI without a picture. Point filtering has no picture today, so it is left to its first draw.
  add(WarmPass::UiSprites, {2}, true);
  add(WarmPass::Sky, {3}, true);
  add(WarmPass::OpaqueMeshes, {3, 2}, true);
  add(WarmPass::WorldSprites, {2}, false);
  add(WarmPass::BlendedMeshes, {2, 3}, true);
}

void StateWarmer::Warm(WarmTargets& targets, double budgetSeconds) {
  if (Done()) return;
  const auto start = std::chrono::steady_clock::now();
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  do {
    const Step& step = plan_[next_++];
    const GLuint texture = step.kind < 0
                               ? targets.textures.White()
                               : targets.textures.Get(kinds_[static_cast<size_t>(step.kind)]);
    Draw(targets, step.pass, texture);
  } while (!Done() &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
               budgetSeconds);
  // The corner the sky touched.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

void StateWarmer::Draw(WarmTargets& targets, WarmPass pass, GLuint texture) {
  // The same state each pass of GlRenderer and UiRenderer sets.
  const bool blended = pass != WarmPass::OpaqueMeshes && pass != WarmPass::Sky;
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  if (pass == WarmPass::UiSprites) {
    glDisable(GL_DEPTH_TEST);
  } else {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  }
  glDepthMask(pass == WarmPass::OpaqueMeshes ? GL_TRUE : GL_FALSE);

  switch (pass) {
    case WarmPass::UiSprites:
    case WarmPass::WorldSprites: {
      FogUniforms fog;
      fog.mode = 1;
      targets.batch.Begin(OutOfView(), pass == WarmPass::WorldSprites ? &fog : nullptr,
                          glm::vec3(0.0f));
      targets.batch.Quad(texture, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1, 1},
                         glm::vec4(1.0f));
      targets.batch.Flush();
      break;
    }
    case WarmPass::OpaqueMeshes:
    case WarmPass::BlendedMeshes: {
      const GpuMesh* gpu = targets.meshes.Get(triangle_);
      if (!gpu) return;
      targets.meshProgram.Use();
      targets.meshProgram.Set("uViewProj", OutOfView());
      targets.meshProgram.Set("uModel", glm::mat4(1.0f));
      targets.meshProgram.Set("uNormalMatrix", glm::mat3(1.0f));
      targets.meshProgram.Set("uTexture", 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, texture);
      glBindVertexArray(gpu->vao);
      glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
      glBindVertexArray(0);
      break;
    }
    case WarmPass::Sky:
      targets.skyProgram.Use();
      targets.skyProgram.Set("uClouds", 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, texture);
      glBindVertexArray(targets.emptyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      glBindVertexArray(0);
      break;
  }
}

}  // namespace platform
