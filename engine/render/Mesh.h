#pragma once
// Triangle meshes as the renderer draws them. Static scenery is merged into few meshes,
// so a mesh is plain arrays that builders append to.
#include <cstdint>
#include <functional>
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
  // A deferred mesh has none of these until Build(); whoever reads them directly calls it first.
  // (Mutable: building on first look is a cache, not a change of the shape.)
  mutable std::vector<glm::vec3> positions;
  mutable std::vector<glm::vec3> normals;
  // One per vertex; white when the material colour alone should show.
  mutable std::vector<Color> colors;
  mutable std::vector<glm::vec2> uvs;     // empty, or one per vertex
  mutable std::vector<uint32_t> indices;  // triangles, counter-clockwise when seen from outside

  // Bumped whenever the arrays change so a GPU driver knows to upload them again.
  mutable uint64_t revision = 0;

  // A mesh made in code only when something first draws or measures it: a run that shows nothing
  // (headless) never pays for building scenery. `build` answers the mesh whose arrays it gets.
  static std::shared_ptr<Mesh> CreateDeferred(const std::string& name, std::function<Mesh()> build);
  // Builds a deferred mesh now (once; main thread). Nothing for any other mesh.
  void Build() const;
  bool Built() const { return !builder_; }

  size_t TriangleCount() const {
    Build();
    return indices.size() / 3;
  }
  Bounds LocalBounds() const;
  void Clear();
  // Appends `other` transformed by `matrix` (normals by its inverse transpose), optionally tinted.
  void Append(const Mesh& other, const glm::mat4& matrix, const Color& tint = Color(1.0f));
  void Touch() { ++revision; }

 private:
  mutable std::function<Mesh()> builder_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
