#include "content/data/RideData.h"

#include <string>

#include "content/data/GarageData.h"
#include "engine/core/ReadFile.h"
#include "engine/data/DataReader.h"
#include "platform/system/AssetSource.h"

namespace content {

namespace {

using engine::DataReader;

// A std::string rather than a char array, so the warnings below can join a literal to it with +.
const std::string kBuiltIn = "using the built-in values";

void ReadVolume(const DataReader& r, VolumeSpec& v) {
  r.Read("center", v.center);
  r.Read("size", v.size);
}

void ReadEnvironment(const DataReader& r, EnvironmentLook& e) {
  r.Read("name", e.name);
  const DataReader fog = r.Object("fog");
  fog.Read("enabled", e.fog.enabled);
  fog.ReadChoice("mode", e.fog.mode,
                 {{"Linear", engine::FogMode::Linear},
                  {"Exponential", engine::FogMode::Exponential},
                  {"ExponentialSquared", engine::FogMode::ExponentialSquared}});
  fog.Read("color", e.fog.color);
  fog.Read("start", e.fog.start);
  fog.Read("end", e.fog.end);
  fog.Read("density", e.fog.density);
  const DataReader sky = r.Object("sky");
  sky.Read("tint", e.skyTint);
  sky.Read("ground", e.groundColor);
  sky.Read("exposure", e.skyExposure);
  const DataReader light = r.Object("light");
  light.Read("color", e.lightColor);
  light.Read("intensity", e.lightIntensity);
  light.Read("euler", e.lightEuler);
  r.Read("ambient", e.ambient);
  // Read on its own key: changing only fog.color in the file leaves this colour as it was,
  // although the built-in looks give both the same value.
  r.Read("clearColor", e.clearColor);
  r.Read("farClip", e.farClip);
}

// The scene relies on these; values that break them are replaced as a whole.
void Validate(RideData& d, const DataReader& r) {
  const RideData def = RideData::Defaults();
  if (d.lanes.size() < 3 || d.lanes[0] >= 0.0f || d.lanes[1] >= 0.0f) {
    r.Warn("lanes",
           "needs at least 3 lanes, the first two (the oncoming lanes) at negative x; " + kBuiltIn);
    d.lanes = def.lanes;
  }
  if (d.cars.empty()) d.cars = def.cars;
  if (d.carSpeeds.size() < d.cars.size()) {
    r.Warn("carSpeeds", "needs at least one speed per car; " + kBuiltIn);
    d.carSpeeds = def.carSpeeds;
    if (d.carSpeeds.size() < d.cars.size()) d.cars = def.cars;
  }
  if (d.bikeLimits.size() < 2 || d.bikeLimits[0] > d.bikeLimits[1]) {
    r.Warn("bike.limits", "needs two values, lowest first; " + kBuiltIn);
    d.bikeLimits = def.bikeLimits;
  }
  // Four environments, whatever the file lists.
  while (d.environments.size() < def.environments.size())
    d.environments.push_back(def.environments[d.environments.size()]);
  if (d.randomNum.empty()) d.randomNum = def.randomNum;
  for (CarSpec& car : d.cars)
    if (!(car.width >= 0.0f && car.width <= 6.0f)) {
      r.Warn("cars.width", car.name + ": a width from 0 (the model's own) to 6; the model's own");
      car.width = 0.0f;
    }
  if (!(d.timeGateDepth >= 0.0f && d.timeGateDepth <= 100.0f)) {
    r.Warn("pickups.timeGateDepth", "from 0 to 100; " + kBuiltIn);
    d.timeGateDepth = def.timeGateDepth;
  }
  if (d.pieceLength <= 1.0f) {
    r.Warn("road.pieceLength", "must be positive; " + kBuiltIn);
    d.pieceLength = def.pieceLength;
  }
}

EnvironmentLook Look(const char* name, FogSpec fog, Color tint, Color ground, float exposure,
                     Color light, float intensity, Color ambient, float farClip) {
  // The light's direction is not a parameter, so every look built here keeps the angles of
  // EnvironmentLook's initialiser.
  EnvironmentLook e;
  e.name = name;
  e.fog = fog;
  e.skyTint = tint;
  e.groundColor = ground;
  e.skyExposure = exposure;
  e.lightColor = light;
  e.lightIntensity = intensity;
  e.ambient = ambient;
  // The background takes the fog's colour, so distant geometry fades into it without a visible
  // edge.
  e.clearColor = fog.color;
  e.farClip = farClip;
  return e;
}

}  // namespace

// Keeps the catalogue's order, so an index means the same bike in both lists. Only each
// statistic's base is copied: steps owned from the start, prices and locks do not reach the ride
// from here.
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

// Fills only the lists that have no initialiser in the struct; all other defaults come from the
// member initialisers.
RideData RideData::Defaults() {
  RideData d;
  // Car names are fixed by the horn rule: Car2, Car3, Car5 and Car10 sound like small trucks,
  // Car8 like a big one.
  d.cars = {{"Car1", 0}, {"Car2", 6}, {"Car3", 5}, {"Car4", 2}, {"Car5", 7},
            {"Car6", 3}, {"Car7", 4}, {"Car8", 8}, {"Car9", 1}, {"Car10", 9}};
  d.bikes = BikesOf(GarageData::Defaults());
  using engine::FogMode;
  // The position in this list is the environment's index, so entries must not be reordered. Tints
  // are chosen together with the exposure that scales them: the highway's blue 4.3 at 0.5 gives
  // 2.15, the snow's 0.18 at 8 gives 1.44.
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

DataReader ReadDataFile(const std::string& name, const std::string& origin) {
  const platform::AssetSource& assets = platform::Assets();
  const std::string path = "data/" + name;
  return DataReader::FromRead(assets.Read(path, engine::kMaxTextFileBytes), assets.Describe(path),
                              origin);
}

namespace {

// The file's values over the built-in ones; a file that could not be read keeps them all.
RideData ReadRideData(const DataReader& r) {
  RideData d = RideData::Defaults();
  if (!r.ok()) return d;
  r.Read("lanes", d.lanes);
  r.Read("carSpeeds", d.carSpeeds);
  r.Read("randomNum", d.randomNum);
  r.ReadEach("cars", d.cars, [](const DataReader& c, CarSpec& car) {
    c.Read("name", car.name);
    c.Read("model", car.model);
    c.Read("width", car.width);
  });
  r.ReadEach("environments", d.environments, ReadEnvironment);

  const DataReader bike = r.Object("bike");
  bike.Read("limits", d.bikeLimits);
  ReadVolume(bike.Object("contactVolume"), d.bikeContact);
  ReadVolume(bike.Object("nearMissZone"), d.nearMissZone);
  ReadVolume(bike.Object("rearVolume"), d.rearVolume);
  bike.Read("spawn", d.bikeSpawn);

  const DataReader car = r.Object("carVolumes");
  car.Read("sensorDepth", d.carSensorDepth);
  car.Read("sensorWidthMargin", d.carSensorWidthMargin);
  car.Read("sensorLength", d.carSensorLength);

  const DataReader road = r.Object("road");
  road.Read("pieceLength", d.pieceLength);
  road.Read("chainStart", d.chainStart);

  const DataReader pickups = r.Object("pickups");
  pickups.Read("boostHeight", d.boostHeight);
  pickups.Read("timeGateHeight", d.timeGateHeight);
  pickups.Read("timeGateStartSeconds", d.timeGateStartSeconds);
  pickups.Read("timeGateDepth", d.timeGateDepth);

  const DataReader cam = r.Object("camera");
  cam.Read("fieldOfView", d.fieldOfView);
  cam.Read("nearClip", d.nearClip);
  cam.Read("topSpeedFieldOfView", d.topSpeedFieldOfView);
  cam.Read("boostExtraFieldOfView", d.boostExtraFieldOfView);
  cam.Read("widenFromSpeed", d.widenFromSpeed);
  cam.Read("passShake", d.passShake);
  cam.Read("topShake", d.topShake);

  const DataReader hudData = r.Object("hud");
  const DataReader dial = hudData.Object("speedometer");
  dial.Read("maxSpeed", d.speedometer.maxSpeed);
  dial.Read("numberStep", d.speedometer.numberStep);
  dial.Read("minAngle", d.speedometer.minAngle);
  dial.Read("maxAngle", d.speedometer.maxAngle);
  dial.Read("xAngle", d.speedometer.xAngle);
  dial.Read("yAngle", d.speedometer.yAngle);

  const DataReader hud = hudData.Object("colors");
  hud.Read("panel", d.hud.panel);
  hud.Read("panelLight", d.hud.panelLight);
  hud.Read("accent", d.hud.accent);
  hud.Read("text", d.hud.text);
  hud.Read("textDim", d.hud.textDim);
  hud.Read("good", d.hud.good);
  hud.Read("warn", d.hud.warn);
  hud.Read("button", d.hud.button);
  hud.Read("coin", d.hud.coin);
  hud.Read("backdrop", d.hud.backdrop);

  Validate(d, r);
  r.Finish();
  return d;
}

std::string Origin(const std::string& file) { return "ride data (" + file + ")"; }

}  // namespace

RideData ParseRideData(const std::string& text, const std::string& origin) {
  return ReadRideData(DataReader::FromText(text, Origin(origin)));
}

RideData LoadRideData() {
  RideData d = ReadRideData(ReadDataFile("ride.json", Origin("ride.json")));
  d.bikes = BikesOf(LoadGarageData());
  return d;
}

}  // namespace content
