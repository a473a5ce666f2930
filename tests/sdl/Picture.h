#pragma once
// A screenshot read back from its PNG, so the window tests can look at what a player would see.
#include <stb/stb_image.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace sdltest {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  // top row first

  bool empty() const { return rgba.empty(); }
  // Pixel at x from the left, y from the bottom (the engine's screen convention).
  glm::vec3 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
    return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
  }
  // The pixel nearest a point in screen units (from the left and from the bottom).
  glm::vec3 At(glm::vec2 p) const {
    return At(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
  }
  // A point given in fractions of the picture, from the left and from the bottom.
  glm::vec3 AtFraction(float fx, float fy) const {
    return At(static_cast<int>(fx * (w - 1)), static_cast<int>(fy * (h - 1)));
  }
  float Luma(int x, int y) const { return glm::dot(At(x, y), glm::vec3(0.299f, 0.587f, 0.114f)); }
};

// Reads the PNG at `path` as RGBA; false, with `out` left empty, when it cannot be read.
inline bool LoadPng(const std::string& path, Picture& out) {
  int n = 0;
  stbi_uc* data = stbi_load(path.c_str(), &out.w, &out.h, &n, 4);
  if (!data) {
    out = Picture{};
    return false;
  }
  out.rgba.assign(data, data + static_cast<size_t>(out.w) * out.h * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace sdltest
