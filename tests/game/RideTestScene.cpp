/*
 * Builds a small ride scene in code, so that tests can run the ride without the designed content.
 * BuildRide creates the services, the camera, the game manager, the bikes, cars, road pieces and
 * pickups, and then the HUD, and wires each part into the manager's fields. The same pointers are
 * returned in RideObjects, which lets a test inspect exactly the objects the manager works on.
 * Small helpers make the repeated parts, and state names, tags and object names are plain strings
 * that have to match what the game code and the tests ask for.
 */
#include "tests/game/RideTestScene.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/results/AnimationEventHandle.h"
#include "game/results/PlayGamesHandler.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/world/CameraHandler.h"
#include "game/world/TimeIncresHandler.h"
#include "game/world/TrafficCarHandle.h"

using engine::GameObject;
using engine::Transform;

namespace ridetest {

// Gives the object an animator with one half-second clip per state name. The clips animate
// nothing; they exist so that a state can be played and its name read back through currentState().
// At least one name is required, as the first becomes the default state.
engine::Animator* AddAnimator(GameObject* obj, std::initializer_list<const char*> states,
                              bool enabled) {
  auto* animator = obj->AddComponent<engine::Animator>();
  for (const char* state : states) {
    // Each state gets a clip of its own, so an event added to one state does not fire in another.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = state;
    clip->length = 0.5f;
    animator->AddState(state, clip);
  }
  animator->defaultState = *states.begin();
  animator->SetEnabled(enabled);
  return animator;
}

namespace {

GameObject* Child(const char* name, GameObject* parent) {
  return GameObject::Create(name, parent->transform());
}

// Three pieces in a row along z, at 0, 120 and 240. All sets share the tag "City", whatever their
// prefix, so only the names, such as Beach0 to Beach2, tell which set a piece belongs to.
std::vector<GameObject*> Pieces(const std::string& prefix) {
  std::vector<GameObject*> pieces;
  for (int i = 0; i < 3; ++i) {
    GameObject* piece = GameObject::CreateTemplate(prefix + std::to_string(i));
    piece->tag = "City";
    piece->transform()->localPosition = glm::vec3(0.0f, 0.0f, 120.0f * static_cast<float>(i));
    pieces.push_back(piece);
  }
  return pieces;
}

// A bike with the parts the ride reads from it: the handler, a handlebar as a child object and
// side limits of 5 units either way from the middle.
GameObject* BikeTemplate(const char* name, const glm::vec3& position) {
  GameObject* bike = GameObject::CreateTemplate(name);
  bike->tag = "Bike";
  bike->transform()->localPosition = position;
  auto* handler = bike->AddComponent<game::BikeHandler>();
  handler->HandleBar = GameObject::Create("HandleBar", bike->transform());
  handler->limits = {-5.0f, 5.0f};
  return bike;
}

}  // namespace

// Assembles the scene from the options: the two bike positions, the number of cars and their
// speeds. Objects are made before the manager's field that refers to them is filled, and a new HUD
// part needs both its entry in RideObjects and its manager field set.
RideObjects BuildRide(const RideOptions& options) {
  RideObjects s;

  GameObject* services = GameObject::Create("Services");
  services->AddComponent<game::SoundMAnager>();
  auto* playGames = services->AddComponent<game::PlayGamesHandler>();
  // Only the 200 and 100 flags are raised; the one for 150 keeps its own default, so a test that
  // needs it open has to set it.
  playGames->COntinueAccelration_200_flag = true;
  playGames->COntinueAccelration_100_flag = true;

  s.camera = GameObject::Create("Main Camera");
  s.camera->tag = "MainCamera";
  s.camera->transform()->localPosition = glm::vec3(0.0f, kCameraHeight, -5.0f);
  s.camera->AddComponent<game::CameraHandler>();

  GameObject* root = GameObject::Create("GameManager");
  s.gm = root->AddComponent<game::GameManager>();
  game::GameManager& gm = *s.gm;

  s.bikes = {BikeTemplate("Bike0", options.bike0Position),
             BikeTemplate("Bike1", options.bike1Position)};
  // Filled in the order of s.bikes, so an index means the same bike in both lists.
  for (GameObject* bike : s.bikes) gm.Bike.push_back(bike->GetComponent<game::BikeHandler>());

  // Names count from 1 while the heights start at 0.4 and rise by 0.1, so three cars are Car1 at
  // 0.4, Car2 at 0.5 and Car3 at 0.6. The distinct heights let a test tell whether a car kept its
  // own.
  for (int k = 0; k < options.cars; ++k) {
    GameObject* car = GameObject::CreateTemplate("Car" + std::to_string(k + 1));
    car->tag = "TrafficCar";
    car->transform()->localPosition = glm::vec3(0.0f, 0.4f + 0.1f * static_cast<float>(k), 0.0f);
    car->AddComponent<game::TrafficCarHandle>();
    s.cars.push_back(car);
  }
  gm.Cars = s.cars;
  gm.Trafiic_X_Pos = kLanes;
  gm.AllCarSpped = options.speeds;
  gm.Highway_pieces = Pieces("Highway");
  gm.City_pieces = Pieces("City");
  gm.Beach_pieces = Pieces("Beach");
  gm.snow_pieces = Pieces("Snow");

  s.snow = GameObject::Create("Snowfall");
  s.snow->SetActive(false);
  gm.SnowObj = s.snow;

  s.boostTemplate = GameObject::CreateTemplate("Boost");
  s.boostTemplate->transform()->localPosition = glm::vec3(0.0f, 1.0f, 0.0f);
  // A rotation other than identity, so that losing the template's rotation would be noticeable.
  s.boostTemplate->transform()->localRotation = Transform::Euler(glm::vec3(0.0f, 45.0f, 0.0f));
  gm.BoostPickup = s.boostTemplate;

  s.gateTemplate = GameObject::CreateTemplate("TimeGate");
  s.gateTemplate->transform()->localPosition = glm::vec3(0.0f, 1.5f, 0.0f);
  s.gateTemplate->AddComponent<game::TimeIncresHandler>()->TimeFOrTimeAttack = 60.0f;
  gm.TimeIncreseObj = s.gateTemplate;

  gm.RandomNum = {-1, 0, 1};

  // The HUD.
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->tag = "Canvas";
  s.controlPanel = Child("ControllSelectionPanel", canvas);
  gm.ControllSelectionPanel = s.controlPanel;

  GameObject* countDown = Child("CountDownText", canvas);
  s.countDown = countDown->AddComponent<engine::Text>();
  countDown->AddComponent<game::AnimationEventHandle>();
  auto* goAnim = AddAnimator(countDown, {"CountDownGoAnim"});
  // The event sits at 0.5, the very end of the clip made by AddAnimator; a shorter clip there
  // would leave it past the end. It names its handler by string, and the AnimationEventHandle is
  // on the same object as the animator.
  goAnim->states["CountDownGoAnim"]->AddEvent(0.5f, "COuntDownTExtFalse");
  gm.CountDownText = s.countDown;

  s.right = AddAnimator(Child("RightSideElement", canvas),
                        {"RightSideElementEnable", "RightSideElementDisable"});
  s.left = AddAnimator(Child("LeftSideElement", canvas),
                       {"LeftSideElementEnable", "LeftSideElementDisable"});
  s.bottom = AddAnimator(Child("BottomElement", canvas),
                         {"PlaySceneBottomPanelEnable", "PlaySceneBottomPanelDisable"});
  // The boost panel uses the right side element's state names, not names of its own, so renaming
  // those states affects both.
  s.boostPanel = AddAnimator(Child("BoostPanel", canvas),
                             {"RightSideElementEnable", "RightSideElementDisable"});
  gm.RightSideElement = s.right;
  gm.LeftSideElement = s.left;
  gm.BottomElement = s.bottom;
  gm.BoostPanel = s.boostPanel;

  s.timeLabel = Child("TimeForTimeAttacLable", canvas);
  gm.TimeForTimeAttacLable = s.timeLabel;

  s.loadingScreen = Child("LoadingScreen", canvas);
  // The text is a child of the loading screen, so switching the screen off below hides it too.
  s.loadingText = Child("LoadingText", s.loadingScreen)->AddComponent<engine::Text>();
  s.loadingScreen->SetActive(false);
  gm.LoadingScreen = s.loadingScreen;
  gm.LoadingText = s.loadingText;

  s.backdrop = AddAnimator(Child("ContinuePanleBack", canvas),
                           {"BackImageFadeEnable", "BackImageFadeDisable"});
  s.pausePanel = AddAnimator(Child("PausePanel", canvas), {"PopUpEnableAnim", "PopUpDisableAnim"});
  s.settingBack = AddAnimator(Child("settingPanelBack", canvas),
                              {"BackImageFadeEnable", "BackImageFadeDisable"});
  s.settingPanel =
      AddAnimator(Child("SettingPanel", canvas), {"PopUpEnableAnim", "PopUpDisableAnim"});
  // This panel has an opening state only, unlike the pop-ups above, which also have a closing one.
  s.gameOverPanel = AddAnimator(Child("GameOverPanel", canvas), {"ScorePanelEnableAnim"});
  s.continuePanel =
      AddAnimator(Child("ContinuePanle", canvas), {"PanelEnableAnim", "PanelDisableAnim"});
  s.continueProgress = AddAnimator(Child("ContinueTImeProgress", canvas), {"ContinueProgress"});
  // The hooks object is the continue panel itself. Its clips carry no events, unlike the
  // countdown's, so nothing in this scene's animation calls the handler added here.
  s.continueHooks = s.continuePanel->gameObject();
  s.continueHooks->AddComponent<game::AnimationEventHandle>();
  gm.ContinuePanleBack = s.backdrop;
  gm.PausePanel = s.pausePanel;
  gm.settingPanelBack = s.settingBack;
  gm.SettingPanel = s.settingPanel;
  gm.GameOverPanel = s.gameOverPanel;
  gm.ContinuePanle = s.continuePanel;
  gm.ContinueTImeProgress = s.continueProgress;

  s.boostFill = Child("BoostFillImg", canvas)->AddComponent<engine::Image>();
  s.boostText = Child("totalBoost_text", canvas)->AddComponent<engine::Text>();
  gm.BoostFillImg = s.boostFill;
  gm.totalBoost_text = s.boostText;

  GameObject* controlBtn = Child("ControlBtn", canvas);
  s.controlCaption = Child("Caption", controlBtn)->AddComponent<engine::Text>();
  gm.ControlBtn = controlBtn;

  s.soundButton = Child("SoundOnOff_btn", canvas)->AddComponent<engine::Image>();
  s.musicButton = Child("MusicOnOff_btn", canvas)->AddComponent<engine::Image>();
  gm.SoundOnOff_btn = s.soundButton;
  gm.MusicOnOff_btn = s.musicButton;
  // The order matters: index 0 is the On picture and index 1 the Off one.
  gm.OnOffSprite = {engine::Sprite::Create("On", nullptr), engine::Sprite::Create("Off", nullptr)};
  return s;
}

// Names come in the order the search returns them, unsorted and with duplicates kept; an unused
// tag gives an empty list.
std::vector<std::string> NamesWithTag(const std::string& tag) {
  std::vector<std::string> names;
  for (GameObject* obj : GameObject::FindGameObjectsWithTag(tag)) names.push_back(obj->name);
  return names;
}

}  // namespace ridetest
