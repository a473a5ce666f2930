/*
 * Mirrors engine meshes and textures into GL objects, uploading when one is first asked for and
 * again when its revision changes. Entries are keyed by the object's address and hold only a weak
 * reference, so the caches keep nothing alive; an address taken over by a new object is noticed
 * and uploaded afresh. Sweep frees the GL side of objects that are gone. Lookups, sweeps and
 * destruction all make GL calls and need the context current.
 */
#include "platform/sdl/GlCaches.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace platform {

namespace {
// Interleaved vertex: position 3, normal 3, colour 4, uv 2.
constexpr int kFloatsPerVertex = 12;

// True when `weak` still refers to exactly the object `raw` (a new object may reuse an address).
template <class T>
bool SameLiveObject(const std::weak_ptr<T>& weak, const T* raw) {
  auto locked = weak.lock();
  return locked && locked.get() == raw;
}
}  // namespace

MeshCache::~MeshCache() {
  for (auto& [key, gpu] : entries_) Free(gpu);
}

void MeshCache::Free(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
  gpu = GpuMesh{};
}

const GpuMesh* MeshCache::Get(const engine::MeshPtr& mesh) {
  // Comes before the emptiness test, as a deferred mesh may have no vertices until it is built.
  if (mesh) mesh->Build();  // a deferred mesh is built the first time it is drawn
  if (!mesh || mesh->indices.empty() || mesh->positions.empty()) return nullptr;
  auto [it, inserted] = entries_.try_emplace(mesh.get());
  GpuMesh& gpu = it->second;
  // A new mesh at a reused address may carry the same revision number as the old one, so the
  // revision alone cannot tell them apart.
  const bool stale = !inserted && !SameLiveObject(gpu.source, mesh.get());
  if (inserted || stale || gpu.revision != mesh->revision) {
    if (stale) Free(gpu);
    gpu.source = mesh;
    gpu.revision = mesh->revision;
    Upload(*mesh, gpu);
  }
  // A rejected mesh has a count of 0 and its revision on record, so it is neither uploaded nor
  // warned about again until it changes.
  return gpu.indexCount > 0 ? &gpu : nullptr;
}

void MeshCache::Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
  ++uploads_;
  const size_t n = mesh.positions.size();
  // The staging buffer is kept between uploads to save allocations. Attributes the mesh lacks are
  // filled in below: normal up, colour white, uv zero.
  staging_.resize(n * kFloatsPerVertex);
  for (size_t i = 0; i < n; ++i) {
    float* v = &staging_[i * kFloatsPerVertex];
    const glm::vec3& p = mesh.positions[i];
    const glm::vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    const engine::Color c = i < mesh.colors.size() ? mesh.colors[i] : engine::Color(1.0f);
    const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
    v[3] = nrm.x, v[4] = nrm.y, v[5] = nrm.z;
    v[6] = c.r, v[7] = c.g, v[8] = c.b, v[9] = c.a;
    v[10] = uv.x, v[11] = uv.y;
  }
  // Indices past the vertex array would read garbage on the GPU: drop the mesh instead.
  for (uint32_t idx : mesh.indices) {
    if (idx >= n) {
      engine::Log::Warn("mesh '{}' has index {} past its {} vertices; not drawn", mesh.name, idx,
                        n);
      // Any buffers from an earlier revision stay allocated for the next upload; the zero count is
      // what stops them being drawn.
      gpu.indexCount = 0;
      return;
    }
  }
  const engine::Bounds local = mesh.LocalBounds();
  gpu.center = local.Center();
  gpu.radius = glm::length(local.Extents());
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  // The vertex array records the index buffer and the attribute layout set while it is bound, so
  // it is bound first. It is unbound at the end so that later index buffer bindings do not alter
  // it.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)),
               staging_.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  auto attrib = [&](GLuint loc, GLint count, int offsetFloats) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(
        loc, count, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(static_cast<uintptr_t>(offsetFloats * sizeof(float))));
  };
  // Location, component count and offset in floats; the uv at float 10 starts at byte 40 of a
  // 48-byte vertex. Shaders that draw these meshes must use the same locations.
  attrib(0, 3, 0);
  attrib(1, 3, 3);
  attrib(2, 4, 6);
  attrib(3, 2, 10);
  glBindVertexArray(0);
  // Whole triangles only: 10 indices draw 9, and 2 draw none.
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size() - mesh.indices.size() % 3);
}

void MeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

TextureCache::~TextureCache() {
  for (auto& [key, e] : entries_)
    if (e.id) glDeleteTextures(1, &e.id);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::White() {
  if (!white_) {
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // GL's default minifying filter expects mipmaps, and this texture has none: without this line
    // it would be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

GLuint TextureCache::Get(const engine::TexturePtr& tex) {
  // White leaves a colour multiplied by it unchanged, so something without a usable picture can go
  // through the same drawing path.
  if (!tex || !tex->Valid()) return White();
  auto [it, inserted] = entries_.try_emplace(tex.get());
  Entry& e = it->second;
  const bool stale = !inserted && !SameLiveObject(e.source, tex.get());
  if (inserted || stale || e.revision != tex->revision) {
    // A stale entry keeps its GL name, unlike a stale mesh: the upload replaces both the picture
    // and its parameters. The texture is bound only when uploaded, so callers must bind the
    // returned name themselves.
    e.source = tex;
    e.revision = tex->revision;
    Upload(*tex, e);
  }
  return e.id;
}

void TextureCache::Upload(const engine::Texture& tex, Entry& e) {
  ++uploads_;
  tex.Paint();  // a deferred picture is painted the first time it is drawn
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width, tex.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               tex.pixels.data());
  const bool point = tex.filterMode == engine::FilterMode::Point;
  // Mipmaps keep distant repeating road textures from shimmering.
  const bool mip = !point && tex.wrapMode == engine::TextureWrapMode::Repeat;
  if (mip) UploadMipmaps(tex.width, tex.height, tex.pixels.data());
  // The mipmap filter is chosen only when the levels were made; with missing levels the texture
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  point ? GL_NEAREST : (mip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = tex.wrapMode == engine::TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Each level halves the one above by averaging 2x2 texels (the last row or column of an odd
// size is used twice). Made here rather than by glGenerateMipmap: Mesa's software renderer
// draws the levels with a shader it compiles on first use, a tenth of a second spent in the
// first frame that shows a repeating texture, where halving a picture here takes a millisecond.
void TextureCache::UploadMipmaps(int width, int height, const uint8_t* pixels) {
  mipAbove_.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Goes on until both sides are 1, as GL expects the full chain: 8x2 is followed by 4x1, 2x1 and
  // 1x1.
  for (int level = 1; width > 1 || height > 1; ++level) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    mipBelow_.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
      // The clamp matters once a side is down to 1: both samples then fall on the same row or
      // column instead of past the end.
      const size_t y0 = static_cast<size_t>(std::min(2 * y, height - 1));
      const size_t y1 = static_cast<size_t>(std::min(2 * y + 1, height - 1));
      for (int x = 0; x < w; ++x) {
        const size_t x0 = static_cast<size_t>(std::min(2 * x, width - 1));
        const size_t x1 = static_cast<size_t>(std::min(2 * x + 1, width - 1));
        const size_t row = static_cast<size_t>(width);
        const uint8_t* a = &mipAbove_[(y0 * row + x0) * 4];
        const uint8_t* b = &mipAbove_[(y0 * row + x1) * 4];
        const uint8_t* c = &mipAbove_[(y1 * row + x0) * 4];
        const uint8_t* d = &mipAbove_[(y1 * row + x1) * 4];
        uint8_t* out = &mipBelow_[(static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4];
        // Adding 2 rounds to nearest: 0, 0, 1, 1 gives 1 where plain division would give 0. The
        // sum is an int, so four times 255 does not overflow.
        for (int k = 0; k < 4; ++k)
          out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
      }
    }
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 mipBelow_.data());
    // The level just made becomes the source of the next, and the old source's storage is reused
    // for output.
    mipAbove_.swap(mipBelow_);
    width = w;
    height = h;
  }
}

// Must be called from time to time, since dropping the last reference to a texture does not by
// itself release its GL copy.
void TextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
