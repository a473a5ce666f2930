#pragma once
// The garage's catalogue as designer data, read from content/data/garage.json: the bikes with
// their prices, level requirements, four upgradable statistics, camera values, combo multiplier
// and paint; the glove sets with their look; the environments with their prices; the ways of play.
//
// It is the one source of a bike's numbers: the garage builds its records from it, and the ride's
// bike list and a ride launched from the command line read the same entries in the same order.
// Every value has a built-in default, and values that would break the garage's invariants (fewer
// step entries than steps on offer, a negative count) are repaired with a warning naming them.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Texture.h"  // Color
#include "game/world/RideView.h"    // ViewDistances

namespace content {

// One upgradable statistic: its base value and the steps on offer. Entry n of each list belongs
// to the step bought when n steps are already owned.
struct StatSpec {
  float base = 0.0f;
  int maxCount = 0;         // steps on offer
  int count = 0;            // steps owned from the start
  std::vector<int> steps;   // amount each step adds
  std::vector<int> coins;   // price of each step
  std::vector<int> levels;  // experience level each step needs
};

struct GarageBike {
  std::string name;
  int model = 0;  // BuildBike variant
  int bikeId = 0;
  int lock = 0;  // 1 owned from the start
  int requireLevel = 1;
  int requireCoin = 0;
  StatSpec maxSpeed{250.0f};
  StatSpec acceleration{80.0f};  // 80 gives 1 speed unit per frame
  StatSpec handling{69.0f};      // 69 gives a steering factor of about 1.2
  StatSpec braking{35.0f};       // 35 gives 7 units per frame
  engine::Color bodyColor{0.85f, 0.12f, 0.1f, 1.0f};
  engine::Color upgradedBodyColor{0.85f, 0.12f, 0.1f, 1.0f};
  // The ride's chase camera for this bike (handed over to the ride), and the rider's own view.
  game::ViewDistances chase{1.3f, {0.0f, 0.95f, 0.2f}, 4.2f, 11.0f};
  game::ViewDistances eye{0.74f, {0.0f, 1.08f, 1.23f}, 1.68f, 15.0f};
  int comboMultiplier = 1;
};

// How a glove set looks: a base leather colour, an accent and a pattern drawn over it.
enum class GlovePattern { Plain, Stripes, Knuckles, Check };

struct GloveSpec {
  std::string name;
  int owned = 0;
  int price = 0;
  engine::Color base{0.16f, 0.16f, 0.18f, 1.0f};
  engine::Color accent{0.9f, 0.9f, 0.9f, 1.0f};
  GlovePattern pattern = GlovePattern::Plain;
};

struct EnvironmentOffer {
  std::string name;
  int lock = 0;  // 1 unlocked from the start
  int price = 0;
  int level = 1;
};

struct WaySpec {
  std::string name;
  std::string caption;  // one line under the name
};

struct GarageData {
  std::vector<GarageBike> bikes;
  std::vector<GloveSpec> gloves;
  std::vector<EnvironmentOffer> environments;  // 0 highway, 1 city, 2 beach, 3 snow
  std::vector<WaySpec> ways;                   // 0 one way, 1 two way, 2 time attack, 3 free ride
  float lastBikeMaxSpeed = 340.0f;             // full scale of the top-speed bars

  static GarageData Defaults();
};

// Reads <content>/data/garage.json over the defaults.
GarageData LoadGarageData();
// The same from a JSON text (tests); `origin` names the source in log lines.
GarageData ParseGarageData(const std::string& jsonText, const std::string& origin);

}  // namespace content
