#pragma once
// The gateway to the player's game-services account, alive for the whole app run. The ride
// copies its sustained-acceleration flags when a ride starts. Sign-in, achievement loading,
// unlocks and leaderboard posts join here.
#include "engine/core/Behaviour.h"

namespace game {

class PlayGamesHandler : public engine::Behaviour {
  LS_BEHAVIOUR(PlayGamesHandler)

 public:
  static void Reflect(engine::Reflector<PlayGamesHandler>& r);

  static inline PlayGamesHandler* Instance = nullptr;
  // Set once the loaded achievement list shows the matching achievement still open.
  bool COntinueAccelration_200_flag = false;
  bool COntinueAccelration_150_flag = false;
  bool COntinueAccelration_100_flag = false;

  // A second handler brought by a later scene removes itself; the first one survives loads.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
