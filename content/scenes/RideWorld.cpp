#include "content/scenes/RideWorld.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "content/data/RideData.h"
#include "content/models/BikeModels.h"
#include "content/models/CarModels.h"
#include "content/models/EffectModels.h"
#include "content/models/MeshBuilder.h"
#include "content/models/Palette.h"
#include "content/models/PickupModels.h"
#include "content/models/RoadModels.h"
#include "content/scenes/UiBuilder.h"
#include "content/sounds/ClipLibrary.h"
#include "content/textures/CatalogueGloves.h"
#include "content/textures/SkyTextures.h"
#include "content/textures/SurfaceTextures.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/world/BikeBackSideHandler.h"
#include "game/world/BoostHandler.h"
#include "game/world/CameraHandler.h"
#include "game/world/ComboHandler.h"
#include "game/world/CrashPicture.h"
#include "game/world/ExhaustFlame.h"
#include "game/world/HeadlightGlow.h"
#include "game/world/ReapeatObject.h"
#include "game/world/RideCameraFeel.h"
#include "game/world/RideView.h"
#include "game/world/SnowHandler.h"
#include "game/world/SparkOnBike.h"
#include "game/world/TailLightGlow.h"
#include "game/world/TimeIncresHandler.h"
#include "game/world/TrafficCarHandle.h"
#include "game/world/WindSound.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Material;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Transform;

MeshPtr Share(engine::Mesh mesh, const std::string& name) {
  auto m = std::make_shared<engine::Mesh>(std::move(mesh));
  m->name = name;
  return m;
}

// Vertex colours carry the look; a white material lets them show as they are.
MaterialPtr VertexColored(const std::string& name) { return Material::Create(name, Color(1.0f)); }

engine::MeshRenderer* AddMesh(GameObject* obj, MeshPtr mesh, MaterialPtr material) {
  auto* r = obj->AddComponent<engine::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->sharedMaterial = std::move(material);
  return r;
}

GameObject* Child(const std::string& name, GameObject* parent, const glm::vec3& at = glm::vec3(0)) {
  GameObject* obj = GameObject::Create(name, parent->transform());
  obj->transform()->localPosition = at;
  return obj;
}

engine::BoxCollider* AddBox(GameObject* obj, const VolumeSpec& v, bool trigger) {
  auto* box = obj->AddComponent<engine::BoxCollider>();
  box->center = v.center;
  box->size = v.size;
  box->isTrigger = trigger;
  return box;
}

// ---- Bikes ----------------------------------------------------------------------------------

// Unlit and blended: effects whose vertex alpha carries their falloff (shadows, glows, flames).
MaterialPtr Effect(const std::string& name) {
  auto m = Material::Create(name, Color(1.0f));
  m->transparent = true;
  m->unlit = true;
  return m;
}

// The hands wear the catalogue's first glove set unless the launch hands over the set the player
// wears (the bike puts that one on when it starts).
MaterialPtr GlovesLook() {
  auto m = Material::Create("Gloves", Color(1.0f));
  m->mainTexture = DefaultGloveTexture();
  return m;
}

struct SharedLooks {
  MaterialPtr vertexColored = VertexColored("VertexColored");
  MaterialPtr paint = VertexColored("BikePaint");  // the ride paints a copy per bike
  // White, so the worn gloves' texture shows as it is painted.
  MaterialPtr gloves = GlovesLook();
  MaterialPtr shadow = Effect("BlobShadow");
  MaterialPtr glow = Effect("Glow");
  // The tail lights' glow takes no fog, so a car far ahead shows through it.
  MaterialPtr tailGlow = [] {
    MaterialPtr m = Effect("TailGlow");
    m->fog = false;
    return m;
  }();
};

// A soft shadow on the road under a vehicle, just above the surface.
void AddShadow(GameObject* root, float width, float length, float z, const SharedLooks& looks,
               const std::string& meshName) {
  AddMesh(Child("Shadow", root, glm::vec3(0, 0.03f, z)),
          Share(BuildBlobShadow(width, length), meshName), looks.shadow);
}

// The flame that burns at the exhaust while boosting, just behind the pipe.
void AddExhaustFlame(GameObject* root, const BikeParts& parts, const SharedLooks& looks,
                     const std::string& id) {
  GameObject* flame = Child("ExhaustFlame", root, glm::vec3(0.2f, 0.42f, parts.rearAxle.z - 0.25f));
  flame->AddComponent<game::ExhaustFlame>();
  AddMesh(Child("Model", flame), Share(BuildExhaustFlame(0.9f), "ExhaustFlame" + id), looks.glow);
}

