#include "content/scenes/TitleCard.h"

#include <memory>
#include <string>

#include "content/models/BikeModels.h"
#include "content/models/RoadModels.h"
#include "content/scenes/UiBuilder.h"
#include "content/textures/Sprites.h"
#include "content/textures/SurfaceTextures.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/SceneFader.h"
#include "game/shell/TitleRide.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Material;
using engine::MaterialPtr;
using engine::TextAnchor;
using engine::Transform;
using glm::vec2;
using glm::vec3;
using namespace ui;

constexpr int kStageBike = 1;  // the blue sport bike: a full fairing reads well from afar
constexpr float kRoadLength = 420.0f;

void AddMesh(GameObject* obj, engine::Mesh mesh, const std::string& name, MaterialPtr material) {
  auto shared = std::make_shared<engine::Mesh>(std::move(mesh));
  shared->name = name;
  auto* r = obj->AddComponent<engine::MeshRenderer>();
  r->mesh = std::move(shared);
  r->sharedMaterial = std::move(material);
}

GameObject* Child(const std::string& name, GameObject* parent, const vec3& at = vec3(0)) {
  GameObject* obj = GameObject::Create(name, parent->transform());
  obj->transform()->localPosition = at;
  return obj;
}

// Dusk: a deep blue overhead, a warm low sun from behind the bike and a fog that swallows the
// far road, so the bike stands out against a soft horizon.
void BuildDusk() {
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform()->localRotation = Transform::Euler(vec3(22.0f, 150.0f, 0.0f));
  auto* light = sun->AddComponent<engine::Light>();
  light->color = Color(1.0f, 0.78f, 0.55f, 1.0f);
  light->intensity = 1.25f;

  using engine::RenderSettings;
  auto sky = Material::Create("Sky", Color(1.0f));
  sky->SetColor("_SkyTint", Color(0.2f, 0.27f, 0.6f, 1.0f));
  sky->SetColor("_GroundColor", Color(0.1f, 0.08f, 0.1f, 1.0f));
  sky->SetFloat("_Exposure", 1.15f);
  sky->SetFloat("_SunSize", 0.0f);
  sky->fog = false;
  RenderSettings::skybox = sky;
  RenderSettings::fog = true;
  RenderSettings::fogMode = engine::FogMode::Linear;
  RenderSettings::fogColor = Color(0.42f, 0.38f, 0.5f, 1.0f);
  RenderSettings::fogStartDistance = 25.0f;
  RenderSettings::fogEndDistance = 260.0f;
  RenderSettings::ambientLight = Color(0.42f, 0.42f, 0.52f, 1.0f);
}

GameObject* BuildRoad() {
  RoadPiece parts = BuildRoadPieceParts(0, 0, kRoadLength);
  GameObject* road = GameObject::Create("Road");
  road->transform()->localPosition = vec3(0, 0, -60.0f);
  auto ground = Material::Create("Ground", Color(1.0f));
  ground->mainTexture = textures::GroundGrain();
  AddMesh(Child("Surface", road), std::move(parts.surface), "TitleRoadSurface", ground);
  AddMesh(Child("Scenery", road), std::move(parts.scenery), "TitleRoadScenery",
          Material::Create("VertexColored", Color(1.0f)));
  return road;
}

// The bike in its own colour with its rider, in the right-hand lane, heading away down the road
// and turned a little towards the camera.
GameObject* BuildBikeOnRoad(const RideData& data) {
  const int index = kStageBike < static_cast<int>(data.bikes.size()) ? kStageBike : 0;
  const BikeSpec& spec = data.bikes.at(static_cast<size_t>(index));
  BikeParts parts = BuildBike(spec.model);
  GameObject* root = GameObject::Create("TitleBike");
  root->transform()->localPosition = vec3(kLaneWidth * 0.5f, 0, 0);
  root->transform()->localRotation = Transform::Euler(vec3(0, 58.0f, 0));
  auto plain = Material::Create("VertexColored", Color(1.0f));
  AddMesh(Child("Body", root), std::move(parts.body), "TitleBikeBody",
          Material::Create("TitleBikePaint", spec.bodyColor));
  AddMesh(Child("Frame", root), std::move(parts.frame), "TitleBikeFrame", plain);
  AddMesh(Child("Rider", root), std::move(parts.rider), "TitleBikeRider", plain);
  AddMesh(Child("FrontWheel", root, parts.frontAxle), std::move(parts.frontWheel),
          "TitleBikeFrontWheel", plain);
  AddMesh(Child("RearWheel", root, parts.rearAxle), std::move(parts.rearWheel),
          "TitleBikeRearWheel", plain);
  AddMesh(Child("HandleBar", root, parts.steeringHead), std::move(parts.handlebar),
          "TitleBikeHandleBar", plain);
  return root;
}

