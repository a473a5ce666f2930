#pragma once
// Triangle meshes as the renderer draws them. Static scenery is merged into few meshes,
// so a mesh is plain arrays that builders append to.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using Color = glm::vec4;

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
  void Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool Intersects(const Bounds& o) const {
    return glm::all(glm::lessThanEqual(min, o.max)) && glm::all(glm::lessThanEqual(o.min, max));
  }
};

// Vertices are not shared between faces: flat shading needs a normal per face corner.
struct Mesh {
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<Color> colors;   // one per vertex; white when the material colour alone should show
  std::vector<glm::vec2> uvs;  // empty, or one per vertex
  std::vector<uint32_t> indices;  // triangles, counter-clockwise when seen from outside

  // Bumped whenever the arrays change so a GPU driver knows to upload them again.
  uint64_t revision = 0;

  size_t TriangleCount() const { return indices.size() / 3; }
  Bounds LocalBounds() const;
  void Clear();
  // Appends `other` transformed by `matrix` (normals by its inverse transpose), optionally tinted.
  void Append(const Mesh& other, const glm::mat4& matrix, const Color& tint = Color(1.0f));
  void Touch() { ++revision; }
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