// The bike with its rider; in the rider's own view the rider's body is hidden and the handlebar
// and the gloved hands on the grips stay.
game::BikeHandler* BuildBike(int position, const BikeSpec& spec, const RideData& data,
                             const SharedLooks& looks) {
  BikeParts parts = content::BuildBike(spec.model);
  GameObject* root = GameObject::CreateTemplate("Bike_" + spec.name);
  root->tag = "Bike";
  root->transform()->localPosition = data.bikeSpawn;
  auto* bike = root->AddComponent<game::BikeHandler>();
  root->AddComponent<engine::Rigidbody>();

  const std::string id = std::to_string(position);
  GameObject* body = Child("Body", root);
  AddMesh(body, Share(std::move(parts.body), "BikeBody" + id), looks.paint);
  bike->BodyParts.push_back(body);
  AddMesh(Child("Frame", root), Share(std::move(parts.frame), "BikeFrame" + id),
          looks.vertexColored);
  AddMesh(Child("FrontWheel", root, parts.frontAxle),
          Share(std::move(parts.frontWheel), "BikeFrontWheel" + id), looks.vertexColored);
  AddMesh(Child("RearWheel", root, parts.rearAxle),
          Share(std::move(parts.rearWheel), "BikeRearWheel" + id), looks.vertexColored);
  GameObject* rider = Child("Rider", root);
  AddMesh(rider, Share(std::move(parts.rider), "BikeRider" + id), looks.vertexColored);
  auto* eye = root->AddComponent<game::RiderEye>();
  eye->eye = spec.eye;
  eye->RiderBody = rider;
  AddShadow(root, 0.9f, 2.4f, (parts.frontAxle.z + parts.rearAxle.z) * 0.5f, looks,
            "BikeShadow" + id);
  AddExhaustFlame(root, parts, looks, id);

  GameObject* bar = Child("HandleBar", root, parts.steeringHead);
  AddMesh(bar, Share(std::move(parts.handlebar), "BikeHandleBar" + id), looks.vertexColored);
  GameObject* hands = Child("Hands", bar);
  AddMesh(hands, Share(std::move(parts.hands), "BikeHands" + id), looks.gloves);
  bike->HandleBar = bar;
  bike->Hand.push_back(hands);

  // A small digital read-out on the dash, facing the rider.
  GameObject* dash = Child("SpeedText", root, parts.steeringHead + glm::vec3(0, 0.16f, -0.1f));
  dash->transform()->localRotation = Transform::Euler(glm::vec3(-35, 0, 0));
  auto* text = dash->AddComponent<engine::TextMesh>();
  text->characterSize = 0.06f;
  text->fontSize = 13;
  text->anchor = engine::TextAnchor::MiddleCenter;
  text->alignment = engine::TextAlignment::Center;
  text->color = Color(0.55f, 1.0f, 0.7f, 1.0f);
  bike->SpeedText = text;

  bike->limits = data.bikeLimits;

  // The body the cars can hit, the wider zone that counts close passes and collects pickups,
  // and the volume behind the rider that sends overtaken cars ahead again.
  GameObject* contact = Child("BikeCollider", root);
  AddBox(contact, data.bikeContact, true);
  contact->AddComponent<game::SparkOnBike>();
  GameObject* zone = Child("DestroyCollider", root);
  zone->tag = "DestroyCollider";
  AddBox(zone, data.nearMissZone, true);
  GameObject* back = Child("BackSide", root);
  AddBox(back, data.rearVolume, true);
  back->AddComponent<game::BikeBackSideHandler>();
  return bike;
}

// ---- Traffic --------------------------------------------------------------------------------

