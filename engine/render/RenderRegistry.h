#pragma once
// Keeps track of everything that draws, so the window driver can walk lists instead of
// searching the world each frame, and runs particle simulation after animation while something
// draws the frames.
#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class MeshRenderer;
class Camera;
class Light;
class TextMesh;
class ParticleSystem;

class RenderRegistry : public SystemBase {
 public:
  SystemOrder order() const override { return SystemOrder::Render; }
  // In attach order; a component is listed whether or not its object is active.
  const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Light*>& Lights() const { return lights_; }
  const std::vector<TextMesh*>& TextMeshes() const { return texts_; }
  const std::vector<ParticleSystem*>& Particles() const { return particles_; }

  void Add(MeshRenderer* r) { AddTo(renderers_, r); }
  void Add(Camera* c) { AddTo(cameras_, c); }
  void Add(Light* l) { AddTo(lights_, l); }
  void Add(TextMesh* t) { AddTo(texts_, t); }
  void Add(ParticleSystem* p) { AddTo(particles_, p); }
  void Remove(MeshRenderer* r) { RemoveFrom(renderers_, r); }
  void Remove(Camera* c) { RemoveFrom(cameras_, c); }
  void Remove(Light* l) { RemoveFrom(lights_, l); }
  void Remove(TextMesh* t) { RemoveFrom(texts_, t); }
  void Remove(ParticleSystem* p) { RemoveFrom(particles_, p); }

  // The first active light, the scene's sun; null when there is none.
  Light* MainLight() const;

  void Animate(float dt) override;

 private:
  template <class T>
  static void AddTo(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
  }

  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<TextMesh*> texts_;
  std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
