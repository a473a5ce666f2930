// The garage's 3D stage. The showroom is a photo studio: a dark cyclorama wall, a floor with a
// pool of light on it, two light stands behind the bike and a turntable with a soft shadow under
// the bike; its camera rig orbits the bike. The start screen's podium stands apart, seen by its
// own camera, with the rider's current bike on it.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/models/BikeModels.h"
#include "content/models/MeshBuilder.h"
#include "content/scenes/UiAnimations.h"
#include "content/scenes/garage/GarageBuild.h"
#include "engine/anim/Animator.h"
#include "engine/core/ExactMath.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/garage/CameraController.h"
#include "game/garage/InputManager.h"
#include "game/garage/ObjectColor.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/garage/ShowroomFraming.h"

namespace content::garage {

namespace {

using engine::Material;
using engine::MaterialPtr;
using engine::Transform;

constexpr float kPi = 3.14159265358979f;
constexpr float kTurntableTop = 0.16f;
// Near the narrow end of the zoom, so the bike is not drawn with a wide angle's bulge.
constexpr float kShowroomFieldOfView = 46.0f;
// The bikes stand turned so that the showroom opens on a three-quarter view from the front,
// front wheel to the right and the exhaust side shown; the turntable then swings the view
// round towards the bike's flank.
constexpr float kShowroomBikeYaw = 245.0f;
const vec3 kPodiumAt{60.0f, 0.0f, 0.0f};  // the start screen's stage, out of the studio's view

engine::MeshRenderer* AddMesh(GameObject* obj, engine::Mesh mesh, const std::string& name,
                              MaterialPtr material) {
  auto shared = std::make_shared<engine::Mesh>(std::move(mesh));
  shared->name = name;
  shared->Touch();
  auto* r = obj->AddComponent<engine::MeshRenderer>();
  r->mesh = std::move(shared);
  r->sharedMaterial = std::move(material);
  return r;
}

GameObject* Child(const std::string& name, GameObject* parent, const vec3& at = vec3(0)) {
  GameObject* obj = GameObject::Create(name, parent ? parent->transform() : nullptr);
  obj->transform()->localPosition = at;
  return obj;
}

MaterialPtr Unlit(const std::string& name, bool transparent = false) {
  auto m = Material::Create(name, Color(1.0f));
  m->unlit = true;
  m->fog = false;
  m->transparent = transparent;
  return m;
}

// A flat disc in the xz plane whose colour runs from `inner` at the centre to `outer` at the
// rim through `rings` bands: pools of light and soft shadows.
engine::Mesh RadialDisc(float radius, int sides, int rings, const Color& inner, const Color& outer,
                        float y = 0.0f, float squashZ = 1.0f) {
  engine::Mesh m;
  m.positions.push_back(vec3(0, y, 0));
  m.normals.push_back(vec3(0, 1, 0));
  m.colors.push_back(inner);
  for (int r = 1; r <= rings; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rings);
    const Color c = inner + (outer - inner) * (t * t * (3.0f - 2.0f * t));
    for (int s = 0; s < sides; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
      m.positions.push_back(vec3(engine::ExactMath::Cos(a) * radius * t, y,
                                 engine::ExactMath::Sin(a) * radius * t * squashZ));
      m.normals.push_back(vec3(0, 1, 0));
      m.colors.push_back(c);
    }
  }
  for (int s = 0; s < sides; ++s) {
    const auto a = static_cast<uint32_t>(1 + s), b = static_cast<uint32_t>(1 + (s + 1) % sides);
    m.indices.insert(m.indices.end(), {0u, b, a});
  }
  for (int r = 1; r < rings; ++r) {
    const auto base = static_cast<uint32_t>(1 + (r - 1) * sides);
    const auto next = static_cast<uint32_t>(1 + r * sides);
    for (int s = 0; s < sides; ++s) {
      const auto s0 = static_cast<uint32_t>(s), s1 = static_cast<uint32_t>((s + 1) % sides);
      m.indices.insert(m.indices.end(), {base + s0, base + s1, next + s1});
      m.indices.insert(m.indices.end(), {base + s0, next + s1, next + s0});
    }
  }
  return m;
}

// The studio's curved wall: an open cylinder seen from inside, dark at the floor line, a little
// lighter at eye height, fading to black above.
engine::Mesh Cyclorama(float radius, float height, int sides) {
  engine::Mesh m;
  const Color bands[] = {Rgb(20, 23, 30), Rgb(34, 39, 52), Rgb(26, 30, 40), Rgb(8, 9, 12)};
  const float heights[] = {0.0f, 0.28f, 0.55f, 1.0f};
  for (int s = 0; s <= sides; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
    for (int b = 0; b < 4; ++b) {
      m.positions.push_back(vec3(engine::ExactMath::Cos(a) * radius, heights[b] * height,
                                 engine::ExactMath::Sin(a) * radius));
      m.normals.push_back(
          -glm::normalize(vec3(engine::ExactMath::Cos(a), 0, engine::ExactMath::Sin(a))));
      m.colors.push_back(bands[b]);
    }
  }
  for (int s = 0; s < sides; ++s)
    for (int b = 0; b < 3; ++b) {
      const auto i = static_cast<uint32_t>(s * 4 + b), j = static_cast<uint32_t>((s + 1) * 4 + b);
      m.indices.insert(m.indices.end(), {i, j, j + 1, i, j + 1, i + 1});
    }
  return m;
}

// A studio light on a stand: a pole on a small tripod, a dark housing and a bright soft panel
// facing the bike.
void LightStand(GameObject* parent, const std::string& name, const vec3& at, float yaw,
                const MaterialPtr& lit, const MaterialPtr& glow) {
  GameObject* stand = Child(name, parent, at);
  stand->transform()->localRotation = Transform::Euler(vec3(0, yaw, 0));
  engine::Mesh frame;
  AddTube(frame, glm::mat4(1.0f), vec3(0, 0, 0), vec3(0, 2.6f, 0), 0.035f, 0.03f, 8,
          Rgb(40, 42, 48));
  for (int leg = 0; leg < 3; ++leg) {
    const float a = 2.0f * kPi * static_cast<float>(leg) / 3.0f;
    AddTube(frame, glm::mat4(1.0f), vec3(0, 0.45f, 0),
            vec3(engine::ExactMath::Cos(a) * 0.5f, 0, engine::ExactMath::Sin(a) * 0.5f), 0.02f,
            0.02f, 6, Rgb(40, 42, 48));
  }
  AddBox(frame, Translate(0, 2.75f, 0) * RotateX(-18), vec3(0), vec3(1.05f, 0.75f, 0.16f),
         Rgb(30, 32, 38));
  AddMesh(stand, std::move(frame), name + "Frame", lit);
  engine::Mesh panel;
  AddBox(panel, Translate(0, 2.75f, 0) * RotateX(-18), vec3(0, 0, 0.085f),
         vec3(0.92f, 0.62f, 0.02f), Color(1.0f, 0.97f, 0.9f, 1.0f));
  AddMesh(Child("Panel", stand), std::move(panel), name + "Panel", glow);
}

// The bike as it stands in a showroom: machine and wheels, its painted body taking "OnSetColor".
GameObject* ShowBike(const std::string& name, const GarageBike& spec, GameObject* parent,
                     const MaterialPtr& plain, GameObject** body) {
  BikeParts parts = BuildBike(spec.model);
  GameObject* root = Child(name, parent, vec3(0, kTurntableTop, 0));
  root->transform()->localRotation = Transform::Euler(vec3(0, kShowroomBikeYaw, 0));
  *body = Child("Body", root);
  AddMesh(*body, std::move(parts.body), name + "Body",
          Material::Create("BikePaint", spec.bodyColor));
  (*body)->AddComponent<game::ObjectColor>();
  AddMesh(Child("Frame", root), std::move(parts.frame), name + "Frame", plain);
  AddMesh(Child("FrontWheel", root, parts.frontAxle), std::move(parts.frontWheel),
          name + "FrontWheel", plain);
  AddMesh(Child("RearWheel", root, parts.rearAxle), std::move(parts.rearWheel), name + "RearWheel",
          plain);
  AddMesh(Child("HandleBar", root, parts.steeringHead), std::move(parts.handlebar),
          name + "HandleBar", plain);
  root->SetActive(false);
  return root;
}

void BuildSkyAndLight() {
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform()->localRotation = Transform::Euler(vec3(48.0f, -30.0f, 0.0f));
  auto* light = sun->AddComponent<engine::Light>();
  light->color = Color(1.0f, 0.96f, 0.9f, 1.0f);
  light->intensity = 1.15f;
  using engine::RenderSettings;
  RenderSettings::skybox = nullptr;
  RenderSettings::fog = false;
  RenderSettings::ambientLight = Color(0.46f, 0.48f, 0.56f, 1.0f);
}

GameObject* BuildStudio(const Garage& g, const MaterialPtr& lit) {
  GameObject* studio = GameObject::Create("ShowRoom");
  AddMesh(Child("Floor", studio), RadialDisc(13.0f, 48, 8, Rgb(70, 76, 92), Rgb(12, 13, 17)),
          "StudioFloor", Unlit("StudioFloor"));
  AddMesh(Child("Cyclorama", studio), Cyclorama(13.0f, 9.0f, 48), "StudioWall",
          Unlit("StudioWall"));

  GameObject* turntable = Child("Turntable", studio);
  engine::Mesh plinth;
  AddCylinder(plinth, glm::mat4(1.0f), 2.05f, 2.0f, kTurntableTop - 0.02f, 48, Rgb(44, 48, 58),
              Rgb(62, 67, 80));
  AddCylinder(plinth, Translate(0, kTurntableTop - 0.02f, 0), 2.0f, 2.0f, 0.02f, 48, g.c.accent,
              Rgb(62, 67, 80), false, true);
  AddMesh(turntable, std::move(plinth), "StudioTurntable", lit);
  // The bike's own soft shadow on the turntable, longer than wide like the bike.
  AddMesh(Child("Shadow", turntable),
          RadialDisc(1.25f, 32, 5, Color(0, 0, 0, 0.6f), Color(0, 0, 0, 0), kTurntableTop + 0.005f,
                     0.42f),
          "StudioShadow", Unlit("StudioShadow", true));

  auto glow = Unlit("StudioGlow");
  LightStand(studio, "KeyLight", vec3(1.2f, 0, 5.6f), 192.0f, lit, glow);
  LightStand(studio, "FillLight", vec3(1.2f, 0, -5.6f), -12.0f, lit, glow);
  return turntable;
}

GameObject* BuildPodium(const Garage& g, const MaterialPtr& lit) {
  GameObject* podium = GameObject::Create("StartBike");
  podium->transform()->localPosition = kPodiumAt;
  AddMesh(Child("Floor", podium), RadialDisc(16.0f, 48, 8, Rgb(58, 52, 46), Rgb(10, 10, 13)),
          "PodiumFloor", Unlit("PodiumFloor"));
  AddMesh(Child("Wall", podium), Cyclorama(16.0f, 10.0f, 48), "PodiumWall", Unlit("PodiumWall"));
  engine::Mesh stand;
  AddCylinder(stand, glm::mat4(1.0f), 1.85f, 1.8f, kTurntableTop - 0.02f, 48, Rgb(40, 42, 50),
              Rgb(58, 60, 70));
  AddCylinder(stand, Translate(0, kTurntableTop - 0.02f, 0), 1.8f, 1.8f, 0.02f, 48, g.c.accent,
              Rgb(58, 60, 70), false, true);
  AddMesh(Child("Stand", podium), std::move(stand), "PodiumStand", lit);
  AddMesh(Child("Shadow", podium),
          RadialDisc(1.3f, 32, 5, Color(0, 0, 0, 0.6f), Color(0, 0, 0, 0), kTurntableTop + 0.005f,
                     0.42f),
          "PodiumShadow", Unlit("PodiumShadow", true));
  // The podium settles into place when the start screen returns.
  engine::Animator* a = ui::AddAnimator(podium, "startBikeAnim");
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "startBikeAnim";
  clip->length = 0.5f;
  clip->AddTrack("", engine::AnimProperty::Scale,
                 {{0, glm::vec4(0.9f, 0.9f, 0.9f, 0)},
                  {0.35f, glm::vec4(1.02f, 1.02f, 1.02f, 0)},
                  {0.5f, glm::vec4(1, 1, 1, 0)}});
  a->AddState("startBikeAnim", clip);
  return podium;
}

// The start screen's bikes stand on a plate that turns them slowly to and fro about their pose,
// a scene animation of its own (the showroom camera is not involved).
GameObject* BuildPodiumTurn(GameObject* podium) {
  GameObject* turn = Child("Turn", podium);
  constexpr float kSwingDegrees = 26.0f, kPeriod = 36.0f;
  constexpr int kKeys = 24;
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "PodiumTurn";
  clip->length = kPeriod;
  clip->loop = true;
  std::vector<engine::Keyframe> keys;
  for (int k = 0; k <= kKeys; ++k) {
    const float t = kPeriod * static_cast<float>(k) / kKeys;
    const float yaw =
        kSwingDegrees * engine::ExactMath::Sin(6.2831853f * static_cast<float>(k) / kKeys);
    keys.push_back({t, glm::vec4(0, yaw, 0, 0)});
  }
  clip->AddTrack("", engine::AnimProperty::LocalRotation, keys);
  ui::AddAnimator(turn, "PodiumTurn", true)->AddState("PodiumTurn", clip);
  return turn;
}

engine::Camera* AddCamera(GameObject* obj, float fov, float depth) {
  auto* camera = obj->AddComponent<engine::Camera>();
  camera->fieldOfView = fov;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 120.0f;
  camera->clearColor = Color(0.03f, 0.035f, 0.05f, 1.0f);
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->depth = depth;
  return camera;
}

void BuildCameras(Garage& g) {
  // The showroom rig turns about the bike's middle; its camera looks in a little from above, as
  // far back as the free part of the window needs (ShowroomFraming).
  GameObject* rig = GameObject::Create("ShowRoomCamera");
  rig->transform()->localPosition = vec3(0, 0.72f, 0);
  GameObject* eye = Child("Main Camera", rig, vec3(-3.0f, 0.7f, 0.0f));
  eye->tag = "MainCamera";
  eye->transform()->localRotation = Transform::Euler(vec3(13.0f, 90.0f, 0.0f));
  auto* controller = rig->AddComponent<game::CameraController>();
  controller->cam = AddCamera(eye, kShowroomFieldOfView, 0.0f);
  g.h.ShowRoomCamera = rig;
  g.framing = eye->AddComponent<game::ShowroomFraming>();
  g.framing->cam = controller->cam;
  g.framing->fieldOfView = kShowroomFieldOfView;
  // The longest bike seen from the side and the tallest, with room for the near wheel that the
  // perspective enlarges.
  g.framing->subject = vec3(2.6f, 1.5f, 0.0f);

  // The start screen's camera draws over the showroom's while it is on. The bike stands right of
  // the middle, leaving the left to the title.
  GameObject* second = GameObject::Create("SecondCamera");
  second->transform()->localPosition = kPodiumAt + vec3(-3.3f, 1.25f, -2.55f);
  second->transform()->localRotation = Transform::Euler(vec3(9.0f, 45.0f, 0.0f));
  AddCamera(second, 50.0f, 1.0f);
  g.h.SecondCamera = second;

  GameObject::Create("InputManager")->AddComponent<game::InputManager>();
}

}  // namespace

void BuildStage(Garage& g) {
  BuildSkyAndLight();
  auto lit = Material::Create("VertexColored", Color(1.0f));
  GameObject* turntable = BuildStudio(g, lit);
  GameObject* podium = BuildPodium(g, lit);
  GameObject* turn = BuildPodiumTurn(podium);
  g.h.StartBike = podium;

  for (size_t i = 0; i < g.data.bikes.size(); ++i) {
    const GarageBike& spec = g.data.bikes[i];
    GameObject* body = nullptr;
    auto& record = g.h.AllBike[i];
    record.BikeObj = ShowBike("Bike_" + spec.name, spec, turntable, lit, &body);
    record.BodyParts = {body};
    auto& start = g.h.startBike[i];
    start.Bike = ShowBike("StartBike_" + spec.name, spec, turn, lit, &body);
    // Turned a little towards the camera, as a bike is shown off.
    start.Bike->transform()->localRotation = Transform::Euler(vec3(0, 292.0f, 0));
    start.BodyParts = {body};
  }
  BuildCameras(g);
}

}  // namespace content::garage
