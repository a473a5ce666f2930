#pragma once
// The hand-over between the garage and the ride: process-wide settings that survive every scene
// load. The garage writes them just before it loads the ride; the ride reads them when it starts
// and, for the driving limits, every frame. A fresh process starts from the values below.
#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace game {

// An int that takes its first value from a profile key at the moment it is first used, because
// the profile is opened by the app after static initialisation. Writing it first counts as that
// use. It reads and assigns like a plain int.
class ProfileBackedInt {
 public:
  constexpr ProfileBackedInt(const char* key, int fallback) : key_(key), fallback_(fallback) {}
  ProfileBackedInt(const ProfileBackedInt&) = delete;

  operator int() const;
  ProfileBackedInt& operator=(int value);
  // Back to "never used": the next read loads the profile again.
  void Forget() { loaded_ = false; }

 private:
  const char* key_;
  int fallback_;
  mutable bool loaded_ = false;
  mutable int value_ = 0;
};

struct Constant {
  static inline int GameMode = 0;  // 0 one way, 1 two way, 2 time attack, 3 without stakes
  static inline float maxBikeSpeed = 250.0f;
  static ProfileBackedInt Controle;     // 0 tilt, 1 buttons; mirrored in the profile
  static inline int CitySelection = 0;  // 0 highway, 1 city, 2 beach, 3 snow
  static inline glm::vec4 BikeBodyColor{0.0f, 0.0f, 0.0f, 0.0f};
  static inline float BreakLimit = 7.0f;         // speed removed per frame while braking
  static inline float AccelarationLimit = 1.0f;  // speed added per frame while accelerating
  static inline float HandlingLimit = 1.2f;      // sideways steering factor
  static inline float Camera_Height = 0.74f;
  static inline glm::vec3 Camera_Offset{0.0f, 1.08f, 1.23f};
  static inline float Camera_Distance = 1.68f;
  static inline float Camera_x_angle = 15.0f;
  static inline int bikeIndex = 0;        // garage catalogue position, also the ride's bike model
  static inline float BoostSpeed = 1.5f;  // speed added per frame while boosting
  static inline engine::TexturePtr GlovesSprite;
  static inline int MaxComboVal = 0;  // cap of one combo's score award

  // Puts every field back to its initial value, as in a fresh process (Controle reloads from
  // the profile on its next use).
  static void ResetToInitialValues();
};

}  // namespace game
