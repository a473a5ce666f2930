#pragma once
// A tiny hand-built ride scene: bike, car, road-piece, pickup and gate templates, four lanes, a
// speed pool, a camera, the sound manager and the handful of UI objects the ride controller
// drives. Built into the current engine, so it serves both a single test engine and a scene
// builder registered for reloading.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace game {
class GameManager;
}

namespace ridetest {

struct RideOptions {
  int cars = 6;
  std::vector<float> speeds = {10, 11, 12, 13, 14, 15, 16};
  glm::vec3 bike0Position{0.0f, 0.0f, 3.0f};
  glm::vec3 bike1Position{1.0f, 0.0f, 8.0f};
};

inline const std::vector<float> kLanes = {-4.5f, -1.5f, 1.5f, 4.5f};
inline constexpr float kCameraHeight = 2.5f;

struct RideObjects {
  game::GameManager* gm = nullptr;
  engine::GameObject* camera = nullptr;
  std::vector<engine::GameObject*> bikes;  // templates
  std::vector<engine::GameObject*> cars;   // templates
  engine::GameObject* boostTemplate = nullptr;
  engine::GameObject* gateTemplate = nullptr;
  engine::GameObject* snow = nullptr;
  engine::GameObject* controlPanel = nullptr;
  engine::GameObject* timeLabel = nullptr;
  engine::GameObject* loadingScreen = nullptr;
  engine::Text* countDown = nullptr;
  engine::Text* loadingText = nullptr;
  engine::Text* boostText = nullptr;
  engine::Text* controlCaption = nullptr;
  engine::Image* boostFill = nullptr;
  engine::Image* soundButton = nullptr;
  engine::Image* musicButton = nullptr;
  engine::Animator* right = nullptr;
  engine::Animator* left = nullptr;
  engine::Animator* bottom = nullptr;
  engine::Animator* boostPanel = nullptr;
  engine::Animator* pausePanel = nullptr;
  engine::Animator* backdrop = nullptr;
  engine::Animator* settingPanel = nullptr;
  engine::Animator* settingBack = nullptr;
  engine::Animator* gameOverPanel = nullptr;
  engine::Animator* continuePanel = nullptr;
  engine::Animator* continueProgress = nullptr;
  engine::GameObject* continueHooks = nullptr;  // carries AnimationEventHandle
};

// Creates the scene's objects in the current engine (wrap in a batch when not in a builder).
RideObjects BuildRide(const RideOptions& options = {});

// Names of the world objects with this tag, in creation order.
std::vector<std::string> NamesWithTag(const std::string& tag);

// An animator on `obj` with a half-second clip for each state, the first the default; it stays
// disabled until the game enables it, unless `enabled`.
engine::Animator* AddAnimator(engine::GameObject* obj, std::initializer_list<const char*> states,
                              bool enabled = false);

}  // namespace ridetest
