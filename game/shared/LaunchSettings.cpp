/*
 * Fills the process-wide Constant fields in two passes. ApplyHandOver scales a bike's upgraded
 * stats into riding limits and copies the rest, leaving GameMode alone; ApplyLaunchOverrides
 * replaces the mode, city or bike index where one is given. Run the other way round, the hand-over
 * would overwrite the city and bike overrides.
 */
#include "game/shared/LaunchSettings.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "game/shared/Amounts.h"
#include "game/shared/Constant.h"

namespace game {

void ApplyHandOver(const BikeHandOver& bike) {
  Constant::CitySelection = bike.city;
  Constant::AccelarationLimit = bike.Bike_Accelaration_Upgraded * 0.0125f;
  // Reads the limit set just above, so the order matters: an upgraded acceleration of 80 gives
  // 1.0, and boost 1.5.
  Constant::BoostSpeed = Constant::AccelarationLimit * 1.5f;
  Constant::BreakLimit = bike.Bike_Braking_Upgraded * 0.2f;
  Constant::HandlingLimit = bike.Bike_Handling_Upgraded * 0.0174f;
  Constant::bikeIndex = bike.bikeIndex;
  Constant::maxBikeSpeed = bike.Bike_MaxSpeed_Upgraded;
  Constant::Camera_Height = bike.Camera_Height;
  Constant::Camera_Offset = bike.Camera_Offset;
  Constant::Camera_Distance = bike.Camera_Distance;
  Constant::Camera_x_angle = bike.Camera_x_angle;
  Constant::GlovesSprite = bike.gloves;
  Constant::BikeBodyColor = bike.Default_BodyColor;
  // Held to what an int holds, whatever multiplier the catalogue carries.
  Constant::MaxComboVal =
      Amounts::Clamp(static_cast<std::int64_t>(bike.ComboMultiplier) * 150 + 450);
}

// A negative argument keeps the current value. A bike override changes only the index; limits,
// camera and colour stay as they were.
void ApplyLaunchOverrides(int mode, int city, int bike) {
  if (mode > 3)
    engine::Log::Warn(
        "launch: there is no mode {} (0 one way, 1 two way, 2 time attack, 3 without stakes); "
        "keeping mode {}",
        mode, Constant::GameMode);
  else if (mode >= 0)
    Constant::GameMode = mode;

  if (city > 3)
    engine::Log::Warn(
        "launch: there is no environment {} (0 highway, 1 city, 2 beach, 3 snow); keeping {}", city,
        Constant::CitySelection);
  else if (city >= 0)
    Constant::CitySelection = city;

  // The ride checks the position against its bike models and falls back to the first.
  if (bike >= 0) Constant::bikeIndex = bike;
}

}  // namespace game
