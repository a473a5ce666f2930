#pragma once
// The two ways to watch the ride: the chase view behind and above the bike, from the bike's
// designer camera values handed over at launch, and the rider's own view from the eyes, from the
// values the bike model carries for it. The player switches with the "View" button of the
// desktop (a key and a gamepad button) or the view switch of the settings; the choice is kept in
// the profile for the next ride.
//
// It only hands the chase camera other distances to keep: the camera's own following, easing and
// crash fall are untouched. In the rider's view the rider's body (whose head would fill the
// picture) is hidden, leaving the handlebar and the gloved hands.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class CameraHandler;

// The camera values for one view: what CameraHandler takes from the hand-over.
struct ViewDistances {
  float height = 0.0f;
  glm::vec3 offset{0.0f};
  float distance = 0.0f;
  float x_angle = 0.0f;
};

// On each bike model: where the rider's eyes are, and the body to hide when looking from them.
class RiderEye : public engine::Behaviour {
  LS_BEHAVIOUR(RiderEye)

 public:
  static void Reflect(engine::Reflector<RiderEye>& r);

  ViewDistances eye;                        // scene: the first-person camera values
  engine::GameObject* RiderBody = nullptr;  // scene: torso, legs and helmet

  void RemapReferences(const engine::CloneMap& map) override;
};

class RideView : public engine::Behaviour {
  LS_BEHAVIOUR(RideView)

 public:
  enum View { Chase = 0, FirstPerson = 1 };
  static void Reflect(engine::Reflector<RideView>& r);

  static inline RideView* instance = nullptr;
  engine::Text* ViewText = nullptr;  // scene: the settings' caption naming the view

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Switches to the other view and keeps the choice.
  void ClickOnViewBtn();
  void SetView(int view);
  int view() const { return view_; }
  static const char* ViewName(int view);

 private:
  void Apply();

  int view_ = Chase;
  ViewDistances chase_;
  const RiderEye* appliedTo_ = nullptr;
};

}  // namespace game