// Where a car model's tail lights are: the middle of its lamp-coloured corners on each side.
std::vector<glm::vec3> TailLampCentres(const engine::Mesh& mesh) {
  glm::vec3 sum[2]{glm::vec3(0.0f), glm::vec3(0.0f)};
  int count[2]{0, 0};
  float rear = 1e9f;
  for (size_t i = 0; i < mesh.positions.size() && i < mesh.colors.size(); ++i) {
    if (glm::distance(mesh.colors[i], content::palette::kTailLight) > 1e-3f) continue;
    const glm::vec3 p = mesh.positions[i];
    sum[p.x < 0.0f ? 0 : 1] += p;
    ++count[p.x < 0.0f ? 0 : 1];
    rear = std::min(rear, p.z);
  }
  std::vector<glm::vec3> centres;
  for (int side = 0; side < 2; ++side)
    if (count[side] > 0)
      centres.push_back(glm::vec3(glm::vec2(sum[side] / float(count[side])), rear));
  return centres;
}

// The tail lights' glows, made for the picture only: they keep a car ahead readable from afar.
void AddTailLightGlows(GameObject* root, const engine::Mesh& mesh, const SharedLooks& looks) {
  const std::vector<glm::vec3> lamps = TailLampCentres(mesh);
  if (lamps.empty()) return;
  GameObject* glows = Child("TailLights", root);
  glows->pictureOnly = true;
  auto* glow = glows->AddComponent<game::TailLightGlow>();
  glow->radius = 0.13f;
  MeshPtr disc = Share(BuildTailLightGlow(glow->radius), "TailLightGlow");
  for (const glm::vec3& at : lamps)
    glow->Lamps.push_back(
        AddMesh(Child("Lamp", glows, at - glm::vec3(0, 0, 0.02f)), disc, looks.tailGlow));
}

GameObject* BuildCar(const CarSpec& spec, const RideData& data, const SharedLooks& looks) {
  const MaterialPtr& material = looks.vertexColored;
  engine::Mesh model = content::BuildCar(spec.model);
  if (spec.width > 0.0f) {
    // A wider body of the same shape: a van or a bus on the same wheels.
    const engine::Bounds own = model.LocalBounds();
    const float scale = spec.width / std::max(own.Size().x, 1e-3f);
    for (glm::vec3& p : model.positions) p.x = own.Center().x + (p.x - own.Center().x) * scale;
  }
  MeshPtr mesh = Share(std::move(model), spec.name);
  const engine::Bounds b = mesh->LocalBounds();
  const glm::vec3 size = b.Size();

  GameObject* root = GameObject::CreateTemplate(spec.name);
  root->tag = "TrafficCar";
  auto* car = root->AddComponent<game::TrafficCarHandle>();
  root->AddComponent<engine::Rigidbody>();

  // The visible body doubles as the overlap volume the traffic keeps apart.
  GameObject* body = Child("Body", root);
  body->tag = "Protect";
  car->OverLapProtect = AddMesh(body, mesh, material);
  AddShadow(root, size.x * 1.15f, size.z * 1.1f, b.Center().z, looks, spec.name + "Shadow");
  // Lit headlights, shown while the car faces the camera: oncoming cars in two-way.
  GameObject* lamps =
      Child("Headlights", root, glm::vec3(0, b.min.y + size.y * 0.32f, b.max.z + 0.03f));
  AddMesh(lamps, Share(BuildHeadlightGlow(size.x * 0.34f, 0.5f), spec.name + "Headlights"),
          looks.glow);
  lamps->AddComponent<game::HeadlightGlow>();

  AddTailLightGlows(root, *mesh, looks);

  GameObject* hull = Child("Destroy", root);
  hull->tag = "Destroy";
  AddBox(hull, {b.Center(), size}, false);

  // The sensor sits on the nose, looking ahead; its volume covers the front of the car.
  GameObject* sensor = Child("ComboSensor", root, glm::vec3(0, 0.5f, b.max.z));
  const float depth = std::min(data.carSensorDepth, size.z);
  AddBox(sensor,
         {glm::vec3(0, b.Center().y - 0.5f, -depth * 0.5f),
          glm::vec3(size.x + data.carSensorWidthMargin, size.y, depth)},
         true);
  sensor->AddComponent<game::ComboHandler>()->sensorLength = data.carSensorLength;
  return root;
}

// ---- Road and scenery -----------------------------------------------------------------------

const char* kEnvironmentNames[] = {"Highway", "City", "Beach", "Snow"};

// The ground takes a fine grain over its vertex colours; what stands on it is plain.
struct SurfaceLooks {
  MaterialPtr ground;
  MaterialPtr scenery;
};

