#include "engine/render/Mesh.h"

namespace engine {

Bounds Mesh::LocalBounds() const {
  if (positions.empty()) return Bounds{};
  Bounds b{positions.front(), positions.front()};
  for (const auto& p : positions) b.Encapsulate(p);
  return b;
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  colors.clear();
  uvs.clear();
  indices.clear();
  Touch();
}

void Mesh::Append(const Mesh& other, const glm::mat4& matrix, const Color& tint) {
  const auto base = static_cast<uint32_t>(positions.size());
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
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
