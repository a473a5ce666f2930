/*
 * Builds a ride and runs it from the first countdown to the scene change. Start spawns the bike
 * first, because traffic and the time gate are placed relative to it, then hands the bike the
 * lists of objects it must move when it rebases. The countdown routine follows at once, or after
 * the first-ride choice of controls, and its switch of `presentstate` to `move` is what lets
 * Update measure distance and call touchScreen. Pausing, resuming and scene loading steer the same
 * two shared fields, `presentstate` and `BackButtonEvent`. Most missing scene objects are logged
 * and skipped, so a ride with gaps in its setup still starts.
 */
#include "game/ride/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/results/PlayGamesHandler.h"
#include "game/ride/BikeHandler.h"
#include "game/shared/Constant.h"
#include "game/shared/NumberFormat.h"
#include "game/shared/ProfileKeys.h"
#include "game/shared/UiCalls.h"
#include "game/world/CameraHandler.h"
#include "game/world/TrafficCarHandle.h"

namespace game {

using engine::GameObject;
namespace Log = engine::Log;
using engine::Profile;
using engine::Random;

namespace {

// The first car waits this far ahead of the bike, each next one this far beyond the last.
constexpr float kFirstCarAhead = 180.0f;
constexpr float kCarSpacing = 80.0f;
// Road pieces are placed from inside the traffic loop, one per pass for the first three passes, so
// `Cars` needs at least three entries, even null ones, for all the pieces to appear.
constexpr int kEnvironmentPieces = 3;

// In 0 to 255 terms this is 176, 218, 207, a pale grey-green.
const engine::Color kHighwayFog{0.6901961f, 0.85490197f, 0.8117647f, 1.0f};
const engine::Color kCountDownGreen{0.0f, 1.0f, 0.29803923f, 1.0f};

// Writes to the scene's own sky material. A scene without one keeps its look and the ride goes on,
// which is why this is just a debug message.
void SetSkyExposure(float exposure) {
  if (engine::RenderSettings::skybox)
    engine::RenderSettings::skybox->SetFloat("_Exposure", exposure);
  else
    Log::Debug("ride: the scene has no sky material; exposure {} not applied", exposure);
}

// Takes a component of whatever kind, so a text can be passed to reach the animator beside it. The
// result is null both for a null component and for an object without an animator.
engine::Animator* AnimatorOf(const engine::Component* c) {
  return c ? c->gameObject()->GetComponent<engine::Animator>() : nullptr;
}

// The back-key actions a dump can name.
struct NamedAction {
  GameManager::BackButtonDelegate action;
  const char* name;
};
// Member pointers carry no name at run time, so BackButtonEventName searches this table. A method
// newly used as a back-key action needs a row here, or it is reported as "?".
const NamedAction kActions[] = {
    {&GameManager::ClickOnPauseBtn, "ClickOnPauseBtn"},
    {&GameManager::ClickOnResumeBtn, "ClickOnResumeBtn"},
    {&GameManager::DisableSettingPanel, "DisableSettingPanel"},
    {&GameManager::ClickOnNoThanks, "ClickOnNoThanks"},
    {&GameManager::ClickOnHomeBtn, "ClickOnHomeBtn"},
    {&GameManager::ClickOnRetryBtn, "ClickOnRetryBtn"},
    {&GameManager::GameRestart, "GameRestart"},
    {&GameManager::ClickOnSettingsBtn, "ClickOnSettingsBtn"},
    {&GameManager::PausePanelEnable, "PausePanelEnable"},
    {&GameManager::CallFromClickOnCancel, "CallFromClickOnCancel"},
    {&GameManager::ContinueGame, "ContinueGame"},
    {&GameManager::SetAllBtnS, "SetAllBtnS"},
    {&GameManager::touchScreen, "touchScreen"},
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Starting the ride

void GameManager::Start() {
  // The flags are copied once, at the start. Without the services object they keep the values they
  // already have.
  if (const PlayGamesHandler* services = PlayGamesHandler::Instance) {
    COntinueAccelration_200_flag = services->COntinueAccelration_200_flag;
    COntinueAccelration_150_flag = services->COntinueAccelration_150_flag;
    COntinueAccelration_100_flag = services->COntinueAccelration_100_flag;
  }
  // Armed before the countdown, so a back press during 3-2-1 already runs the pause action.
  BackButtonEvent = &GameManager::ClickOnPauseBtn;
  // Set before anything is spawned, so objects created below can already find the controller
  // through it.
  instance = this;
  // In this file mode 2 is time attack, with its gate and time label, and mode 3 is the one that
  // gets no boost pickup.
  GameMode = Constant::GameMode;

  // The bike has to come first: LayOutTraffic and PlaceTimeGate read BikePosition, which is the
  // origin as long as `BH` is null.
  SpawnBike();
  LayOutTraffic();
  if (GameMode == 2)
    PlaceTimeGate();
  else
    SetActive(TimeForTimeAttacLable, false);

  // The bike moves these back with itself whenever it rebases.
  if (BH) {
    // These searches run after the spawning above so that they can find the new cars and road
    // pieces. Whatever is spawned later, such as the boost pickup, is not in these lists.
    BH->City = GameObject::FindGameObjectsWithTag("City");
    BH->TrafficCar = GameObject::FindGameObjectsWithTag("TrafficCar");
  }

  SetAllBtnS();

  if (Profile::GetString(ProfileKeys::FirstTimeStartGme).empty()) {
    // The very first ride asks for the control scheme; choosing one starts the countdown.
    presentstate = PlayerStates::pause;
    // The mark is stored when the question is shown, not when it is answered, so a player who
    // leaves without choosing is not asked again.
    Profile::SetString(ProfileKeys::FirstTimeStartGme, ProfileKeys::NotFirstTimeValue);
    SetActive(ControllSelectionPanel, true);
    // The countdown is not started here; ChooseControlScheme starts it. Until then the state is
    // not `move`, so Update measures nothing.
    return;
  }
  SetActive(ControllSelectionPanel, false);
  StartCoroutine(WaitForStartGame());
}

// On failure `BH` stays null and the ride carries on without a bike: positions are then taken from
// the origin and Update adds no distance.
void GameManager::SpawnBike() {
  if (Bike.empty()) {
    Log::Error("ride: the scene lists no bike models; the ride has no bike");
    return;
  }
  int index = Constant::bikeIndex;
  // With 5 models the valid positions are 0 to 4, so a chosen position of 5 or -1 rides bike 0. An
  // empty list was ruled out above, so index 0 exists.
  if (index < 0 || index >= static_cast<int>(Bike.size())) {
    Log::Warn("ride: no bike model for catalogue position {} ({} models); riding bike 0", index,
              Bike.size());
    index = 0;
  }
  if (!Bike[index]) {
    Log::Error("ride: bike model {} is missing; the ride has no bike", index);
    return;
  }
  // `BH` is taken from the copy, so what the ride reads and moves through it is the spawned bike
  // and not the model in the list.
  GameObject* copy = engine::Instantiate(Bike[index]->gameObject());
  BH = copy ? copy->GetComponent<BikeHandler>() : nullptr;
}

// Makes one copy of each template, chaining its z from the last car spawned. With the bike at z =
// 0 three cars stand at 180, 260 and 340. A missing template leaves no hole: if the second is
// null, the third car stands at 260. If the first is null and `PreviousCar` is unset, the next car
// takes the place 180 ahead of the bike.
void GameManager::LayOutTraffic() {
  for (size_t k = 0; k < Cars.size(); ++k) {
    if (GameObject* car = Cars[k]) {
      const float x = RandomLane();
      const float y = car->transform()->position().y;
      const float z = (k == 0 || !PreviousCar)
                          ? BikePosition().z + kFirstCarAhead
                          : PreviousCar->transform()->position().z + kCarSpacing;
      // The template gives the height, while the identity rotation replaces whatever rotation it
      // has.
      CurrentCar = engine::Instantiate(car, glm::vec3(x, y, z), glm::quat(1, 0, 0, 0));

      // Each car takes its own entry of the pool, so no two start with the same one.
      if (AllCarSpped.empty()) {
        Log::Warn("ride: the car speed pool ran out at car {} of {}", k, Cars.size());
      } else {
        const float speed = AllCarSpped[Random::Range(0, static_cast<int>(AllCarSpped.size()))];
        // Erasing by value removes the first equal entry, which need not be the one drawn. With
        // 20, 25, 20 and the last 20 drawn, the first 20 goes, and the speeds left in the pool are
        // the same either way. The pool is the member itself, so it stays shortened after this
        // loop.
        AllCarSpped.erase(std::find(AllCarSpped.begin(), AllCarSpped.end(), speed));
        if (auto* handle = CurrentCar->GetComponent<TrafficCarHandle>())
          handle->carSpeed = speed;
        else
          Log::Warn("ride: car template {} has no TrafficCarHandle", car->name);
      }
      PreviousCar = CurrentCar;
    } else {
      Log::Warn("ride: car template {} is missing", k);
    }
    // Outside the template check, so a missing car does not cost the road a piece.
    if (k < kEnvironmentPieces) SetUpEnvironment(k);
  }
}

// Runs once per road piece, so the fog and sky settings are applied again with the same values on
// each call; only the piece spawned at the end differs.
void GameManager::SetUpEnvironment(size_t pieceIndex) {
  using engine::FogMode;
  using engine::RenderSettings;
  // Every branch below, the default included, sets this, so it is not null after the switch. A new
  // environment must set it too.
  const std::vector<GameObject*>* pieces = nullptr;
  switch (Constant::CitySelection) {
    case 3:  // snow: falling snow, a bright sky and a white haze
      SetActive(SnowObj, true);
      SetSkyExposure(8.0f);
      RenderSettings::fogMode = FogMode::Exponential;
      RenderSettings::fogDensity = 0.01f;
      RenderSettings::fogColor = engine::Color(1.0f);
      pieces = &snow_pieces;
      break;
    case 2:  // beach and city keep the fog and sky their scene set
      pieces = &Beach_pieces;
      break;
    case 1:
      pieces = &City_pieces;
      break;
    default:  // highway, and any environment number the ride does not know
      // Linear fog begins at 30 units and is complete at 240, so it is at half strength at 135.
      RenderSettings::fogMode = FogMode::Linear;
      RenderSettings::fogStartDistance = 30.0f;
      RenderSettings::fogEndDistance = 240.0f;
      RenderSettings::fogColor = kHighwayFog;
      SetSkyExposure(0.5f);
      pieces = &Highway_pieces;
      break;
  }
  // Covers both a list that is too short and an empty slot in it. Fog and sky have been set by
  // then and stay.
  if (pieceIndex >= pieces->size() || !(*pieces)[pieceIndex]) {
    Log::Warn("ride: environment {} has no road piece {}", Constant::CitySelection, pieceIndex);
    return;
  }
  engine::Instantiate((*pieces)[pieceIndex]);  // where the designer put it
}

void GameManager::PlaceTimeGate() {
  if (!TimeIncreseObj) {
    Log::Error("ride: time attack without a time gate template");
  } else {
    const float x = RandomLane();
    const float y = TimeIncreseObj->transform()->position().y;
    // The fixed 130 plus a draw starting at 100 puts the gate at least 230 units ahead, beyond the
    // first car's 180.
    const float z = BikePosition().z + 130.0f + static_cast<float>(Random::Range(100, 200));
    TimeIncreseObj =
        engine::Instantiate(TimeIncreseObj, glm::vec3(x, y, z),
                            engine::Transform::Euler(glm::vec3(-90.0f, -180.0f, 0.0f)));
  }
  // Done with or without a gate, so a missing template does not hide the time label.
  SetActive(TimeForTimeAttacLable, true);
}

// Reads the stock from the profile again, so a change to `totalBoost` that was not stored there is
// overwritten by calling this.
void GameManager::SetAllBtnS() {
  // Boost stock: the text counts units, a partly used one included; the bar shows what is left
  // of the current unit.
  totalBoost = Profile::GetFloat(ProfileKeys::Nose, ProfileKeys::NoseDefault);
  if (totalBoost >= 0.0f) {
    // A stock of 2.4 gives a part of 0.4: the bar shows 0.4 and the text, 3.4 cut to a whole
    // number, shows 3. A stock of exactly 2 shows a full bar and 2, because the current unit is
    // still untouched.
    const float part = std::clamp(totalBoost - std::floor(totalBoost), 0.0f, 1.0f);
    if (part > 0.0f) {
      SetFill(BoostFillImg, part);
      SetText(totalBoost_text, std::to_string(static_cast<int>(totalBoost + 1.0f)));
    } else {
      SetFill(BoostFillImg, 1.0f);
      SetText(totalBoost_text, std::to_string(static_cast<int>(totalBoost)));
    }
  } else {
    SetFill(BoostFillImg, 0.0f);
    SetText(totalBoost_text, "0");
  }

  SetControllBtn();

  ShowSoundAndMusicButtons();
}

// ---------------------------------------------------------------------------------------------
// Routines

engine::Routine GameManager::WaitForStartGame() {
  // The state becomes `move` only after the three one-second waits below, so the sound of the
  // idling bike is heard while the distance measure is still off.
  Cue(&SoundMAnager::Bike_Idle_Sound_Play);
  SetCountDown("3");
  co_await engine::WaitForSeconds{1.0f};
  SetCountDown("2");
  co_await engine::WaitForSeconds{1.0f};
  SetCountDown("1");
  co_await engine::WaitForSeconds{1.0f};
  SetCountDown("GO");
  // A continue puts the camera back at this height.
  if (CameraHandler* camera = CameraHandler::instance)
    camera->CameraFirstPos_y = camera->transform()->position().y;
  // The animation hides the text again when it ends.
  EnableAndPlay(AnimatorOf(CountDownText), "CountDownGoAnim");
  // Their entry animations bring the HUD in.
  SetAnimatorEnabled(RightSideElement, true);
  SetAnimatorEnabled(LeftSideElement, true);
  SetAnimatorEnabled(BottomElement, true);
  SetAnimatorEnabled(BoostPanel, true);
  presentstate = PlayerStates::move;
  // Distance is measured from the previous position, so that must be the bike's place at this
  // moment. With the field's initial zero, a bike standing at z = 12 would be credited 12 units in
  // its first frame.
  lastPosition = BikePosition();
  // Runs as a routine of its own, because it waits much longer than the countdown and must not
  // hold this one up.
  if (GameMode != 3) StartCoroutine(GenerateBoost());
}

// Places one pickup per call, after a random wait of 15 to 30 seconds.
engine::Routine GameManager::GenerateBoost() {
  co_await engine::WaitForSeconds{static_cast<float>(Random::Range(15, 30))};
  if (!BoostPickup) {
    Log::Warn("ride: no boost pickup template; no boost on the road this ride");
    co_return;
  }
  const float x = RandomLane();
  const float y = BoostPickup->transform()->position().y;
  // The bike's position is read after the wait, so the pickup lies 170 to 200 units ahead of where
  // the bike is by then, not of where the ride began.
  const float z = BikePosition().z + static_cast<float>(Random::Range(170, 200));
  BoostPickup =
      engine::Instantiate(BoostPickup, glm::vec3(x, y, z), BoostPickup->transform()->rotation());
}

// Reports the loading progress once per frame until the load is done; a progress of 0.25 is shown
// as 25%. Clearing the back-key action makes back presses do nothing in the meantime.
engine::Routine GameManager::LoadALevel(int levelName) {
  Cue(&SoundMAnager::Score_Calculation_sound_stop);
  BackButtonEvent = nullptr;  // nothing to go back to while a scene loads
  const auto load = engine::SceneManager::LoadSceneAsync(levelName);
  while (!load->isDone) {
    SetText(LoadingText, FormatFixed(load->progress * 100.0, 0) + "%");
    co_await engine::NextFrame{};
  }
}

engine::Routine GameManager::WaitForResumeGame(int obj) {
  if (CountDownText) {
    GameObject* text = CountDownText->gameObject();
    // The "GO" animation of the previous countdown hid this object, so it is shown again, and
    // scale and colour are set afresh so that the digits do not depend on how the text was left.
    text->SetActive(true);
    text->transform()->localScale = glm::vec3(1.0f);
    CountDownText->color = kCountDownGreen;
  }
  SetCountDown("3");
  co_await engine::WaitForSeconds{1.0f};
  SetCountDown("2");
  co_await engine::WaitForSeconds{1.0f};
  SetCountDown("1");
  co_await engine::WaitForSeconds{1.0f};
  SetCountDown("GO");
  EnableAndPlay(AnimatorOf(CountDownText), "CountDownGoAnim");
  Cue(&SoundMAnager::Bike_Idle_Sound_Play);
  // The line's animator is switched on again only if a combo is still running.
  if (Combo_flag) SetAnimatorEnabled(ComboGreenLine, true);
  presentstate = PlayerStates::move;
  // With `obj` 1 the resume is a continue, and ContinueGame then finds the state already set to
  // `move`. Other values simply ride on.
  if (obj == 1) ContinueGame();
}

// ---------------------------------------------------------------------------------------------
// Every frame

void GameManager::Update() {
  // The back key and the desktop controls are handled before the state check, so they are also
  // read while the ride is paused or counting down.
  if (engine::Input::GetBackKeyDown()) RunBackButtonEvent();
  ReadDesktopControls();
  if (presentstate != PlayerStates::move) return;
  if (BH) {
    const glm::vec3 position = BikePosition();
    // The straight line between two frames, so sideways motion counts too: going from (0, 0, 10)
    // to (3, 0, 14) adds 5. This comes before touchScreen, which therefore sees the distance of
    // this frame.
    cumulatedDistance += glm::distance(position, lastPosition);
    lastPosition = position;
  }
  touchScreen();
}

// Say the last measured z was 998 and the bike reaches 1003, then rebases by -1000 to 3. Shifting
// 998 to -2 gives the true step of 5; without the shift the step would be 995.
void GameManager::OnRebased(const glm::vec3& offset) { lastPosition += offset; }

// touchScreen (the speed model, then the run's measures and the HUD): GameManagerScoring.cpp.

// ---------------------------------------------------------------------------------------------
// First-ride control choice

void GameManager::ClickOnControll_Button(GameObject* ControllPanel) {
  ChooseControlScheme(ControllPanel, 1);
}

void GameManager::ClickOnControll_Tilt(GameObject* ControllPanel) {
  ChooseControlScheme(ControllPanel, 0);
}

// Scheme 1 is the buttons and 0 is tilt, as the two callers above pass them. A button that passes
// no panel closes the scene's own selection panel instead.
void GameManager::ChooseControlScheme(GameObject* panel, int scheme) {
  SetActive(panel ? panel : ControllSelectionPanel, false);
  Constant::Controle = scheme;
  // Stored as well as set in Constant, so the choice is in the profile and also in force for this
  // ride.
  Profile::SetInt(ProfileKeys::Controle, scheme);
  // The settings drop-down (its listener is already there) and the button layout follow.
  if (Controle_DropDown) Controle_DropDown->SetValueWithoutNotify(scheme);
  // The drop-down was set without notifying its listener, so the name and the layout have to be
  // applied directly.
  ShowSchemeName(scheme);
  ApplyControlLayout(scheme);
  StartCoroutine(WaitForStartGame());
  // Replaces the `pause` set by Start. Doing so after starting the routine is fine, as the routine
  // sets `move` only once its waits are over.
  presentstate = PlayerStates::none;
}

// Crash, pause, continue, banking and game over: GameManagerEndOfRun.cpp.

void GameManager::OnDestroy() {
  // Another controller may have taken over `instance` before this one is destroyed; clearing it
  // regardless would cut the ride objects off from the new one.
  if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Back key and helpers

void GameManager::RunBackButtonEvent() {
  if (BackButtonEvent) (this->*BackButtonEvent)();
}

// An empty name means no action is armed, while "?" means one is armed that kActions does not
// list.
std::string GameManager::BackButtonEventName() const {
  if (!BackButtonEvent) return "";
  for (const NamedAction& a : kActions)
    if (a.action == BackButtonEvent) return a.name;
  return "?";
}

// Every call draws afresh, so neighbouring cars may share a lane; at the start their spacing in z
// keeps them apart.
float GameManager::RandomLane() const {
  if (Trafiic_X_Pos.empty()) {
    Log::Warn("ride: the scene lists no lanes; placing at x = 0");
    return 0.0f;
  }
  // The size is passed as the upper bound, which relies on the whole-number Range leaving that
  // bound out; the draw from the speed pool does the same.
  return Trafiic_X_Pos[Random::Range(0, static_cast<int>(Trafiic_X_Pos.size()))];
}

// Falling back to the origin lets the placing code run without checking for a bike itself.
glm::vec3 GameManager::BikePosition() const {
  return BH ? BH->transform()->position() : glm::vec3(0.0f);
}

// Takes the sound as a member pointer so that the check for a missing sound object is made in one
// place; without that object the ride is silent.
void GameManager::Cue(void (SoundMAnager::*cue)()) const {
  if (SoundMAnager* sound = SoundMAnager::instance) (sound->*cue)();
}

void GameManager::SetCountDown(const char* text) { SetText(CountDownText, text); }

// ---------------------------------------------------------------------------------------------
// Reflection: every field and method the scenario runner and the panels may reach by name.

void GameManager::Reflect(engine::Reflector<GameManager>& r) {
  using G = GameManager;

  // `instance` is static and the back-key action is a member pointer, so both go through a
  // function instead of being plain fields; the action is given out as its name.
  r.Computed("instance", [](const G&) -> engine::Value { return engine::ObjectOf(instance); })
      .Computed("BackButtonEvent",
                [](const G& g) -> engine::Value { return g.BackButtonEventName(); })
      .Field("GameMode", &G::GameMode)
      .Field("presentstate", &G::presentstate);

  // The strings are what outside users look members up by, so renaming a member in the code should
  // leave its string as it is.
  r.Field("SnowObj", &G::SnowObj);
  r.Field("BoostPickup", &G::BoostPickup);
  r.Field("TimeIncreseObj", &G::TimeIncreseObj);
  r.Field("AllCarSpped", &G::AllCarSpped);
  r.Field("Highway_pieces", &G::Highway_pieces);
  r.Field("City_pieces", &G::City_pieces);
  r.Field("snow_pieces", &G::snow_pieces);
  r.Field("Beach_pieces", &G::Beach_pieces);
  r.Field("Bike", &G::Bike);
  r.Field("BH", &G::BH);
  r.Field("Cars", &G::Cars);
  r.Field("Trafiic_X_Pos", &G::Trafiic_X_Pos);
  r.Field("PreviousCar", &G::PreviousCar);
  r.Field("CurrentCar", &G::CurrentCar);

  r.Field("totalDistance", &G::totalDistance)
      .Field("totalCombo", &G::totalCombo)
      .Field("HighSpeedFlag", &G::HighSpeedFlag)
      .Field("OppositeHighSpeedFlag", &G::OppositeHighSpeedFlag)
      .Field("unitConversion", &G::unitConversion)
      .Field("cumulatedDistance", &G::cumulatedDistance)
      .Field("Combo_flag", &G::Combo_flag)
      .Field("ComboTime", &G::ComboTime)
      .Field("lastPosition", &G::lastPosition)
      .Field("Combo", &G::Combo)
      .Field("OppositeFinalHighSpeed", &G::OppositeFinalHighSpeed)
      .Field("OppositeHighSpeed", &G::OppositeHighSpeed)
      .Field("FinalHighSpeed", &G::FinalHighSpeed)
      .Field("HighSpeed", &G::HighSpeed)
      .Field("Score", &G::Score)
      .Field("Overatake_Over_240", &G::Overatake_Over_240)
      .Field("Overatake_Over_200", &G::Overatake_Over_200)
      .Field("Overatake_Over_160", &G::Overatake_Over_160)
      .Field("Overatake_Over_130", &G::Overatake_Over_130)
      .Field("Overatake_Over_100", &G::Overatake_Over_100)
      .Field("Camera_Rotate_x", &G::Camera_Rotate_x)
      .Field("Camera_Rotate_y", &G::Camera_Rotate_y)
      .Field("Camera_Rotate_z", &G::Camera_Rotate_z);
  r.Field("RandomNum", &G::RandomNum);

  r.Field("TimeFor_WithoutUseAcce", &G::TimeFor_WithoutUseAcce)
      .Field("totalBoost", &G::totalBoost)
      .Field("ContinueAccelration_time", &G::ContinueAccelration_time)
      .Field("COntinueAccelration_100_flag", &G::COntinueAccelration_100_flag)
      .Field("COntinueAccelration_150_flag", &G::COntinueAccelration_150_flag)
      .Field("COntinueAccelration_200_flag", &G::COntinueAccelration_200_flag)
      .Field("moveLeft", &G::moveLeft)
      .Field("moveRight", &G::moveRight)
      .Field("flag_For_AccelaratorDown", &G::flag_For_AccelaratorDown)
      .Field("flag_For_AccelaratorUp", &G::flag_For_AccelaratorUp)
      .Field("flag_For_Break", &G::flag_For_Break)
      .Field("flag_For_Boost", &G::flag_For_Boost)
      .Field("FlagForClickNoThanks", &G::FlagForClickNoThanks)
      .Field("totalDistance_int", &G::totalDistance_int)
      .Field("totalCombo_int", &G::totalCombo_int)
      .Field("FinalHighSpeed_int", &G::FinalHighSpeed_int)
      .Field("oppo_coinn", &G::oppo_coinn)
      .Field("total_sum", &G::total_sum)
      .Field("previous_score", &G::previous_score)
      .Field("level", &G::level)
      .Field("F_level", &G::F_level)
      .Field("l", &G::l);

  r.Field("ControllSelectionPanel", &G::ControllSelectionPanel);
  r.Field("LoadingText", &G::LoadingText);
  r.Field("LoadingScreen", &G::LoadingScreen);
  r.Field("totalBoost_text", &G::totalBoost_text);
  r.Field("SoundOnOff_btn", &G::SoundOnOff_btn);
  r.Field("MusicOnOff_btn", &G::MusicOnOff_btn);
  r.Field("OnOffSprite", &G::OnOffSprite);
  r.Field("Controle_DropDown", &G::Controle_DropDown);
  r.Field("RightSideElement", &G::RightSideElement);
  r.Field("LeftSideElement", &G::LeftSideElement);
  r.Field("BottomElement", &G::BottomElement);
  r.Field("BoostPanel", &G::BoostPanel);
  r.Field("CountDownText", &G::CountDownText);
  r.Field("LevelFillImage", &G::LevelFillImage);
  r.Field("ContinueTImeProgress", &G::ContinueTImeProgress);
  r.Field("TimeForTimeAttacLable", &G::TimeForTimeAttacLable);
  r.Field("TimeForTimeAttacText", &G::TimeForTimeAttacText);
  r.Field("LeftRightControlPanle", &G::LeftRightControlPanle);
  r.Field("PausePanel", &G::PausePanel);
  r.Field("settingPanelBack", &G::settingPanelBack);
  r.Field("SettingPanel", &G::SettingPanel);
  r.Field("ControlBtn", &G::ControlBtn);
  r.Field("ContinuePanleBack", &G::ContinuePanleBack);
  r.Field("ContinuePanle", &G::ContinuePanle);
  r.Field("BoostFillImg", &G::BoostFillImg);
  r.Field("LevelTextOnGameover", &G::LevelTextOnGameover);
  r.Field("ScoreTextOnGameover", &G::ScoreTextOnGameover);
  r.Field("TotalDistanceText", &G::TotalDistanceText);
  r.Field("CloseOvertakeText", &G::CloseOvertakeText);
  r.Field("HighSpeedTextOnGameOver", &G::HighSpeedTextOnGameOver);
  r.Field("OppositeText", &G::OppositeText);
  r.Field("TotalDistanceCoinText", &G::TotalDistanceCoinText);
  r.Field("CloseOvertakeCoinText", &G::CloseOvertakeCoinText);
  r.Field("HighSpeedCoinText", &G::HighSpeedCoinText);
  r.Field("OppositeCoinText", &G::OppositeCoinText);
  r.Field("TotalCoinText", &G::TotalCoinText);
  r.Field("OppositeHighSpeedLable", &G::OppositeHighSpeedLable);
  r.Field("HighSpeedLable", &G::HighSpeedLable);
  r.Field("ComboX_text", &G::ComboX_text);
  r.Field("ComboLabel", &G::ComboLabel);
  r.Field("ComboGreenLine", &G::ComboGreenLine);
  r.Field("ComboTextTemplate", &G::ComboTextTemplate);
  r.Field("OppositeHighSpeedTimeText", &G::OppositeHighSpeedTimeText);
  r.Field("HighSpeedText", &G::HighSpeedText);
  r.Field("ScoreText", &G::ScoreText);
  r.Field("DistnceText", &G::DistnceText);
  r.Field("BikeSpeedText", &G::BikeSpeedText);
  r.Field("BreakBtn", &G::BreakBtn);
  r.Field("GameOverPanel", &G::GameOverPanel);
  r.Field("BrokenGlass", &G::BrokenGlass);

  // These two add further members from the files that hold the rider controls and the end of a
  // run, so look there as well before adding a name here.
  ReflectControls(r);
  ReflectEndOfRun(r);
  r.Method("SetAllBtnS", &G::SetAllBtnS)
      .Method("touchScreen", &G::touchScreen)
      .Method("EndCombo", &G::EndCombo)
      .Method("OnRebased", &G::OnRebased)
      .Method("ClickOnControll_Button", &G::ClickOnControll_Button)
      .Method("ClickOnControll_Tilt", &G::ClickOnControll_Tilt)
      .Method("GameOver", &G::GameOver)
      .Method("ClickOnNoThanks", &G::ClickOnNoThanks)
      .Method("ClickOnCancle", &G::ClickOnCancle)
      .Method("CallFromClickOnCancel", &G::CallFromClickOnCancel)
      .Method("ContinueGame", &G::ContinueGame)
      .Method("ClickOnPauseBtn", &G::ClickOnPauseBtn)
      .Method("PausePanelEnable", &G::PausePanelEnable)
      .Method("ClickOnResumeBtn", &G::ClickOnResumeBtn)
      .Method("ClickOnHomeBtn", &G::ClickOnHomeBtn)
      .Method("ClickOnRetryBtn", &G::ClickOnRetryBtn)
      .Method("GameRestart", &G::GameRestart)
      .Method("ClickOnSettingsBtn", &G::ClickOnSettingsBtn)
      .Method("DisableSettingPanel", &G::DisableSettingPanel)
      .Method("RunBackButtonEvent", &G::RunBackButtonEvent);
}

}  // namespace game