engine::Camera* BuildStageCamera() {
  GameObject* obj = GameObject::Create("Main Camera");
  obj->tag = "MainCamera";
  // Low, a few metres ahead of the bike and to its left (the camera looks back along the road),
  // so the bike sits right of centre with the road running off behind it.
  obj->transform()->localPosition = vec3(kLaneWidth * 0.5f + 2.2f, 0.9f, 3.7f);
  obj->transform()->LookAt(vec3(kLaneWidth * 0.5f + 1.45f, 0.8f, 0.0f));
  auto* camera = obj->AddComponent<engine::Camera>();
  camera->fieldOfView = 48.0f;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 400.0f;
  camera->clearColor = Color(0.3f, 0.3f, 0.45f, 1.0f);
  camera->clearFlags = engine::CameraClearFlags::Skybox;
  return camera;
}

}  // namespace

void BuildTitleStage(const RideData& data) {
  BuildDusk();
  GameObject* road = BuildRoad();
  GameObject* bike = BuildBikeOnRoad(data);
  engine::Camera* camera = BuildStageCamera();
  auto* ride = bike->AddComponent<game::TitleRide>();
  ride->camera = camera;
  ride->fieldOfView = camera->fieldOfView;
  ride->road = road;
  ride->bike = bike;
  for (const char* wheel : {"FrontWheel", "RearWheel"})
    ride->wheels.push_back(bike->transform()->Find(wheel)->gameObject());
}

GameObject* TitleCanvas(const HudColors& c) {
  GameObject* canvasObj = GameObject::Create("Canvas");
  canvasObj->tag = "Canvas";
  Rect(canvasObj);
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  canvas->referenceResolution = vec2(1280, 720);
  canvas->matchWidthOrHeight = 0.5f;

  // A shade behind the title keeps it legible over the bright horizon.
  // Top to bottom of any window, so a tall one shows no edge of it.
  GameObject* shade = Element("TitleShade", canvasObj, kLeft, vec2(0, 0), vec2(900, 0));
  Rect(shade)->anchorMin = vec2(0, 0);
  Rect(shade)->anchorMax = vec2(0, 1);
  AddImage(shade, sprites::Get("FadeRight"), Color(0.02f, 0.03f, 0.07f, 0.8f));
  // The name with a soft drop shadow, so it reads over sky and road alike.
  Label("TitleShadow", canvasObj, kTopLeft, vec2(70, -116), vec2(800, 140), "LANESPLIT", 124,
        Color(0, 0, 0, 0.45f), TextAnchor::MiddleLeft, true);
  Label("Title", canvasObj, kTopLeft, vec2(64, -110), vec2(800, 140), "LANESPLIT", 124, c.text,
        TextAnchor::MiddleLeft, true);
  Picture("TitleBar", canvasObj, kTopLeft, vec2(72, -258), vec2(300, 8), "White", c.accent);
  Label("TagLine", canvasObj, kTopLeft, vec2(72, -278), vec2(700, 34),
        "WEAVE THROUGH TRAFFIC. NEVER LIFT.", 24, c.textDim, TextAnchor::MiddleLeft, true);
  return canvasObj;
}

void BuildFader(GameObject* canvas) {
  GameObject* obj = Stretched("SceneFader", canvas);
  engine::Image* image = AddImage(obj, nullptr, Color(0, 0, 0, 1));
  auto* fader = obj->AddComponent<game::SceneFader>();
  fader->fadeOutUIImage = image;
}

}  // namespace content
