#include "content/data/RideData.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"

#ifndef LANESPLIT_CONTENT_DIR
#define LANESPLIT_CONTENT_DIR "content"
#endif

namespace content {

namespace {

using nlohmann::json;

// Reads values from one JSON object, logging every value that is there but unusable. A key that
// is absent keeps its default silently: the file only needs to list what the designer changed.
class Reader {
 public:
  Reader(const json& node, std::string path, const std::string& origin)
      : node_(node), path_(std::move(path)), origin_(origin) {}

  const json* Child(const char* key) const {
    if (!node_.is_object()) return nullptr;
    auto it = node_.find(key);
    return it == node_.end() ? nullptr : &*it;
  }
  Reader Sub(const char* key) const {
    static const json kEmpty = json::object();
    const json* c = Child(key);
    if (c && !c->is_object()) Bad(key, "an object");
    return Reader(c && c->is_object() ? *c : kEmpty, Join(key), origin_);
  }
  // Element `index` of the array under `key`, named "key[index]" in warnings.
  Reader At(const char* key, const json& element, size_t index) const {
    return Reader(element, Join(key) + "[" + std::to_string(index) + "]", origin_);
  }

  void Get(const char* key, float& out) const {
    if (const json* c = Child(key)) {
      if (c->is_number())
        out = c->get<float>();
      else
        Bad(key, "a number");
    }
  }
  void Get(const char* key, int& out) const {
    if (const json* c = Child(key)) {
      if (c->is_number_integer())
        out = c->get<int>();
      else
        Bad(key, "a whole number");
    }
  }
  void Get(const char* key, bool& out) const {
    if (const json* c = Child(key)) {
      if (c->is_boolean())
        out = c->get<bool>();
      else
        Bad(key, "true or false");
    }
  }
  void Get(const char* key, std::string& out) const {
    if (const json* c = Child(key)) {
      if (c->is_string())
        out = c->get<std::string>();
      else
        Bad(key, "a string");
    }
  }
  void Get(const char* key, glm::vec3& out) const {
    if (const json* c = Child(key)) {
      if (!Numbers(*c, 3, 3)) return Bad(key, "an array of 3 numbers");
      out = glm::vec3((*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>());
    }
  }
  // Colours are [r, g, b] or [r, g, b, a], 0..1.
  void Get(const char* key, Color& out) const {
    if (const json* c = Child(key)) {
      if (!Numbers(*c, 3, 4)) return Bad(key, "an array of 3 or 4 numbers");
      out = Color((*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(),
                  c->size() == 4 ? (*c)[3].get<float>() : 1.0f);
    }
  }
  // A number that must lie within lo..hi. A slip such as an acceleration of 1e30 or a combo
  // multiplier of 20000000 would overflow what the ride and the banking compute from it, so a
  // value outside is named with the file and the built-in value kept.
  template <class T>
  void GetInRange(const char* key, T& out, T lo, T hi) const {
    const json* c = Child(key);
    if (!c) return;
    if (std::is_integral_v<T> ? !c->is_number_integer() : !c->is_number())
      return Bad(key, std::is_integral_v<T> ? "a whole number" : "a number");
    const double value = c->get<double>();
    if (value >= static_cast<double>(lo) && value <= static_cast<double>(hi)) {
      out = static_cast<T>(value);
      return;
    }
    engine::Log::Warn("ride data ({}): '{}' is {}, outside {} to {}; keeping the built-in {}",
                      origin_, Join(key), value, lo, hi, out);
  }
  template <class T>
  void GetList(const char* key, std::vector<T>& out) const {
    if (const json* c = Child(key)) {
      if (!Numbers(*c, 1, 1000)) return Bad(key, "a non-empty array of numbers");
      std::vector<T> values;
      for (const auto& v : *c) {
        if constexpr (std::is_integral_v<T>) {
          if (!v.is_number_integer()) return Bad(key, "an array of whole numbers");
        }
        values.push_back(v.get<T>());
      }
      out = std::move(values);
    }
  }
  void Get(const char* key, VolumeSpec& out) const {
    if (!Child(key)) return;
    Reader r = Sub(key);
    r.Get("center", out.center);
    r.Get("size", out.size);
  }
  void Get(const char* key, engine::FogMode& out) const {
    std::string name;
    Get(key, name);
    if (name.empty()) return;
    if (name == "Linear")
      out = engine::FogMode::Linear;
    else if (name == "Exponential")
      out = engine::FogMode::Exponential;
    else if (name == "ExponentialSquared")
      out = engine::FogMode::ExponentialSquared;
    else
      Bad(key, "\"Linear\", \"Exponential\" or \"ExponentialSquared\"");
  }

  const json& node() const { return node_; }
  std::string Join(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
  void Bad(const char* key, const char* expected) const {
    engine::Log::Warn("ride data ({}): '{}' should be {}; keeping the default", origin_, Join(key),
                      expected);
  }
  void Warn(const std::string& what) const {
    engine::Log::Warn("ride data ({}): {}; using the built-in values", origin_, what);
  }

 private:
  static bool Numbers(const json& v, size_t minCount, size_t maxCount) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (const auto& e : v)
      if (!e.is_number()) return false;
    return true;
  }

  const json& node_;
  std::string path_;
  const std::string& origin_;
};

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

// Reads an array of objects into `list`, element by element over the defaults at the same index;
// entries past the defaults start from a copy of the last default.
template <class T, class Fn>
void ReadArray(const Reader& r, const char* key, std::vector<T>& list, Fn&& readOne) {
  const json* c = r.Child(key);
  if (!c) return;
  if (!c->is_array() || c->empty()) return r.Bad(key, "a non-empty array of objects");
  std::vector<T> out;
  for (size_t i = 0; i < c->size(); ++i) {
    T item = i < list.size() ? list[i] : list.back();
    if (!(*c)[i].is_object()) {
      r.Bad(key, "an array of objects");
    } else {
      readOne(r.At(key, (*c)[i], i), item);
    }
    out.push_back(std::move(item));
  }
  list = std::move(out);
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
  // One bike model per garage position and four environments, whatever the file lists.
  while (d.bikes.size() < def.bikes.size()) d.bikes.push_back(def.bikes[d.bikes.size()]);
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

RideData RideData::Defaults() {
  RideData d;
  // Car names are fixed by the horn rule: Car2, Car3, Car5 and Car10 sound like small trucks,
  // Car8 like a big one.
  d.cars = {{"Car1", 0}, {"Car2", 6}, {"Car3", 5}, {"Car4", 2}, {"Car5", 7},
            {"Car6", 3}, {"Car7", 4}, {"Car8", 8}, {"Car9", 1}, {"Car10", 9}};
  const char* bikeNames[] = {"Streetfighter", "Racer", "Cruiser", "Trail", "Cafe", "Hyper"};
  for (int i = 0; i < 6; ++i) {
    BikeSpec b;
    b.name = bikeNames[i];
    b.model = i;
    b.bikeId = i;
    d.bikes.push_back(b);
  }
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
  Reader r(root, "", origin);
  r.GetList("lanes", d.lanes);
  r.GetList("carSpeeds", d.carSpeeds);
  r.GetList("randomNum", d.randomNum);
  ReadArray(r, "cars", d.cars, [](const Reader& c, CarSpec& car) {
    c.Get("name", car.name);
    c.Get("model", car.model);
  });
  ReadArray(r, "bikes", d.bikes, [](const Reader& b, BikeSpec& bike) {
    b.Get("name", bike.name);
    b.Get("model", bike.model);
    Reader cam = b.Sub("camera");
    cam.Get("height", bike.cameraHeight);
    cam.Get("offset", bike.cameraOffset);
    cam.Get("distance", bike.cameraDistance);
    cam.Get("xAngle", bike.cameraXAngle);
    Reader eye = b.Sub("eye");
    eye.Get("height", bike.eyeHeight);
    eye.Get("offset", bike.eyeOffset);
    eye.Get("distance", bike.eyeDistance);
    eye.Get("xAngle", bike.eyeXAngle);
    Reader stats = b.Sub("stats");
    stats.GetInRange("bikeId", bike.bikeId, 0, 1000000);
    stats.GetInRange("maxSpeed", bike.maxSpeed, 20.0f, 1000.0f);
    stats.GetInRange("acceleration", bike.acceleration, 1.0f, 1000.0f);
    stats.GetInRange("handling", bike.handling, 1.0f, 1000.0f);
    stats.GetInRange("braking", bike.braking, 1.0f, 1000.0f);
    stats.GetInRange("comboMultiplier", bike.comboMultiplier, 0, 1000);
    stats.Get("bodyColor", bike.bodyColor);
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
    return RideData::Defaults();
  }
  return ParseRideData(file.bytes, path);
}

}  // namespace content
