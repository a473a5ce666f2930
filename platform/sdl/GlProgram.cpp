/*
 * Turns two GLSL sources into one linked program and remembers its uniform locations. Build
 * compiles both stages and sets id_ only after a successful link, and Location asks GL once per
 * key and keeps the answer. The Set calls write to whichever program is current, so Use has to
 * come first.
 */
#include "platform/sdl/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace platform {

namespace {
GLuint Compile(const char* name, GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length can be 0; one zeroed char at least keeps data() a terminated string for
    // the log line.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    engine::Log::Error("shader {} ({}) failed to compile: {}", name,
                       kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Still attached, the shaders are only marked for deletion here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    engine::Log::Error("shader {} failed to link: {}", name, log.data());
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  // Locations belong to one link, and a lookup made before Build has stored -1, so old entries
  // must go.
  locations_.clear();
  return true;
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const GLint loc = id_ ? glGetUniformLocation(id_, uniform) : -1;
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace platform
