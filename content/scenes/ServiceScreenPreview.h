#pragma once
// Opens the service screen that the settings' tester.openScreen names as soon as it can: the
// rewarded advert once one has loaded, the leaderboards or achievements once the player is signed
// in (it signs in itself). Then it stays quiet. Put on the service screens by the survivors'
// builder only when the setting asks for it, so a tester can look at a screen (or take a
// screenshot of it) without playing up to it.
#include <string>

#include "engine/core/Behaviour.h"

namespace content {

class ServiceScreenPreview : public engine::Behaviour {
  LS_BEHAVIOUR(ServiceScreenPreview)

 public:
  std::string screen;  // "advert", "leaderboards" or "achievements"

  void Update() override;

 private:
  bool askedSignIn_ = false;
  bool done_ = false;
};

}  // namespace content
