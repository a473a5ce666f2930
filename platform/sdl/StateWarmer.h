#pragma once
// Mesa's software rasteriser compiles a program anew for each combination of render state and
// texture sampling it meets (blending and depth, filtering, wrapping, whether each side of the
// texture is a power of two), in the draw that first meets it: a tenth of a second or more on a
// first launch, in whichever frame first shows a new kind of picture (the first boost, the
// crash). The renderer only ever makes a few kinds, so every pass of the renderer is drawn once
// with a small texture of each kind it can meet there, from the renderer's start, while the
// splash holds and the loading screens show, before anything in a scene needs them: at most about
// one new program a frame, as each takes a frame's worth of time to compile.
//
// Nothing reaches the screen: meshes and sprites are placed outside the view, and the sky, which
// always covers it, is held to one corner pixel that is cleared again before the frame draws.
#include <GLES3/gl3.h>

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "platform/sdl/GlCaches.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/SpriteBatch.h"

namespace platform {

// The passes of the renderer, each with the render state it draws in.
enum class WarmPass { UiSprites, WorldSprites, OpaqueMeshes, Sky, BlendedMeshes };

// What the renderer draws with, lent for each call.
struct WarmTargets {
  GlProgram& meshProgram;
  GlProgram& skyProgram;
  SpriteBatch& batch;
  TextureCache& textures;
  MeshCache& meshes;
  GLuint emptyVao;
};

class StateWarmer {
 public:
  StateWarmer();
  // Draws combinations not yet drawn until `budgetSeconds` have gone (at least one). Leaves the
  // render state as a frame's start expects it.
  void Warm(WarmTargets& targets, double budgetSeconds);
  bool Done() const { return next_ >= plan_.size(); }

 private:
  struct Step {
    WarmPass pass;
    int kind;  // into kinds_; -1 for the texture cache's white stand-in (no texture)
  };
  void Draw(WarmTargets& targets, WarmPass pass, GLuint texture);

  // One texture of each kind the texture cache makes (see TextureCache::Upload): point or
  // bilinear, clamped or repeating (a repeating bilinear one with mipmaps), each side a power of
  // two or not.
  std::vector<engine::TexturePtr> kinds_;
  engine::MeshPtr triangle_;  // in the layout every mesh has
  // What is drawn, the passes of the first pictures first (the splash is all UI).
  std::vector<Step> plan_;
  size_t next_ = 0;
};

}  // namespace platform
