#pragma once
// The ride scene's controller. When it starts it spawns the chosen bike, lays out the first
// traffic and the first three road pieces of the chosen environment with its fog and sky, places
// the time gate in time attack and then either asks for the control scheme (the very first ride)
// or counts down 3-2-1-GO. While the ride is in `move` it measures the distance ridden every frame
// and runs the per-frame ride step. The back key always runs one replaceable action.
//
// Every other ride object reaches it through `GameManager::instance` and reads and writes its
// public fields directly; the field names are the ones the whole ride uses.
//
// Distance measure and the road's rebasing: the bike moves itself (and the world around it) back
// by 1000 units whenever it passes z = 1000, to keep coordinates small. That jump is not riding,
// so the bike must call OnRebased(offset) with the offset it applied, in the same frame; the
// controller shifts `lastPosition` by it, and the next measured step sees only the real motion.
// Coins and the distance leaderboard depend on this.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "game/shared/FixedNumberText.h"

namespace engine {
class Animator;
class Dropdown;
class Image;
class Text;
}  // namespace engine

namespace game {

class BikeHandler;
class SoundMAnager;

class GameManager : public engine::Behaviour {
  LS_BEHAVIOUR(GameManager)

 public:
  enum class PlayerStates { move = 0, dead = 1, pause = 2, gameOver = 3, none = 4 };

  // The back key's current action: a parameterless method of the controller, or null for the
  // empty action. A member pointer rather than a free function so tests, dumps and the panels
  // can tell which action is armed.
  using BackButtonDelegate = void (GameManager::*)();

  static void Reflect(engine::Reflector<GameManager>& r);

  // ---- Singleton, state and mode ----
  static inline GameManager* instance = nullptr;
  BackButtonDelegate BackButtonEvent = nullptr;
  int GameMode = 0;
  PlayerStates presentstate = PlayerStates::none;  // scene value until the countdown says move

  // ---- Spawning and world (templates and lists are scene values) ----
  engine::GameObject* SnowObj = nullptr;
  engine::GameObject* BoostPickup = nullptr;     // template; the spawned pickup once placed
  engine::GameObject* TimeIncreseObj = nullptr;  // template; the spawned gate in time attack
  std::vector<float> AllCarSpped;
  std::vector<engine::GameObject*> Highway_pieces;
  std::vector<engine::GameObject*> City_pieces;
  std::vector<engine::GameObject*> snow_pieces;
  std::vector<engine::GameObject*> Beach_pieces;
  std::vector<BikeHandler*> Bike;  // one bike model per garage catalogue position
  BikeHandler* BH = nullptr;       // the spawned player bike
  std::vector<engine::GameObject*> Cars;
  std::vector<float> Trafiic_X_Pos;  // lane centres; entries 0 and 1 are the oncoming lanes
  engine::GameObject* PreviousCar = nullptr;
  engine::GameObject* CurrentCar = nullptr;

  // ---- Distance and score of the run ----
  float totalDistance = 0.0f;  // km
  int totalCombo = 0;
  bool HighSpeedFlag = false;
  bool OppositeHighSpeedFlag = false;
  float unitConversion = 2.0f;  // world units per metre
  float cumulatedDistance = 0.0f;
  bool Combo_flag = false;
  float ComboTime = 0.0f;
  glm::vec3 lastPosition{0.0f};
  int Combo = 0;
  float OppositeFinalHighSpeed = 0.0f;
  float OppositeHighSpeed = 0.0f;
  float FinalHighSpeed = 0.0f;
  float HighSpeed = 0.0f;
  float Score = 0.0f;
  int Overatake_Over_240 = 0;
  int Overatake_Over_200 = 0;
  int Overatake_Over_160 = 0;
  int Overatake_Over_130 = 0;
  int Overatake_Over_100 = 0;
  int Camera_Rotate_x = 0;
  int Camera_Rotate_y = 0;
  int Camera_Rotate_z = 0;
  std::vector<int> RandomNum;

  // ---- Controls and boost ----
  float TimeFor_WithoutUseAcce = 60.0f;
  float totalBoost = 0.0f;
  float ContinueAccelration_time = 0.0f;
  bool COntinueAccelration_100_flag = false;
  bool COntinueAccelration_150_flag = false;
  bool COntinueAccelration_200_flag = false;
  bool moveLeft = false;
  bool moveRight = false;
  bool flag_For_AccelaratorDown = false;
  bool flag_For_AccelaratorUp = false;
  bool flag_For_Break = false;
  bool flag_For_Boost = false;

