#pragma once
// Streams textured, coloured triangles to the GPU, one draw per run of the same texture.
// UI, glyphs and particles all go through it.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>
#include <vector>

#include "platform/sdl/GlProgram.h"

namespace platform {

struct BatchVertex {
  glm::vec3 pos;
  glm::vec2 uv;
  glm::vec4 color;
};

// Fog values for one frame, as the shaders take them.
struct FogUniforms {
  int mode = 0;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
  glm::vec3 params{0.0f};
  glm::vec3 color{0.0f};
  void Apply(GlProgram& p) const {
    p.Set("uFogMode", mode);
    p.Set("uFogParams", params);
    p.Set("uFogColor", color);
  }
};

class SpriteBatch {
 public:
  SpriteBatch() = default;
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  bool Init();
  // Starts a run of draws with this transform; fog applies when `fog` is given.
  void Begin(const glm::mat4& viewProj, const FogUniforms* fog, const glm::vec3& cameraPos);
  // Corners counter-clockwise from the bottom-left; uv is (u0, v0, u1, v1).
  void Quad(GLuint texture, const glm::vec3& bl, const glm::vec3& br, const glm::vec3& tr,
            const glm::vec3& tl, const glm::vec4& uv, const glm::vec4& color);
  void Triangle(GLuint texture, const BatchVertex& a, const BatchVertex& b, const BatchVertex& c);
  void Flush();
  // Draw calls issued since the last call, for the benchmark's curiosity.
  int TakeDrawCount();

 private:
  void Switch(GLuint texture);

  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  GLuint texture_ = 0;
  std::vector<BatchVertex> vertices_;
  int draws_ = 0;
};

}  // namespace platform
