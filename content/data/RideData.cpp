#include "content/data/RideData.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>

#include "content/data/DataReader.h"
#include "content/data/GarageData.h"
#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"

#ifndef LANESPLIT_CONTENT_DIR
#define LANESPLIT_CONTENT_DIR "content"
#endif

namespace content {

namespace {

using nlohmann::json;

void ReadEnvironment(const Reader& r, EnvironmentLook& e) {
  r.Get("name", e.name);
  Reader fog = r.Sub("fog");
  fog.Get("enabled", e.fog.enabled);
  fog.Get("mode", e.fog.mode);
  fog.Get("color", e.fog.color);
  fog.Get("start", e.fog.start);
  fog.Get("end", e.fog.end);
  fog.Get("density", e.fog.density);
  Reader sky = r.Sub("sky");
  sky.Get("tint", e.skyTint);
  sky.Get("ground", e.groundColor);
  sky.Get("exposure", e.skyExposure);
  Reader light = r.Sub("light");
  light.Get("color", e.lightColor);
  light.Get("intensity", e.lightIntensity);
  light.Get("euler", e.lightEuler);
  r.Get("ambient", e.ambient);
  r.Get("clearColor", e.clearColor);
  r.Get("farClip", e.farClip);
}

// The scene relies on these; values that break them are replaced as a whole.
void Validate(RideData& d, const Reader& r) {
  const RideData def = RideData::Defaults();
  if (d.lanes.size() < 3 || d.lanes[0] >= 0.0f || d.lanes[1] >= 0.0f) {
    r.Warn("'lanes' needs at least 3 lanes, the first two (the oncoming lanes) at negative x");
    d.lanes = def.lanes;
  }
  if (d.cars.empty()) d.cars = def.cars;
  if (d.carSpeeds.size() < d.cars.size()) {
    r.Warn("'carSpeeds' needs at least one speed per car");
    d.carSpeeds = def.carSpeeds;
    if (d.carSpeeds.size() < d.cars.size()) d.cars = def.cars;
  }
  if (d.bikeLimits.size() < 2 || d.bikeLimits[0] > d.bikeLimits[1]) {
    r.Warn("'bike.limits' needs two values, lowest first");
    d.bikeLimits = def.bikeLimits;
  }
  // Four environments, whatever the file lists.
  while (d.environments.size() < def.environments.size())
    d.environments.push_back(def.environments[d.environments.size()]);
  if (d.randomNum.empty()) d.randomNum = def.randomNum;
  if (d.pieceLength <= 1.0f) {
    r.Warn("'road.pieceLength' must be positive");
    d.pieceLength = def.pieceLength;
  }
}

EnvironmentLook Look(const char* name, FogSpec fog, Color tint, Color ground, float exposure,
                     Color light, float intensity, Color ambient, float farClip) {
  EnvironmentLook e;
  e.name = name;
  e.fog = fog;
  e.skyTint = tint;
  e.groundColor = ground;
  e.skyExposure = exposure;
  e.lightColor = light;
  e.lightIntensity = intensity;
  e.ambient = ambient;
  e.clearColor = fog.color;
  e.farClip = farClip;
  return e;
}

}  // namespace

std::vector<BikeSpec> BikesOf(const GarageData& catalogue) {
  std::vector<BikeSpec> bikes;
  for (const GarageBike& g : catalogue.bikes) {
    BikeSpec b;
    b.name = g.name;
    b.model = g.model;
    b.chase = g.chase;
    b.eye = g.eye;
    b.bikeId = g.bikeId;
    b.maxSpeed = g.maxSpeed.base;
    b.acceleration = g.acceleration.base;
    b.handling = g.handling.base;
    b.braking = g.braking.base;
    b.comboMultiplier = g.comboMultiplier;
    b.bodyColor = g.bodyColor;
    bikes.push_back(b);
  }
  return bikes;
}

RideData RideData::Defaults() {
  RideData d;
  // Car names are fixed by the horn rule: Car2, Car3, Car5 and Car10 sound like small trucks,
  // Car8 like a big one.
  d.cars = {{"Car1", 0}, {"Car2", 6}, {"Car3", 5}, {"Car4", 2}, {"Car5", 7},
            {"Car6", 3}, {"Car7", 4}, {"Car8", 8}, {"Car9", 1}, {"Car10", 9}};
  d.bikes = BikesOf(GarageData::Defaults());
  using engine::FogMode;
  d.environments = {
      Look("highway",
           {true, FogMode::Linear, {0.6901961f, 0.85490197f, 0.8117647f, 1}, 30, 240, 0.01f},
           {1.1f, 2.0f, 4.3f, 1}, {0.9f, 1.0f, 0.9f, 1}, 0.5f, {1.0f, 0.95f, 0.84f, 1}, 1.05f,
           {0.45f, 0.5f, 0.52f, 1}, 320),
      Look("city", {true, FogMode::Linear, {0.62f, 0.66f, 0.74f, 1}, 40, 300, 0.01f},
           {0.6f, 0.85f, 1.3f, 1}, {0.36f, 0.36f, 0.4f, 1}, 1.1f, {1.0f, 0.9f, 0.78f, 1}, 0.95f,
           {0.42f, 0.44f, 0.5f, 1}, 380),
      Look("beach", {true, FogMode::Linear, {0.78f, 0.86f, 0.92f, 1}, 60, 360, 0.01f},
           {0.5f, 1.1f, 2.2f, 1}, {0.75f, 0.68f, 0.52f, 1}, 1.3f, {1.0f, 0.93f, 0.8f, 1}, 1.1f,
           {0.5f, 0.5f, 0.52f, 1}, 420),
      Look("snow", {true, FogMode::Exponential, {1, 1, 1, 1}, 0, 300, 0.01f},
           {0.12f, 0.14f, 0.18f, 1}, {0.2f, 0.2f, 0.21f, 1}, 8.0f, {0.92f, 0.95f, 1.0f, 1}, 0.85f,
           {0.6f, 0.63f, 0.68f, 1}, 360),
  };
  return d;
}

std::string ContentDir() {
  const char* env = std::getenv("LANESPLIT_CONTENT_DIR");
  if (env && env[0] != '\0') return env;
  return LANESPLIT_CONTENT_DIR;
}

RideData ParseRideData(const std::string& text, const std::string& origin) {
  RideData d = RideData::Defaults();
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    engine::Log::Error("ride data ({}): not valid JSON ({}); using the built-in values", origin,
                       e.what());
    return d;
  }
  if (!root.is_object()) {
    engine::Log::Error("ride data ({}): the top level must be an object; using the built-in values",
                       origin);
    return d;
  }
  Reader r(root, "", origin, "ride data");
  r.GetList("lanes", d.lanes);
  r.GetList("carSpeeds", d.carSpeeds);
  r.GetList("randomNum", d.randomNum);
  ReadArray(r, "cars", d.cars, [](const Reader& c, CarSpec& car) {
    c.Get("name", car.name);
    c.Get("model", car.model);
  });
  ReadArray(r, "environments", d.environments, ReadEnvironment);