GameObject* BuildPiece(int environment, int piece, const RideData& data,
                       const SurfaceLooks& looks) {
  GameObject* root = GameObject::CreateTemplate(std::string(kEnvironmentNames[environment]) + "_" +
                                                std::to_string(piece));
  root->tag = "City";
  root->AddComponent<game::ReapeatObject>();
  // Pieces stand at their middle so each one leaves the view well before it leapfrogs ahead.
  const float length = data.pieceLength;
  root->transform()->localPosition = glm::vec3(0, 0, data.chainStart + length * (piece + 0.5f));
  const glm::vec3 start(0, 0, -length * 0.5f);
  // Built when first drawn: only one environment is ridden, and a headless ride draws none.
  // The surface and the scenery come out of one build, whichever is asked for first.
  auto parts = std::make_shared<std::optional<RoadPiece>>();
  auto built = [parts, environment, piece, length]() -> RoadPiece& {
    if (!*parts) *parts = BuildRoadPieceParts(environment, piece, length);
    return **parts;
  };
  AddMesh(Child("Surface", root, start),
          engine::Mesh::CreateDeferred(root->name + "Surface",
                                       [built] { return std::move(built().surface); }),
          looks.ground);
  AddMesh(Child("Scenery", root, start),
          engine::Mesh::CreateDeferred(root->name + "Scenery",
                                       [built] { return std::move(built().scenery); }),
          looks.scenery);
  return root;
}

void BuildEnvironments(game::GameManager& gm, const RideData& data, const SurfaceLooks& looks) {
  std::vector<GameObject*>* lists[] = {&gm.Highway_pieces, &gm.City_pieces, &gm.Beach_pieces,
                                       &gm.snow_pieces};
  for (int env = 0; env < 4; ++env)
    for (int piece = 0; piece < 3; ++piece)
      lists[env]->push_back(BuildPiece(env, piece, data, looks));
}

// ---- Pickups --------------------------------------------------------------------------------

void BuildPickups(game::GameManager& gm, const RideData& data, const MaterialPtr& material) {
  GameObject* boost = GameObject::CreateTemplate("BoostPickup");
  boost->transform()->localPosition = glm::vec3(data.lanes.back(), data.boostHeight, 0);
  // Unlit, so the canister glows against the road.
  auto glow = Material::Create("BoostGlow", Color(1.0f));
  glow->unlit = true;
  AddMesh(Child("Model", boost), Share(BuildBoostPickup(), "BoostPickup"), glow);
  AddBox(boost, {glm::vec3(0, 0.3f, 0), glm::vec3(2.2f, 2.4f, 2.2f)}, true);
  boost->AddComponent<game::BoostHandler>();
  gm.BoostPickup = boost;

  // The gate is modelled lying down, for the turn (pitch -90, yaw -180) the ride gives it when
  // it places it; its volume is a little deeper than the arch so a pass through it registers.
  GameObject* gate = GameObject::CreateTemplate("TimeIncreseObj");
  gate->transform()->localPosition = glm::vec3(0, data.timeGateHeight, 0);
  auto* timer = gate->AddComponent<game::TimeIncresHandler>();
  timer->TimeFOrTimeAttack = data.timeGateStartSeconds;
  MeshPtr gateMesh = Share(BuildTimeGate(), "TimeGate");
  const engine::Bounds gb = gateMesh->LocalBounds();
  AddMesh(Child("Model", gate), gateMesh, material);
  AddBox(gate, {gb.Center(), gb.Size() + glm::vec3(0, data.timeGateDepth, 0)}, true);
  gm.TimeIncreseObj = gate;
}

// ---- Weather, camera, sun and sky -----------------------------------------------------------

engine::ParticleSystem* Snowfall(GameObject* obj, int rate, glm::vec3 box, float speed,
                                 float size) {
  auto* ps = obj->AddComponent<engine::ParticleSystem>();
  ps->emissionRate = static_cast<float>(rate);
  ps->maxParticles = rate * 5;
  ps->shapeBoxSize = box;
  ps->startLifetime = {3.0f, 5.0f};
  ps->startSpeed = {speed * 0.6f, speed};
  ps->startSize = {size * 0.6f, size};
  ps->emitDirection = glm::vec3(0.15f, -1.0f, 0.0f);
  ps->directionSpread = 0.25f;
  ps->startColor = Color(1, 1, 1, 0.95f);
  ps->endColor = Color(1, 1, 1, 0.6f);
  return ps;
}

