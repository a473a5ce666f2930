#pragma once
// Designer values of the ride scene, read from content/data/ride.json. Every value has a built-in
// default, so a missing file, a malformed file or a missing or mistyped key logs what happened
// and the ride still builds with sensible values.
//
// The file is read through the installed asset source (platform/system/AssetSource.h).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/RenderSettings.h"
#include "game/world/RideView.h"  // ViewDistances

namespace engine {
class DataReader;
}

namespace content {

using engine::Color;
struct GarageData;

struct VolumeSpec {
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
};

struct FogSpec {
  bool enabled = true;
  engine::FogMode mode = engine::FogMode::Linear;
  Color color{0.7f, 0.8f, 0.9f, 1.0f};
  float start = 30.0f;
  float end = 240.0f;
  float density = 0.01f;
};

// How one environment looks: the scene's own lighting, sky and fog. The ride controller overrides
// the fog and the sky's exposure of some environments when it starts.
struct EnvironmentLook {
  std::string name;
  FogSpec fog;
  // The sky's colours are scaled by its exposure, which the ride itself sets for the highway
  // (0.5) and the snow (8): their tints are chosen for those exposures, so they may exceed 1.
  Color skyTint{0.5f, 0.7f, 1.0f, 1.0f};
  Color groundColor{0.4f, 0.4f, 0.4f, 1.0f};
  float skyExposure = 1.3f;
  Color lightColor{1.0f, 0.96f, 0.86f, 1.0f};
  float lightIntensity = 1.0f;
  glm::vec3 lightEuler{48.0f, -35.0f, 0.0f};  // pitch, yaw, roll in degrees
  Color ambient{0.42f, 0.45f, 0.5f, 1.0f};
  Color clearColor{0.6f, 0.75f, 0.9f, 1.0f};
  float farClip = 600.0f;
};

// A bike as the ride sees it: its model and camera, and the catalogue statistics handed to a ride
// launched without the garage. The entries come from the garage catalogue (garage.json), in its
// order, so a bike's numbers live in one place.
struct BikeSpec {
  std::string name;
  int model = 0;  // BuildBike variant
  // Ride camera values for this bike: the chase view behind and above the bike, and the rider's
  // own view from the eyes, the second view the player can choose.
  game::ViewDistances chase{1.3f, {0.0f, 0.95f, 0.2f}, 4.2f, 11.0f};
  game::ViewDistances eye{0.74f, {0.0f, 1.08f, 1.23f}, 1.68f, 15.0f};
  // The bike's catalogue statistics, handed to a ride that is launched without the garage
  // (which otherwise writes them on Play). Upgrades bought later are read from the profile.
  int bikeId = 0;
  float maxSpeed = 250.0f;
  float acceleration = 80.0f;  // 80 gives 1 speed unit per frame
  float handling = 69.0f;      // 69 gives a steering factor of about 1.2
  float braking = 35.0f;       // 35 gives 7 units per frame
  int comboMultiplier = 1;
  Color bodyColor{0.85f, 0.12f, 0.1f, 1.0f};
};

struct CarSpec {
  std::string name;    // "Car1" ... "Car10"
  int model = 0;       // BuildCar variant
  float width = 0.0f;  // across the road, mirrors and all; 0 keeps the model's own (a van, a bus)
};

struct HudColors {
  Color panel{0.07f, 0.09f, 0.13f, 0.82f};  // HUD plates and windows
  Color panelLight{0.16f, 0.19f, 0.26f, 0.92f};
  Color accent{1.0f, 0.62f, 0.1f, 1.0f};  // highlights, boost
  Color text{1.0f, 1.0f, 1.0f, 1.0f};
  Color textDim{0.72f, 0.77f, 0.85f, 1.0f};
  Color good{0.0f, 1.0f, 0.29803923f, 1.0f};  // countdown, combo
  Color warn{1.0f, 0.24f, 0.2f, 1.0f};
  Color button{0.14f, 0.17f, 0.23f, 0.78f};
  Color coin{1.0f, 0.82f, 0.2f, 1.0f};
  Color backdrop{0.0f, 0.0f, 0.0f, 0.72f};
};

// The HUD speedometer's needle: the dial runs from the bike's resting speed (20) to maxSpeed,
// sweeping the needle's roll from minAngle to maxAngle (degrees, counter-clockwise positive).
struct SpeedometerSpec {
  float maxSpeed = 400.0f;    // the fastest bike under a long boost stays on the dial
  float numberStep = 100.0f;  // a number on the dial every this much speed
  float minAngle = 120.0f;
  float maxAngle = -120.0f;
  float xAngle = 0.0f;  // fixed pitch and yaw of the needle
  float yAngle = 0.0f;
};

struct RideData {
  std::vector<float> lanes{-5.25f, -1.75f, 1.75f, 5.25f};
  std::vector<float> carSpeeds{12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34};
  std::vector<int> randomNum{-1, 0, 1};
  std::vector<CarSpec> cars;                  // defaults filled by Defaults()
  std::vector<BikeSpec> bikes;                // from the garage catalogue, one per garage position
  std::vector<EnvironmentLook> environments;  // 0 highway, 1 city, 2 beach, 3 snow

