#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  MeshRenderer() = default;
  // A copy shares the original's current material (its own copy included, if it made one) and
  // makes its own copy only when it asks for material() itself.
  MeshRenderer(const MeshRenderer& o)
      : ComponentOf<MeshRenderer>(o),
        mesh(o.mesh),
        sharedMaterial(o.sharedMaterial),
        enabled(o.enabled),
        drawnMesh(o.drawnMesh),
        drawOffset(o.drawOffset) {}

  MeshPtr mesh;
  MaterialPtr sharedMaterial;
  bool enabled = true;
  // What only the picture shows: another mesh in place of `mesh` (a dented body) and a shift of
  // where it is drawn (a shake). Bounds, volumes and the ride go on with `mesh` where it stands.
  MeshPtr drawnMesh;
  glm::vec3 drawOffset{0.0f};

  // This renderer's own material: copied from the shared one on the first call, so changing it
  // (a blinking car, a faded pickup) leaves every other user of the shared material alone.
  Material* material();
  // Gives this renderer a material of its own (a paint preview made from a copy of the shared
  // one); null goes back to the engine's default look.
  void SetMaterial(MaterialPtr own);
  // The material it draws with (null: the default look) and its colour, read without copying.
  const Material* drawnMaterial() const { return sharedMaterial.get(); }
  Color drawnColor() const { return sharedMaterial ? sharedMaterial->color : Color(1.0f); }
  // World-space box around the mesh; empty (min = max = position) without a mesh.
  Bounds bounds() const;
  // Drawn this frame: enabled, has a mesh and sits on an active object.
  bool isVisible() const;

  void OnAttached() override;
  void OnDetached() override;

 private:
  MaterialPtr instance_;
};

}  // namespace engine
