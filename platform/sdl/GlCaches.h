#pragma once
// GPU copies of engine meshes and textures. Each is uploaded once and again only when its
// revision changes; entries whose engine object is gone are dropped by Sweep.
#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace platform {

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei indexCount = 0;
  uint64_t revision = 0;
  std::weak_ptr<engine::Mesh> source;
  // A sphere around the vertices in mesh space, for skipping meshes outside the view.
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The GPU copy of `mesh`, uploading it when new or changed; null for an empty mesh.
  const GpuMesh* Get(const engine::MeshPtr& mesh);
  // Frees copies of meshes nobody holds any more.
  void Sweep();
  size_t size() const { return entries_.size(); }
  // Total uploads so far, so tests can check a mesh is not sent twice.
  uint64_t uploads() const { return uploads_; }

 private:
  void Upload(const engine::Mesh& mesh, GpuMesh& gpu);
  static void Free(GpuMesh& gpu);

  std::unordered_map<const engine::Mesh*, GpuMesh> entries_;
  std::vector<float> staging_;  // reused between uploads
  uint64_t uploads_ = 0;
};

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture for `tex` (uploaded when new or changed); a 1x1 white texture for null or
  // malformed ones, so callers can always bind something.
  GLuint Get(const engine::TexturePtr& tex);
  GLuint White();
  void Sweep();
  uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    GLuint id = 0;
    uint64_t revision = 0;
    std::weak_ptr<engine::Texture> source;
  };
  void Upload(const engine::Texture& tex, Entry& e);
  void UploadMipmaps(int width, int height, const uint8_t* pixels);

  std::unordered_map<const engine::Texture*, Entry> entries_;
  GLuint white_ = 0;
  uint64_t uploads_ = 0;
  std::vector<uint8_t> mipAbove_, mipBelow_;  // kept between uploads
};

}  // namespace platform