  // Bike
  std::vector<float> bikeLimits{-6.1f, 6.1f};
  VolumeSpec bikeContact{{0.0f, 0.75f, 0.0f}, {0.7f, 1.4f, 2.0f}};
  VolumeSpec nearMissZone{{0.0f, 0.8f, 0.0f}, {4.8f, 1.6f, 3.0f}};
  VolumeSpec rearVolume{{0.0f, 1.0f, -9.0f}, {30.0f, 4.0f, 4.0f}};
  glm::vec3 bikeSpawn{1.75f, 0.0f,
                      0.0f};  // where the bike models stand; the ride copies them there

  // Traffic car volumes, relative to each car's footprint (sized from the model).
  float carSensorDepth = 1.2f;  // the near-miss sensor at the car's nose
  float carSensorWidthMargin = 0.1f;
  // How far ahead a car looks for the one in front. A car closing at its cruising speed on one
  // that has braked to a crawl needs about 6 units to stop short of it, an oncoming car (which
  // closes twice as fast) about 11.
  float carSensorLength = 12.0f;

  // Road
  float pieceLength = 1612.0f / 3.0f;
  float chainStart = -120.0f;  // z where the first piece begins

  // Pickups
  float boostHeight = 0.9f;
  float timeGateHeight = 0.0f;
  float timeGateStartSeconds = 60.0f;
  // How far along the road the gate's volume reaches beyond its arch: the clock refills every
  // frame the bike is inside it, so this is what a pass through it is worth.
  float timeGateDepth = 3.0f;

  // Camera
  float fieldOfView = 62.0f;
  float nearClip = 0.1f;
  // How the camera makes speed felt: the lens at top speed and the extra under boost (degrees),
  // the speed it starts widening from, and the jolts of a close pass and of top speed.
  float topSpeedFieldOfView = 72.0f;
  float boostExtraFieldOfView = 9.0f;
  float widenFromSpeed = 60.0f;
  float passShake = 0.05f;
  float topShake = 0.012f;

  HudColors hud;
  SpeedometerSpec speedometer;

  static RideData Defaults();
};

// The ride's view of the catalogue's bikes.
std::vector<BikeSpec> BikesOf(const GarageData& catalogue);

// A designer data file ("ride.json") read through the asset source; a file that cannot be read
// is logged with where it was looked for and gives a reader with nothing in it.
engine::DataReader ReadDataFile(const std::string& name, const std::string& origin);

// Reads <content>/data/ride.json over the defaults, with the bikes of the garage catalogue.
RideData LoadRideData();
// The same from a JSON text (tests), with the built-in catalogue's bikes; `origin` names the
// source in log lines.
RideData ParseRideData(const std::string& jsonText, const std::string& origin);

}  // namespace content
