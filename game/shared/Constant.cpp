#include "game/shared/Constant.h"

#include "engine/profile/Profile.h"
#include "game/shared/ProfileKeys.h"

namespace game {

ProfileBackedInt Constant::Controle{ProfileKeys::Controle, 0};

ProfileBackedInt::operator int() const {
  if (!loaded_) {
    value_ = engine::Profile::GetInt(key_, fallback_);
    loaded_ = true;
  }
  return value_;
}

ProfileBackedInt& ProfileBackedInt::operator=(int value) {
  value_ = value;
  loaded_ = true;
  return *this;
}

namespace {
// The initial values are written once, in the header; this copy is taken before any code can
// change them (the fields are constant-initialised), so a reset never drifts from them.
struct Initial {
  int GameMode = Constant::GameMode;
  float maxBikeSpeed = Constant::maxBikeSpeed;
  int CitySelection = Constant::CitySelection;
  glm::vec4 BikeBodyColor = Constant::BikeBodyColor;
  float BreakLimit = Constant::BreakLimit;
  float AccelarationLimit = Constant::AccelarationLimit;
  float HandlingLimit = Constant::HandlingLimit;
  float Camera_Height = Constant::Camera_Height;
  glm::vec3 Camera_Offset = Constant::Camera_Offset;
  float Camera_Distance = Constant::Camera_Distance;
  float Camera_x_angle = Constant::Camera_x_angle;
  int bikeIndex = Constant::bikeIndex;
  float BoostSpeed = Constant::BoostSpeed;
  int MaxComboVal = Constant::MaxComboVal;
};
const Initial& InitialValues() {
  static const Initial initial;
  return initial;
}
// Taken during static initialisation, before main can write anything.
[[maybe_unused]] const Initial& g_takeEarly = InitialValues();
}  // namespace

void Constant::ResetToInitialValues() {
  const Initial& i = InitialValues();
  GameMode = i.GameMode;
  maxBikeSpeed = i.maxBikeSpeed;
  Controle.Forget();
  CitySelection = i.CitySelection;
  BikeBodyColor = i.BikeBodyColor;
  BreakLimit = i.BreakLimit;
  AccelarationLimit = i.AccelarationLimit;
  HandlingLimit = i.HandlingLimit;
  Camera_Height = i.Camera_Height;
  Camera_Offset = i.Camera_Offset;
  Camera_Distance = i.Camera_Distance;
  Camera_x_angle = i.Camera_x_angle;
  bikeIndex = i.bikeIndex;
  BoostSpeed = i.BoostSpeed;
  GlovesSprite.reset();
  MaxComboVal = i.MaxComboVal;
}

}  // namespace game