  Reader bike = r.Sub("bike");
  bike.GetList("limits", d.bikeLimits);
  bike.Get("contactVolume", d.bikeContact);
  bike.Get("nearMissZone", d.nearMissZone);
  bike.Get("rearVolume", d.rearVolume);
  bike.Get("spawn", d.bikeSpawn);

  Reader car = r.Sub("carVolumes");
  car.Get("sensorDepth", d.carSensorDepth);
  car.Get("sensorWidthMargin", d.carSensorWidthMargin);
  car.Get("sensorLength", d.carSensorLength);

  Reader road = r.Sub("road");
  road.Get("pieceLength", d.pieceLength);
  road.Get("chainStart", d.chainStart);

  Reader pickups = r.Sub("pickups");
  pickups.Get("boostHeight", d.boostHeight);
  pickups.Get("timeGateHeight", d.timeGateHeight);
  pickups.Get("timeGateStartSeconds", d.timeGateStartSeconds);

  Reader cam = r.Sub("camera");
  cam.Get("fieldOfView", d.fieldOfView);
  cam.Get("nearClip", d.nearClip);
  cam.Get("topSpeedFieldOfView", d.topSpeedFieldOfView);
  cam.Get("boostExtraFieldOfView", d.boostExtraFieldOfView);
  cam.Get("widenFromSpeed", d.widenFromSpeed);
  cam.Get("passShake", d.passShake);
  cam.Get("topShake", d.topShake);

  Reader dial = r.Sub("hud").Sub("speedometer");
  dial.Get("maxSpeed", d.speedometer.maxSpeed);
  dial.Get("numberStep", d.speedometer.numberStep);
  dial.Get("minAngle", d.speedometer.minAngle);
  dial.Get("maxAngle", d.speedometer.maxAngle);
  dial.Get("xAngle", d.speedometer.xAngle);
  dial.Get("yAngle", d.speedometer.yAngle);

  Reader hud = r.Sub("hud").Sub("colors");
  hud.Get("panel", d.hud.panel);
  hud.Get("panelLight", d.hud.panelLight);
  hud.Get("accent", d.hud.accent);
  hud.Get("text", d.hud.text);
  hud.Get("textDim", d.hud.textDim);
  hud.Get("good", d.hud.good);
  hud.Get("warn", d.hud.warn);
  hud.Get("button", d.hud.button);
  hud.Get("coin", d.hud.coin);
  hud.Get("backdrop", d.hud.backdrop);

  Validate(d, r);
  return d;
}

RideData LoadRideData() {
  const std::string path = ContentDir() + "/data/ride.json";
  const engine::FileRead file = engine::ReadRegularFile(path, engine::kMaxTextFileBytes);
  if (!file.ok) {
    engine::Log::Warn("ride data: cannot read {} ({}); using the built-in values", path,
                      file.error);
    RideData d = RideData::Defaults();
    d.bikes = BikesOf(LoadGarageData());
    return d;
  }
  RideData d = ParseRideData(file.bytes, path);
  d.bikes = BikesOf(LoadGarageData());
  return d;
}

}  // namespace content