  // ---- Continue, banking and results ----
  bool FlagForClickNoThanks = true;
  float totalDistance_int = 0.0f;
  int totalCombo_int = 0;
  float FinalHighSpeed_int = 0.0f;
  float oppo_coinn = 0.0f;
  int total_sum = 0;
  float previous_score = 0.0f;
  float level = 0.0f;
  float F_level = 0.0f;
  float l = 0.0f;

  // ---- User interface (scene references) ----
  engine::GameObject* ControllSelectionPanel = nullptr;
  engine::Text* LoadingText = nullptr;
  engine::GameObject* LoadingScreen = nullptr;
  engine::Text* totalBoost_text = nullptr;
  engine::Image* SoundOnOff_btn = nullptr;
  engine::Image* MusicOnOff_btn = nullptr;
  std::vector<engine::SpritePtr> OnOffSprite;  // 0 the "on" picture, 1 the "off" picture
  engine::Dropdown* Controle_DropDown = nullptr;
  engine::Animator* RightSideElement = nullptr;
  engine::Animator* LeftSideElement = nullptr;
  engine::Animator* BottomElement = nullptr;
  engine::Animator* BoostPanel = nullptr;
  engine::Text* CountDownText = nullptr;  // its object carries the "CountDownGoAnim" animator
  engine::Image* LevelFillImage = nullptr;
  engine::Animator* ContinueTImeProgress = nullptr;
  engine::GameObject* TimeForTimeAttacLable = nullptr;
  engine::Text* TimeForTimeAttacText = nullptr;
  engine::GameObject* LeftRightControlPanle = nullptr;
  engine::Animator* PausePanel = nullptr;
  engine::Animator* settingPanelBack = nullptr;
  engine::Animator* SettingPanel = nullptr;
  engine::GameObject* ControlBtn = nullptr;  // its first child's Text names the scheme
  engine::Animator* ContinuePanleBack = nullptr;
  engine::Animator* ContinuePanle = nullptr;
  engine::Image* BoostFillImg = nullptr;
  engine::Text* LevelTextOnGameover = nullptr;
  engine::Text* ScoreTextOnGameover = nullptr;
  engine::Text* TotalDistanceText = nullptr;
  engine::Text* CloseOvertakeText = nullptr;
  engine::Text* HighSpeedTextOnGameOver = nullptr;
  engine::Text* OppositeText = nullptr;
  engine::Text* TotalDistanceCoinText = nullptr;
  engine::Text* CloseOvertakeCoinText = nullptr;
  engine::Text* HighSpeedCoinText = nullptr;
  engine::Text* OppositeCoinText = nullptr;
  engine::Text* TotalCoinText = nullptr;
  engine::Animator* OppositeHighSpeedLable = nullptr;
  engine::Animator* HighSpeedLable = nullptr;
  engine::Text* ComboX_text = nullptr;
  engine::Animator* ComboLabel = nullptr;
  engine::Animator* ComboGreenLine = nullptr;
  engine::GameObject* ComboTextTemplate = nullptr;
  engine::Text* OppositeHighSpeedTimeText = nullptr;
  engine::Text* HighSpeedText = nullptr;
  engine::Text* ScoreText = nullptr;
  engine::Text* DistnceText = nullptr;
  engine::Text* BikeSpeedText = nullptr;
  engine::GameObject* BreakBtn = nullptr;  // carries a RectTransform moved between corners
  engine::Animator* GameOverPanel = nullptr;
  engine::GameObject* BrokenGlass = nullptr;

  // ---- Lifecycle ----
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // ---- Routines (the caller runs them on the controller with StartCoroutine) ----
  engine::Routine WaitForStartGame();
  engine::Routine GenerateBoost();
  engine::Routine LoadALevel(int levelName);
  engine::Routine WaitForResumeGame(int obj);
  engine::Routine EnableGameOverPanel(int obj);
  engine::Routine waitforLoadVideo();
  engine::Routine checkInternetConnection_For_Ads();

  // ---- The ride ----
  void SetAllBtnS();
  void touchScreen();
  // The running combo is over: its label leaves and the count starts again from nothing.
  void EndCombo();
  // The bike moved itself and the world by `offset` (its rebasing); keeps the jump out of the
  // distance measure.
  void OnRebased(const glm::vec3& offset);

  // ---- First-ride control choice ----
  void ClickOnControll_Button(engine::GameObject* ControllPanel);
  void ClickOnControll_Tilt(engine::GameObject* ControllPanel);

