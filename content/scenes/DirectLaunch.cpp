/*
 * Prepares a ride that skips the garage: it loads the catalogue, picks a bike, merges its
 * catalogue values with what the profile stores, and applies the result as one hand-over. Unusable
 * stored values fall back to a default, so the ride can still start. With no bikes in the
 * catalogue it returns before applying anything.
 */
#include "content/scenes/DirectLaunch.h"

#include <algorithm>
#include <vector>

#include "content/data/GarageData.h"
#include "content/data/RideData.h"
#include "content/textures/CatalogueGloves.h"
#include "engine/core/Log.h"
#include "engine/profile/Profile.h"
#include "game/garage/PaintString.h"
#include "game/shared/Constant.h"
#include "game/shared/LaunchSettings.h"
#include "game/shared/ProfileKeys.h"

namespace content {

namespace {

// The paint is "0" for the bike's own colour, else four numbers "r g b a".
engine::Color StoredPaint(int bikeId, const engine::Color& fallback) {
  const std::string text =
      engine::Profile::GetString(game::ProfileKeys::BikeBodyColor(bikeId), "0");
  engine::Color c;
  // "0" is tested first and so is never parsed. A profile with no paint stored takes the same
  // path, because "0" is also the default.
  if (text == "0" || game::ParsePaintString(text, c)) return text == "0" ? fallback : c;
  engine::Log::Warn("launch: paint \"{}\" of bike {} is not four numbers; using its own colour",
                    text, bikeId);
  return fallback;
}

// The glove set the rider wears, as the garage would hand it over.
engine::TexturePtr WornGloves(const GarageData& catalogue) {
  if (catalogue.gloves.empty()) return nullptr;
  int worn = engine::Profile::GetInt(game::ProfileKeys::GlovesIndex, 0);
  // A stored index may not fit the current catalogue, so one outside it means set 0.
  if (worn < 0 || worn >= static_cast<int>(catalogue.gloves.size())) worn = 0;
  return CatalogueGloveTexture(catalogue.gloves[static_cast<size_t>(worn)]);
}

}  // namespace

void HandOverBikeForDirectRide(int bikeIndex) {
  const GarageData catalogue = LoadGarageData();
  const std::vector<BikeSpec> bikes = BikesOf(catalogue);
  if (bikes.empty()) return;
  if (bikeIndex < 0 || bikeIndex >= static_cast<int>(bikes.size())) {
    engine::Log::Warn("launch: there is no bike {}; riding bike 0", bikeIndex);
    bikeIndex = 0;
  }
  const BikeSpec& spec = bikes[static_cast<size_t>(bikeIndex)];
  namespace keys = game::ProfileKeys;
  using engine::Profile;
  game::BikeHandOver h;
  h.city = game::Constant::CitySelection;
  h.bikeIndex = bikeIndex;
  // Upgrades are stored as whole numbers under the bike's id, not its catalogue position. With
  // none stored, the catalogue value loses its fraction too: 87.6 becomes 87.
  h.Bike_MaxSpeed_Upgraded = static_cast<float>(
      Profile::GetInt(keys::BikeMaxSpeed(spec.bikeId), static_cast<int>(spec.maxSpeed)));
  h.Bike_Accelaration_Upgraded = static_cast<float>(
      Profile::GetInt(keys::BikeAcce(spec.bikeId), static_cast<int>(spec.acceleration)));
  h.Bike_Handling_Upgraded = static_cast<float>(
      Profile::GetInt(keys::BikeHandling(spec.bikeId), static_cast<int>(spec.handling)));
  h.Bike_Braking_Upgraded = static_cast<float>(
      Profile::GetInt(keys::BikeBraking(spec.bikeId), static_cast<int>(spec.braking)));
  h.Camera_Height = spec.chase.height;
  h.Camera_Offset = spec.chase.offset;
  h.Camera_Distance = spec.chase.distance;
  h.Camera_x_angle = spec.chase.x_angle;
  h.gloves = WornGloves(catalogue);
  h.Default_BodyColor = StoredPaint(spec.bikeId, spec.bodyColor);
  h.ComboMultiplier = spec.comboMultiplier;
  game::ApplyHandOver(h);
  // Logged after the hand-over is applied, since it reads the shared settings rather than `h`.
  engine::Log::Info("launch: riding bike {} \"{}\" (top speed {}, combo cap {})", bikeIndex,
                    spec.name, game::Constant::maxBikeSpeed, game::Constant::MaxComboVal);
}

}  // namespace content
