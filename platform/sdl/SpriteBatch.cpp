/*
 * Gathers triangles in a CPU-side vector and sends them to GL together when the texture or the
 * transform is about to change. Init has to succeed first; then Begin sets the uniforms, Quad and
 * Triangle append vertices, and Switch decides whether the pending run must go out. The caller
 * ends with Flush, since the last run has nothing after it to push it out.
 */
#include "platform/sdl/SpriteBatch.h"

#include <cstddef>

#include "platform/sdl/Shaders.h"

namespace platform {

SpriteBatch::~SpriteBatch() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool SpriteBatch::Init() {
  if (!program_.Build("batch", shaders::kBatchVertex, shaders::kBatchFragment)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(BatchVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BatchVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BatchVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
  glBindVertexArray(0);
  vertices_.reserve(6 * 4096);
  return true;
}

void SpriteBatch::Begin(const glm::mat4& viewProj, const FogUniforms* fog,
                        const glm::vec3& cameraPos) {
  // Pending vertices were queued for the old transform, so they go out before the uniforms below
  // replace it.
  Flush();
  program_.Use();
  program_.Set("uViewProj", viewProj);
  program_.Set("uTexture", 0);
  program_.Set("uCameraPos", cameraPos);
  program_.Set("uFogOn", fog && fog->mode != 0 ? 1 : 0);
  if (fog) fog->Apply(program_);
}

void SpriteBatch::Switch(GLuint texture) {
  if (texture != texture_) {
    // Draws while texture_ still names the texture the pending vertices were queued with. Quads
    // using textures A, A, B, A make three draws.
    Flush();
    texture_ = texture;
  }
}

void SpriteBatch::Quad(GLuint texture, const glm::vec3& bl, const glm::vec3& br,
                       const glm::vec3& tr, const glm::vec3& tl, const glm::vec4& uv,
                       const glm::vec4& color) {
  Switch(texture);
  const BatchVertex a{bl, {uv.x, uv.y}, color}, b{br, {uv.z, uv.y}, color};
  const BatchVertex c{tr, {uv.z, uv.w}, color}, d{tl, {uv.x, uv.w}, color};
  // Two triangles, a-b-c and a-c-d, share the diagonal from bottom-left to top-right, and both
  // keep the corners' winding.
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  vertices_.push_back(a);
  vertices_.push_back(c);
  vertices_.push_back(d);
}

void SpriteBatch::Triangle(GLuint texture, const BatchVertex& a, const BatchVertex& b,
                           const BatchVertex& c) {
  Switch(texture);
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

void SpriteBatch::Flush() {
  if (vertices_.empty()) return;
  program_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  // Keeps the capacity, so later runs reuse the memory.
  vertices_.clear();
  ++draws_;
}

int SpriteBatch::TakeDrawCount() {
  const int d = draws_;
  draws_ = 0;
  return d;
}

}  // namespace platform
