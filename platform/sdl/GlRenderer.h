#pragma once
// Draws the current engine's world with OpenGL ES 3.0: for each active camera the sky, opaque
// meshes, transparent meshes, 3D text and particles, then the UI over everything.
// Needs a current GL context for its whole life.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/GlCaches.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/SpriteBatch.h"
#include "platform/sdl/StateWarmer.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/UiRenderer.h"

namespace engine {
class Camera;
class MeshRenderer;
struct Material;
class RenderRegistry;
}  // namespace engine

namespace platform {

struct FrameStats {
  int meshDraws = 0;
  int meshesCulled = 0;
  int batchDraws = 0;
  long triangles = 0;
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the programs; false (logged) when the GL context cannot run them. The glyphs the
  // canvases on screen need at that size of framebuffer render meanwhile.
  bool Init(int width = 0, int height = 0);
  // Draws one frame into the current framebuffer of the given size in pixels.
  void Render(int width, int height);

  const FrameStats& stats() const { return stats_; }
  // Every pass has been drawn with every kind of texture (StateWarmer), so no later frame waits
  // for the rasteriser to compile.
  bool Warmed() const { return warmer_.Done(); }
  MeshCache& meshes() { return meshes_; }
  TextureCache& textures() { return textures_; }

 private:
  struct FrameLight {
    glm::vec3 direction{0, -1, 0};
    glm::vec3 color{0.0f};
    bool present = false;
  };
  void DrawCamera(engine::Camera& cam, engine::RenderRegistry& reg, int width, int height);
  void DrawSky(const glm::mat4& viewProj, const glm::vec3& camPos, const FrameLight& light,
               const FogUniforms& fog);
  void DrawMesh(const engine::MeshRenderer& r, const engine::Material& m, bool fogOn);
  // False when the mesh's bounding sphere lies wholly outside the camera's view.
  bool InView(const GpuMesh& gpu, const glm::mat4& model) const;
  void DrawTextMeshes(engine::RenderRegistry& reg);
  void DrawParticles(engine::RenderRegistry& reg, const engine::Camera& cam);
  static FogUniforms CurrentFog();
  static FrameLight CurrentLight(engine::RenderRegistry& reg);

  MeshCache meshes_;
  TextureCache textures_;
  FontLibrary fonts_;
  SpriteBatch batch_;
  TextLayouter layout_;
  UiRenderer ui_;
  StateWarmer warmer_;
  GlProgram meshProgram_;
  GlProgram skyProgram_;
  GLuint emptyVao_ = 0;
  engine::TexturePtr particleDot_;
  std::vector<engine::Camera*> cameras_;
  std::vector<std::pair<float, const engine::MeshRenderer*>> transparent_;
  glm::vec4 frustum_[6];  // planes of the current camera, pointing inward
  FrameStats stats_;
  uint64_t frame_ = 0;
  bool ready_ = false;
};

}  // namespace platform
