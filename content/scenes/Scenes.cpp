#include "content/scenes/Scenes.h"

#include <fmt/format.h>

#include "content/models/MeshBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

// Turns its object slowly, so a run of the stand-in scene has a state that changes over time.
class Spinner : public engine::Behaviour {
  LS_BEHAVIOUR(Spinner)
 public:
  float degreesPerSecond = 45.0f;
  void Update() override {
    transform()->Rotate(glm::vec3(0.0f, degreesPerSecond * engine::Time::deltaTime, 0.0f));
  }
  static void Reflect(engine::Reflector<Spinner>& r) {
    r.Field("degreesPerSecond", &Spinner::degreesPerSecond);
  }
};

// A stand-in for the ride until its builder exists: a camera looking at a turning cube.
void BuildStandIn() {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->localPosition = glm::vec3(0.0f, 1.5f, -4.0f);
  cam->AddComponent<engine::Camera>();
  cam->transform()->LookAt(glm::vec3(0.0f, 0.5f, 0.0f));

  engine::GameObject* cube = engine::GameObject::Create("Cube");
  cube->transform()->localPosition = glm::vec3(0.0f, 0.5f, 0.0f);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Cube";
  AddBox(*mesh, glm::mat4(1.0f), glm::vec3(0.0f), glm::vec3(1.0f), Color(1.0f));
  auto* renderer = cube->AddComponent<engine::MeshRenderer>();
  renderer->mesh = mesh;
  renderer->sharedMaterial = engine::Material::Create("Cube", Color(0.9f, 0.35f, 0.1f, 1.0f));
  cube->AddComponent<Spinner>();
}

}  // namespace

void RegisterScenes() { engine::SceneManager::Register(2, "Ride", BuildStandIn); }

std::string DemoReport() {
  return fmt::format("{{\"frame\":{},\"time\":{:.2f},\"hash\":\"{:016x}\"}}", engine::Time::frameCount,
                     engine::Time::time, engine::Engine::Current()->StateHash());
}

}  // namespace content