void BuildWeather(game::GameManager& gm, game::CameraHandler& cam) {
  // Child 0 is the weather of every environment but snow: a few motes of dust in the wind;
  // child 1 the close flurries of the snow environment.
  GameObject* weather = GameObject::Create("WeatherParticles");
  GameObject* dust = Child("Dust", weather, glm::vec3(0, 2, 30));
  auto* d = dust->AddComponent<engine::ParticleSystem>();
  d->emissionRate = 14;
  d->maxParticles = 80;
  d->shapeBoxSize = glm::vec3(24, 4, 40);
  d->startLifetime = {2.0f, 4.0f};
  d->startSpeed = {0.2f, 0.6f};
  d->startSize = {0.03f, 0.06f};
  d->startColor = Color(1.0f, 0.97f, 0.9f, 0.5f);
  d->endColor = Color(1, 1, 1, 0);
  d->directionSpread = 1.0f;
  dust->SetActive(false);
  GameObject* flurry = Child("SnowFlurry", weather, glm::vec3(0, 3, 18));
  Snowfall(flurry, 60, glm::vec3(18, 6, 30), 2.0f, 0.12f);
  flurry->SetActive(false);
  cam.particleEffect = weather;

  // The snowfall rides with the camera: flakes rushing at the rider out of the white (kept in the
  // camera's space, so they read at any speed), and a gentle fall drifting through the world.
  GameObject* snow = Child("SnowObj", cam.gameObject(), glm::vec3(0, 1, 34));
  auto* rush = Snowfall(snow, 220, glm::vec3(26, 12, 30), 30.0f, 0.22f);
  rush->simulationSpace = engine::ParticleSimulationSpace::Local;
  rush->emitDirection = glm::vec3(0.05f, -0.25f, -1.0f);
  rush->directionSpread = 0.05f;
  rush->startLifetime = {1.5f, 2.0f};
  rush->renderMode = engine::ParticleRenderMode::Stretched;
  rush->lengthScale = 0.12f;
  GameObject* drift = Child("Drift", snow, glm::vec3(0, 5, -10));
  Snowfall(drift, 110, glm::vec3(30, 4, 40), 2.5f, 0.3f);
  // Flakes settling on the visor: a screen overlay of its own that the snowfall carries. Small,
  // so a flake never hides a car on the road.
  GameObject* overlay = Child("SnowOverlay", snow);
  ui::Rect(overlay);
  overlay->AddComponent<engine::Canvas>()->sortingOrder = -1;  // under the HUD
  auto* flakes = overlay->AddComponent<game::SnowHandler>();
  for (int i = 0; i < game::SnowHandler::kFlakes; ++i) {
    engine::Image* img =
        ui::Picture("Flake" + std::to_string(i), overlay, ui::kCenter, glm::vec2(0),
                    glm::vec2(14 + 4 * i), "Snowflake", Color(1, 1, 1, 0));
    flakes->SnowImg.push_back(img);
  }
  snow->SetActive(false);
  gm.SnowObj = snow;
}

game::CameraHandler* BuildCamera(const RideData& data, const EnvironmentLook& look) {
  GameObject* obj = GameObject::Create("Main Camera");
  obj->tag = "MainCamera";
  // Where the chase camera will settle behind the bike, so the first frame already looks right.
  const glm::vec3 behind = data.bikeSpawn + game::Constant::Camera_Offset -
                           glm::vec3(0, 0, game::Constant::Camera_Distance) +
                           glm::vec3(0, game::Constant::Camera_Height, 0);
  obj->transform()->localPosition = behind;
  obj->transform()->localRotation =
      Transform::Euler(glm::vec3(game::Constant::Camera_x_angle, 0, 0));
  auto* camera = obj->AddComponent<engine::Camera>();
  camera->fieldOfView = data.fieldOfView;
  camera->nearClipPlane = data.nearClip;
  camera->farClipPlane = look.farClip;
  camera->clearColor = look.clearColor;
  camera->clearFlags = engine::CameraClearFlags::Skybox;
  auto* feel = obj->AddComponent<game::RideCameraFeel>();
  feel->baseFieldOfView = data.fieldOfView;
  feel->topSpeedFieldOfView = data.topSpeedFieldOfView;
  feel->boostExtraFieldOfView = data.boostExtraFieldOfView;
  feel->widenFromSpeed = data.widenFromSpeed;
  feel->passShake = data.passShake;
  feel->topShake = data.topShake;
  auto* handler = obj->AddComponent<game::CameraHandler>();
  obj->AddComponent<game::RideView>();
  // After the camera's own move, so the wreck is placed where the camera now looks.
  obj->AddComponent<game::CrashPicture>();
  GameObject* wind = Child("Wind", obj);
  auto* source = wind->AddComponent<engine::AudioSource>();
  source->clip = sounds::Clip("Wind");
  source->loop = true;
  source->playOnAwake = false;
  source->volume = 0.0f;
  source->bus = engine::AudioBus::Wind;
  source->fadeOutSeconds = 0.5f;
  obj->AddComponent<game::WindSound>()->Wind = source;
  return handler;
}

