#include "content/data/GarageData.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "content/data/RideData.h"
#include "engine/data/DataReader.h"

namespace content {

namespace {

using engine::DataReader;

// What a price, a level requirement and a statistic step may be. A negative price would pay the
// buyer (and overflow the balance), and a price or level past these is a slip nobody could meet.
constexpr int kMaxPrice = 100000000;
constexpr int kMaxLevel = 1000;
constexpr int kMaxStep = 1000;

// A plain ladder of steps, for the built-in catalogue: `count` steps of `amount`, prices and
// level requirements rising from the bike's tier.
StatSpec Ladder(float base, int count, int amount, int firstPrice, int firstLevel) {
  // With firstPrice 300, firstLevel 1 and count 5, the coins run 300, 600, 900, 1200, 1500 and the
  // levels 1 to 5. All three lists get exactly maxCount entries, which is what ValidateStat
  // demands.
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
void ReadView(const DataReader& r, game::ViewDistances& view) {
  r.Read("height", view.height);
  r.Read("offset", view.offset);
  r.Read("distance", view.distance);
  r.Read("xAngle", view.x_angle);
}

void ReadStat(const DataReader& st, StatSpec& s, float minBase) {
  st.ReadInRange("base", s.base, minBase, 1000.0f);
  st.Read("maxCount", s.maxCount);
  st.Read("count", s.count);
  st.ReadInRange("steps", s.steps, 0, kMaxStep);
  st.ReadInRange("coins", s.coins, 0, kMaxPrice);
  st.ReadInRange("levels", s.levels, 0, kMaxLevel);
}

void ReadBike(const DataReader& b, GarageBike& bike) {
  b.Read("name", bike.name);
  b.Read("model", bike.model);
  b.ReadInRange("bikeId", bike.bikeId, 0, 1000000);
  b.Read("lock", bike.lock);
  b.ReadInRange("requireLevel", bike.requireLevel, 0, kMaxLevel);
  b.ReadInRange("requireCoin", bike.requireCoin, 0, kMaxPrice);
  ReadStat(b.Object("maxSpeed"), bike.maxSpeed, 20.0f);
  ReadStat(b.Object("acceleration"), bike.acceleration, 1.0f);
  ReadStat(b.Object("handling"), bike.handling, 1.0f);
  ReadStat(b.Object("braking"), bike.braking, 1.0f);
  b.Read("bodyColor", bike.bodyColor);
  bike.upgradedBodyColor = bike.bodyColor;
  b.Read("upgradedBodyColor", bike.upgradedBodyColor);
  ReadView(b.Object("camera"), bike.chase);
  ReadView(b.Object("eye"), bike.eye);
  b.ReadInRange("comboMultiplier", bike.comboMultiplier, 0, 1000);
}

void ReadGloves(const DataReader& g, GloveSpec& gloves) {
  g.Read("name", gloves.name);
  g.Read("owned", gloves.owned);
  g.ReadInRange("price", gloves.price, 0, kMaxPrice);
  g.Read("base", gloves.base);
  g.Read("accent", gloves.accent);
  g.ReadChoice("pattern", gloves.pattern,
               {{"plain", GlovePattern::Plain},
                {"stripes", GlovePattern::Stripes},
                {"knuckles", GlovePattern::Knuckles},
                {"check", GlovePattern::Check}});
}

// Steps on offer can never outnumber the entries that describe them, and the steps owned from
// the start lie between none and all.
void ValidateStat(StatSpec& s, const DataReader& r, const std::string& where) {
  // The shortest list decides, since a step needs its amount, its price and its level. With 5
  // steps, 4 coins and 6 levels there are 4 entries, so a maxCount of 8 becomes 4. The cast to int
  // keeps the comparisons below signed, so a negative maxCount is caught.
  const int entries = static_cast<int>(std::min({s.steps.size(), s.coins.size(), s.levels.size()}));
  if (s.maxCount < 0 || s.maxCount > entries) {
    r.Warn(where.c_str(), fmt::format("offers {} steps but describes {}; offering only those",
                                      s.maxCount, entries));
    s.maxCount = std::clamp(s.maxCount, 0, entries);
  }
  // Must follow the correction of maxCount, which is the upper bound here: a count of 6 against a
  // maxCount just cut to 4 ends at 4.
  if (s.count < 0 || s.count > s.maxCount) {
    r.Warn(where.c_str(),
           fmt::format("starts with {} steps owned; keeping it within 0..{}", s.count, s.maxCount));
    s.count = std::clamp(s.count, 0, s.maxCount);
  }
}

void Validate(GarageData& d, const DataReader& r) {
  const GarageData def = GarageData::Defaults();
  for (size_t i = 0; i < d.bikes.size(); ++i) {
    GarageBike& b = d.bikes[i];
    const std::string where = "bikes[" + std::to_string(i) + "].";
    ValidateStat(b.maxSpeed, r, where + "maxSpeed");
    ValidateStat(b.acceleration, r, where + "acceleration");
    ValidateStat(b.handling, r, where + "handling");
    ValidateStat(b.braking, r, where + "braking");
  }
  // The ride has four environments and four ways, whatever the file lists.
  while (d.environments.size() < def.environments.size())
    d.environments.push_back(def.environments[d.environments.size()]);
  // The loop above fills a short list with the defaults of the missing positions, so two listed
  // environments are followed by the built-in third and fourth. This cuts a long list, dropping
  // its extra entries.
  d.environments.resize(def.environments.size());
  while (d.ways.size() < def.ways.size()) d.ways.push_back(def.ways[d.ways.size()]);
  d.ways.resize(def.ways.size());
  if (d.lastBikeMaxSpeed <= 0.0f) {
    r.Warn("lastBikeMaxSpeed", "must be positive; using the built-in values");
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
            {"TIME ATTACK", "Beat the clock through the gates"},
            {"FREE RIDE", "Learn the controls: nothing at stake"}};
  return d;
}

namespace {

// The file's values over the built-in ones; a file that could not be read keeps them all.
GarageData ReadGarageData(const DataReader& r) {
  GarageData d = GarageData::Defaults();
  if (!r.ok()) return d;
  r.ReadEach("bikes", d.bikes, ReadBike);
  r.ReadEach("gloves", d.gloves, ReadGloves);
  r.ReadEach("environments", d.environments, [](const DataReader& e, EnvironmentOffer& env) {
    e.Read("name", env.name);
    e.Read("lock", env.lock);
    e.ReadInRange("price", env.price, 0, kMaxPrice);
    e.ReadInRange("level", env.level, 0, kMaxLevel);
  });
  r.ReadEach("ways", d.ways, [](const DataReader& w, WaySpec& way) {
    w.Read("name", way.name);
    w.Read("caption", way.caption);
  });
  r.Read("lastBikeMaxSpeed", d.lastBikeMaxSpeed);
  Validate(d, r);
  r.Finish();
  return d;
}

std::string Origin(const std::string& file) { return "garage catalogue (" + file + ")"; }

}  // namespace

GarageData ParseGarageData(const std::string& text, const std::string& origin) {
  return ReadGarageData(DataReader::FromText(text, Origin(origin)));
}

GarageData LoadGarageData() {
  return ReadGarageData(ReadDataFile("garage.json", Origin("garage.json")));
}

}  // namespace content
