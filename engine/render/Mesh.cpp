/*
 * Builds deferred meshes on first need, measures meshes and merges one into another. Measuring and
 * appending go through Build first, and a change to the arrays bumps the revision.
 */
#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::CreateDeferred(const std::string& name, std::function<Mesh()> build) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  m->builder_ = std::move(build);
  return m;
}

void Mesh::Build() const {
  if (!builder_) return;
  // The recipe leaves builder_ before it runs, so a nested Build on this mesh returns at once.
  std::function<Mesh()> build = std::move(builder_);
  builder_ = nullptr;
  Mesh built = build();
  built.Build();  // a recipe may hand over another deferred mesh
  positions = std::move(built.positions);
  normals = std::move(built.normals);
  colors = std::move(built.colors);
  uvs = std::move(built.uvs);
  indices = std::move(built.indices);
  ++revision;
}

Bounds Mesh::LocalBounds() const {
  Build();
  if (positions.empty()) return Bounds{};
  // Starts at the first vertex; a zero box would pull in the origin.
  Bounds b{positions.front(), positions.front()};
  for (const auto& p : positions) b.Encapsulate(p);
  return b;
}

void Mesh::Clear() {
  builder_ = nullptr;  // cleared is cleared, built or not
  positions.clear();
  normals.clear();
  colors.clear();
  uvs.clear();
  indices.clear();
  Touch();
}

void Mesh::Append(const Mesh& other, const glm::mat4& matrix, const Color& tint) {
  Build();
  other.Build();
  // Appended indices shift by the old vertex count: with 4 vertices here, index 2 becomes 6.
  const auto base = static_cast<uint32_t>(positions.size());
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  // An empty mesh passes too (0 == 0) and so takes over the other's uvs.
  const bool keepUvs = !other.uvs.empty() && uvs.size() == positions.size();
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(glm::vec3(matrix * glm::vec4(other.positions[i], 1.0f)));
    normals.push_back(i < other.normals.size() ? glm::normalize(normalMatrix * other.normals[i])
                                               : glm::vec3(0, 1, 0));
    colors.push_back((i < other.colors.size() ? other.colors[i] : Color(1.0f)) * tint);
    if (keepUvs) uvs.push_back(other.uvs[i]);
  }
  if (!keepUvs) uvs.clear();
  for (uint32_t idx : other.indices) indices.push_back(base + idx);
  Touch();
}

}  // namespace engine
