#pragma once
// A stand-in for the garage (scene 1) until the real one is built: it shows the player's coins,
// level and the best score of the chosen mode, lets the player step through the modes,
// environments and bikes, and starts a ride. Without it the ride's HOME button would load a scene
// that does not exist and leave the player on the loading screen. The garage replaces it whole;
// nothing else in the game depends on it.
//
// The bike's hand-over (statistics, paint, camera values) lives with the content, so the scene
// builder supplies it as `handOver`; it runs with the chosen bike just before the ride loads.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class RideMenu : public engine::Behaviour {
  LS_BEHAVIOUR(RideMenu)

 public:
  static void Reflect(engine::Reflector<RideMenu>& r);

  static constexpr int kModeCount = 3;  // one way, two way, time attack
  static constexpr int kCityCount = 4;  // highway, city, beach, snow
  static constexpr int kRideScene = 2;

  // ---- Scene values ----
  engine::Text* CoinText = nullptr;
  engine::Text* LevelText = nullptr;
  engine::Text* BestScoreText = nullptr;
  engine::Text* ModeText = nullptr;
  engine::Text* CityText = nullptr;
  engine::Text* BikeText = nullptr;
  engine::GameObject* LoadingScreen = nullptr;
  engine::Text* LoadingText = nullptr;
  // The plinth that turns, and one model on it per bike (only the chosen one shown).
  engine::GameObject* Turntable = nullptr;
  float TurnSpeed = 18.0f;  // degrees per second
  std::vector<engine::GameObject*> BikeModels;
  std::vector<std::string> BikeNames;
  std::function<void(int)> handOver;

  // ---- The choice ----
  int mode = 0;
  int city = 0;
  int bike = 0;

  void Start() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

  // Each steps its choice by `delta` (wrapping round) and writes it to the shared settings.
  void StepMode(int delta);
  void StepCity(int delta);
  void StepBike(int delta);
  void ClickOnRideBtn();

  bool loading() const { return loading_; }

  // Names as the menu shows them; an index out of range gives "?".
  static std::string ModeName(int mode);
  static std::string CityName(int city);

 private:
  engine::Routine LoadRide();
  void ShowChoice();
  void ShowProfile();
  void Click() const;
  int BikeCount() const;

  bool loading_ = false;
};

}  // namespace game