// How much of each environment's sky is cloud.
float CloudCover(const std::string& environment) {
  if (environment == "city") return 0.5f;
  if (environment == "beach") return 0.3f;
  if (environment == "snow") return 0.8f;
  return 0.42f;
}

void BuildSunAndSky(const EnvironmentLook& look) {
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform()->localRotation = Transform::Euler(look.lightEuler);
  auto* light = sun->AddComponent<engine::Light>();
  light->color = look.lightColor;
  light->intensity = look.lightIntensity;

  using engine::RenderSettings;
  auto sky = Material::Create("Sky", Color(1.0f));
  sky->SetColor("_SkyTint", look.skyTint);
  sky->SetColor("_GroundColor", look.groundColor);
  sky->SetFloat("_Exposure", look.skyExposure);
  sky->fog = false;
  // Clouds in the one sky pass, white after the sky's exposure, and the sun low ahead of the
  // rider where it can be seen (the light keeps its own direction for the road).
  const float exposure = std::max(look.skyExposure, 0.05f);
  sky->mainTexture = textures::CloudLayer(CloudCover(look.name));
  sky->SetColor("_CloudColor", Color(glm::vec3(2.9f, 2.9f, 3.0f) / exposure, 1.0f));
  sky->SetColor("_SunDirection", Color(-0.38f, 0.2f, 0.9f, 1.0f));
  RenderSettings::skybox = sky;
  RenderSettings::fog = look.fog.enabled;
  RenderSettings::fogMode = look.fog.mode;
  RenderSettings::fogColor = look.fog.color;
  RenderSettings::fogStartDistance = look.fog.start;
  RenderSettings::fogEndDistance = look.fog.end;
  RenderSettings::fogDensity = look.fog.density;
  RenderSettings::ambientLight = look.ambient;
}

// The look of the environment the ride is about to show; the ride controller then applies its
// own fog and sky exposure for the highway and the snow.
const EnvironmentLook& ChosenLook(const RideData& data) {
  const int env = game::Constant::CitySelection;
  return data.environments[env >= 1 && env <= 3 ? env : 0];
}

}  // namespace

void BuildRideWorld(game::GameManager& gm, const RideData& data) {
  const EnvironmentLook& look = ChosenLook(data);
  BuildSunAndSky(look);
  game::CameraHandler* cam = BuildCamera(data, look);
  BuildWeather(gm, *cam);

  SharedLooks looks;
  for (size_t i = 0; i < data.bikes.size(); ++i)
    gm.Bike.push_back(BuildBike(static_cast<int>(i), data.bikes[i], data, looks));
  for (const CarSpec& car : data.cars) gm.Cars.push_back(BuildCar(car, data, looks));
  gm.Trafiic_X_Pos = data.lanes;
  gm.AllCarSpped = data.carSpeeds;
  gm.RandomNum = data.randomNum;

  auto ground = VertexColored("Ground");
  ground->mainTexture = textures::GroundGrain();
  BuildEnvironments(gm, data, {ground, looks.vertexColored});
  BuildPickups(gm, data, looks.vertexColored);
}

size_t RideTriangleEstimate(const RideData& data, int environment) {
  size_t total = 0;
  total += AssembleBike(content::BuildBike(data.bikes.front().model)).TriangleCount();
  for (const CarSpec& car : data.cars) total += content::BuildCar(car.model).TriangleCount();
  for (int piece = 0; piece < 3; ++piece)
    total += BuildRoadPiece(environment, piece, data.pieceLength).TriangleCount();
  total += BuildBoostPickup().TriangleCount() + BuildTimeGate().TriangleCount();
  return total;
}

}  // namespace content
