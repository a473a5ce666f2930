#pragma once
// A compiled and linked GLSL ES 3.00 program with its uniform locations looked up once.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace platform {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure logs the compiler's message and leaves the program unusable.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return id_ != 0; }
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  // -1 for names the program does not use (GL then ignores the set).
  GLint Location(const char* uniform);

  void Set(const char* u, int v) { glUniform1i(Location(u), v); }
  void Set(const char* u, float v) { glUniform1f(Location(u), v); }
  void Set(const char* u, const glm::vec2& v) { glUniform2f(Location(u), v.x, v.y); }
  void Set(const char* u, const glm::vec3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
  void Set(const char* u, const glm::vec4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
  void Set(const char* u, const glm::mat3& m) {
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, &m[0][0]);
  }
  void Set(const char* u, const glm::mat4& m) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, &m[0][0]);
  }

 private:
  GLuint id_ = 0;
  // Keyed by the literal's address: callers always pass string literals, so lookups cost a hash
  // of a pointer and never allocate.
  std::unordered_map<const char*, GLint> locations_;
};

}  // namespace platform
