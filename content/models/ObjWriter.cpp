/*
 * Turns a mesh into OBJ text in one pass: check the indices, open the file, write vertices,
 * optional attributes and faces, then close. Nothing is kept between calls. One index serves
 * position, texture coordinate and normal alike, so an attribute is written only if its array
 * matches the positions in length.
 */
#include "content/models/ObjWriter.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace content {

bool WriteObj(const engine::Mesh& mesh, const std::string& path) {
  const size_t n = mesh.positions.size();
  const bool hasNormals = mesh.normals.size() == n;
  const bool hasUvs = mesh.uvs.size() == n;
  const bool hasColors = mesh.colors.size() == n;
  // Checked before opening, because mode "w" would already have emptied an existing file.
  for (uint32_t idx : mesh.indices) {
    if (idx >= n) {
      engine::Log::Warn("WriteObj: mesh '{}' has index {} past its {} vertices; not writing {}",
                        mesh.name, idx, n, path);
      return false;
    }
  }
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) {
    engine::Log::Warn("WriteObj: cannot open {} for writing", path);
    return false;
  }
  std::fprintf(f, "# %s: %zu vertices, %zu triangles\n", mesh.name.c_str(), n,
               mesh.TriangleCount());
  if (!mesh.name.empty()) std::fprintf(f, "o %s\n", mesh.name.c_str());
  for (size_t i = 0; i < n; ++i) {
    const auto& p = mesh.positions[i];
    if (hasColors) {
      const auto& c = mesh.colors[i];
      std::fprintf(f, "v %.5f %.5f %.5f %.4f %.4f %.4f\n", p.x, p.y, p.z, c.r, c.g, c.b);
    } else {
      std::fprintf(f, "v %.5f %.5f %.5f\n", p.x, p.y, p.z);
    }
  }
  if (hasUvs) {
    for (const auto& uv : mesh.uvs) std::fprintf(f, "vt %.5f %.5f\n", uv.x, uv.y);
  }
  if (hasNormals) {
    for (const auto& nm : mesh.normals) std::fprintf(f, "vn %.5f %.5f %.5f\n", nm.x, nm.y, nm.z);
  }
  // Adding 2 to t avoids the unsigned wrap of size() - 2 on an empty mesh; one or two leftover
  // indices are dropped.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    std::fprintf(f, "f");
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t v = mesh.indices[t + k] + 1;  // OBJ counts from 1
      if (hasUvs && hasNormals) {
        std::fprintf(f, " %u/%u/%u", v, v, v);
      } else if (hasNormals) {
        std::fprintf(f, " %u//%u", v, v);
      } else if (hasUvs) {
        std::fprintf(f, " %u/%u", v, v);
      } else {
        std::fprintf(f, " %u", v);
      }
    }
    std::fprintf(f, "\n");
  }
  // Read before fclose, which ends the stream's life; fclose can itself fail while flushing
  // buffered text.
  const bool failed = std::ferror(f) != 0;
  if (std::fclose(f) != 0 || failed) {
    engine::Log::Warn("WriteObj: writing {} failed", path);
    return false;
  }
  return true;
}

}  // namespace content
