#include "content/data/GarageData.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/data/DataReader.h"
#include "content/data/RideData.h"
#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"

namespace content {

namespace {

constexpr const char* kWhat = "garage catalogue";

// A plain ladder of steps, for the built-in catalogue: `count` steps of `amount`, prices and
// level requirements rising from the bike's tier.
StatSpec Ladder(float base, int count, int amount, int firstPrice, int firstLevel) {
  StatSpec s;
  s.base = base;
  s.maxCount = count;
  for (int n = 0; n < count; ++n) {
    s.steps.push_back(amount);
    s.coins.push_back(firstPrice * (n + 1));
    s.levels.push_back(firstLevel + n);
  }
  return s;
}

// A camera block ("camera" or "eye"): the four values the ride's camera takes for one view.
void ReadView(const Reader& r, game::ViewDistances& view) {
  r.Get("height", view.height);
  r.Get("offset", view.offset);
  r.Get("distance", view.distance);
  r.Get("xAngle", view.x_angle);
}

void ReadStat(const Reader& r, const char* key, StatSpec& s, float minBase) {
  if (!r.Child(key)) return;
  Reader st = r.Sub(key);
  // A slip such as an acceleration of 1e30 would overflow what the ride and the banking compute
  // from it.
  st.GetInRange("base", s.base, minBase, 1000.0f);
  st.Get("maxCount", s.maxCount);
  st.Get("count", s.count);
  st.GetList("steps", s.steps);
  st.GetList("coins", s.coins);
  st.GetList("levels", s.levels);
}

void ReadBike(const Reader& b, GarageBike& bike) {
  b.Get("name", bike.name);
  b.Get("model", bike.model);
  b.GetInRange("bikeId", bike.bikeId, 0, 1000000);
  b.Get("lock", bike.lock);
  b.Get("requireLevel", bike.requireLevel);
  b.Get("requireCoin", bike.requireCoin);
  ReadStat(b, "maxSpeed", bike.maxSpeed, 20.0f);
  ReadStat(b, "acceleration", bike.acceleration, 1.0f);
  ReadStat(b, "handling", bike.handling, 1.0f);
  ReadStat(b, "braking", bike.braking, 1.0f);
  b.Get("bodyColor", bike.bodyColor);
  bike.upgradedBodyColor = bike.bodyColor;
  b.Get("upgradedBodyColor", bike.upgradedBodyColor);
  ReadView(b.Sub("camera"), bike.chase);
  ReadView(b.Sub("eye"), bike.eye);
  b.GetInRange("comboMultiplier", bike.comboMultiplier, 0, 1000);
}

void ReadGloves(const Reader& g, GloveSpec& gloves) {
  g.Get("name", gloves.name);
  g.Get("owned", gloves.owned);
  g.Get("price", gloves.price);
  g.Get("base", gloves.base);
  g.Get("accent", gloves.accent);
  std::string pattern;
  g.Get("pattern", pattern);
  if (pattern == "plain")
    gloves.pattern = GlovePattern::Plain;
  else if (pattern == "stripes")
    gloves.pattern = GlovePattern::Stripes;
  else if (pattern == "knuckles")
    gloves.pattern = GlovePattern::Knuckles;
  else if (pattern == "check")
    gloves.pattern = GlovePattern::Check;
  else if (!pattern.empty())
    g.Bad("pattern", "\"plain\", \"stripes\", \"knuckles\" or \"check\"");
}

// Steps on offer can never outnumber the entries that describe them, and the steps owned from
// the start lie between none and all.
void ValidateStat(StatSpec& s, const std::string& where, const std::string& origin) {
  const int entries = static_cast<int>(std::min({s.steps.size(), s.coins.size(), s.levels.size()}));
  if (s.maxCount < 0 || s.maxCount > entries) {
    engine::Log::Warn("{} ({}): {} offers {} steps but describes {}; offering only those", kWhat,
                      origin, where, s.maxCount, entries);
    s.maxCount = std::clamp(s.maxCount, 0, entries);
  }
  if (s.count < 0 || s.count > s.maxCount) {
    engine::Log::Warn("{} ({}): {} starts with {} steps owned; keeping it within 0..{}", kWhat,
                      origin, where, s.count, s.maxCount);
    s.count = std::clamp(s.count, 0, s.maxCount);
  }
}

void Validate(GarageData& d, const Reader& r, const std::string& origin) {
  const GarageData def = GarageData::Defaults();
  for (size_t i = 0; i < d.bikes.size(); ++i) {
    GarageBike& b = d.bikes[i];
    const std::string where = "bikes[" + std::to_string(i) + "].";
    ValidateStat(b.maxSpeed, where + "maxSpeed", origin);
    ValidateStat(b.acceleration, where + "acceleration", origin);
    ValidateStat(b.handling, where + "handling", origin);
    ValidateStat(b.braking, where + "braking", origin);
  }
  // The ride has four environments and three ways, whatever the file lists.
  while (d.environments.size() < def.environments.size())
    d.environments.push_back(def.environments[d.environments.size()]);
  d.environments.resize(def.environments.size());
  while (d.ways.size() < def.ways.size()) d.ways.push_back(def.ways[d.ways.size()]);
  d.ways.resize(def.ways.size());
  if (d.lastBikeMaxSpeed <= 0.0f) {
    r.Warn("'lastBikeMaxSpeed' must be positive");
    d.lastBikeMaxSpeed = def.lastBikeMaxSpeed;
  }
}

}  // namespace

GarageData GarageData::Defaults() {
  GarageData d;
  const char* names[] = {"Streetfighter", "Racer", "Cruiser", "Trail", "Cafe", "Hyper"};
  for (int i = 0; i < 6; ++i) {
    GarageBike b;
    b.name = names[i];
    b.model = i;
    b.bikeId = i;
    b.lock = i == 0 ? 1 : 0;
    b.requireLevel = 1 + 2 * i;
    b.requireCoin = 2500 * i * (i + 1) / 2;
    b.maxSpeed = Ladder(250.0f, 5, 10, 300 * (i + 1), 1 + i);
    b.acceleration = Ladder(80.0f, 4, 2, 250 * (i + 1), 1 + i);
    b.handling = Ladder(69.0f, 4, 3, 250 * (i + 1), 1 + i);
    b.braking = Ladder(35.0f, 4, 2, 200 * (i + 1), 1 + i);
    b.comboMultiplier = 1 + i / 2;
    d.bikes.push_back(b);
  }
  d.gloves = {
      {"Classic", 1, 0},
      {"Racer", 0, 800, {0.7f, 0.08f, 0.06f, 1}, {1, 1, 1, 1}, GlovePattern::Stripes},
      {"Carbon", 0, 1500, {0.1f, 0.1f, 0.11f, 1}, {0.4f, 0.4f, 0.45f, 1}, GlovePattern::Check},
      {"Neon", 0, 2500, {0.1f, 0.1f, 0.12f, 1}, {0.2f, 1, 0.3f, 1}, GlovePattern::Knuckles}};
  d.environments = {
      {"HIGHWAY", 1, 0, 1}, {"CITY", 0, 3000, 2}, {"BEACH", 0, 6000, 4}, {"SNOW", 0, 10000, 6}};
  d.ways = {{"ONE WAY", "All traffic rides with you"},
            {"TWO WAY", "Oncoming cars in the left lanes"},
            {"TIME ATTACK", "Beat the clock through the gates"}};
  return d;
}

GarageData ParseGarageData(const std::string& text, const std::string& origin) {
  GarageData d = GarageData::Defaults();
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    engine::Log::Error("{} ({}): not valid JSON ({}); using the built-in values", kWhat, origin,
                       e.what());
    return d;
  }
  if (!root.is_object()) {
    engine::Log::Error("{} ({}): the top level must be an object; using the built-in values", kWhat,
                       origin);
    return d;
  }
  Reader r(root, "", origin, kWhat);
  ReadArray(r, "bikes", d.bikes, ReadBike);
  ReadArray(r, "gloves", d.gloves, ReadGloves);
  ReadArray(r, "environments", d.environments, [](const Reader& e, EnvironmentOffer& env) {
    e.Get("name", env.name);
    e.Get("lock", env.lock);
    e.Get("price", env.price);
    e.Get("level", env.level);
  });
  ReadArray(r, "ways", d.ways, [](const Reader& w, WaySpec& way) {
    w.Get("name", way.name);
    w.Get("caption", way.caption);
  });
  r.Get("lastBikeMaxSpeed", d.lastBikeMaxSpeed);
  Validate(d, r, origin);
  return d;
}

GarageData LoadGarageData() {
  const std::string path = ContentDir() + "/data/garage.json";
  const engine::FileRead file = engine::ReadRegularFile(path, engine::kMaxTextFileBytes);
  if (!file.ok) {
    engine::Log::Warn("{}: cannot read {} ({}); using the built-in values", kWhat, path,
                      file.error);
    return GarageData::Defaults();
  }
  return ParseGarageData(file.bytes, path);
}

}  // namespace content