  // ---- Rider controls (GameManagerControls.cpp): the press and release of each on-screen
  // button, which only set the flags above; the desktop's keys and pad drive the same ones ----
  void AccelaratorEnter();
  void AccelaratorExit();
  void BreakEnter();
  void BreakExit();
  void BoostEnter();
  void BoostExit();
  void MoveLeft();
  void MoveRight();
  void ExitLeftRight();
  // The control scheme: drop-down, its listener (once per ride) and the button layout.
  void SetControllBtn();
  void DropdownValueChanged(engine::Dropdown* change);

  // ---- Crash, pause, continue and game over (GameManagerEndOfRun.cpp) ----
  // Ends the run; only a ride in `move` can end, so a second car touching the bike in the same
  // physics step, or a contact during the resume countdown, changes nothing.
  void GameOver(int obj);
  void ClickOnWatchVideo();
  void ContinueFromRewarded();
  void ClickOnNoThanks();
  void ClickOnCancle(int obj);
  void CallFromClickOnCancel();
  void ContinueGame();
  void ClickOnPauseBtn();
  void PausePanelEnable();
  void ClickOnResumeBtn();
  void ClickOnHomeBtn();
  void ClickOnRetryBtn();
  void GameRestart();
  void ClickOnSettingsBtn();
  void DisableSettingPanel();
  void ClickOnSoundBtn();
  void ClickOnMusicBtn();
  // Banking the run into the profile (coins, best score, level) and taking it out again. They
  // pair through one flag: banking twice adds nothing, taking out what is not banked does nothing.
  void SetProfile_PausedMode();
  void SetProfile_UnPausedMode();
  // Takes the banked run out of the profile, with whatever `alongside` writes (may be null) in
  // the same transaction.
  void TakeRunOut(const std::function<void()>& alongside);
  bool RunBanked() const { return banked_; }

  // Runs the current back-key action (the empty action does nothing).
  void RunBackButtonEvent();
  // The name of the armed back-key action ("" for the empty action), for dumps and tests.
  std::string BackButtonEventName() const;

 private:
  void SpawnBike();
  void LayOutTraffic();
  void SetUpEnvironment(size_t pieceIndex);
  void PlaceTimeGate();
  void ChooseControlScheme(engine::GameObject* panel, int scheme);
  float RandomLane() const;
  glm::vec3 BikePosition() const;
  void Cue(void (SoundMAnager::*cue)()) const;
  void SetCountDown(const char* text);

  // Rider controls and the bike's speed model (GameManagerControls.cpp).
  static void ReflectControls(engine::Reflector<GameManager>& r);
  void ReadDesktopControls();
  void ApplyControlLayout(int scheme);
  void ShowSchemeName(int scheme);
  void SpeedStepAccelerate();
  void SpeedStepCoast();
  void IdleTimeOut();
  void SpeedStepBrake();
  void SpeedStepBoost();
  void ShowBikeSpeed();
  int controlListener_ = 0;  // the drop-down's change listener, attached once per ride
  bool warnedBoostBar_ = false;
  // The boost button is down, accepted or not: letting go of the brake starts a boost refused
  // while braking.
  bool boostHeld_ = false;

  // The run's measures and the HUD read-outs of touchScreen (GameManagerScoring.cpp).
  void SustainedAcceleration();
  void ScoreFromSpeed(float speed);
  void HighSpeedAndComboTimeout(float speed);
  void OppositeLaneBonus(float speed);
  void DistanceAndHud();

  bool warnedUnitConversion_ = false;
  FixedNumberText distanceReadout_{2, "KM "};
  FixedNumberText scoreReadout_{0};
  FixedNumberText highSpeedReadout_{1};
  FixedNumberText oppositeReadout_{1};

  // The end of a run (GameManagerEndOfRun.cpp).
  static void ReflectEndOfRun(engine::Reflector<GameManager>& r);
  void ShowSoundAndMusicButtons();
  void HideHud();
  void CloseBonusStretches();
  void FillGameOverTexts();
  void ShowResults();
  void DeclineContinue();
  // The level read from the profile, or the first level when what is stored is not a level.
  static float StoredLevel();
  // What the run's banking replaced and wrote, so that taking it out restores it exactly.
  struct Banking {
    int coinsBefore = 0;
    int coinsAfter = 0;
    float levelBefore = 0.0f;
    float levelAfter = 0.0f;
  };
  Banking banking_;
  bool banked_ = false;           // the run is in the profile now
  bool pausePanelOpen_ = false;   // paused by the player (or the app's return), not yet resumed
  bool continueOffered_ = false;  // the continue offer waits for an answer
  bool resultsShown_ = false;     // the results panel has opened for this crash
};

}  // namespace game
