#pragma once
// The garage scene's controller. It holds the catalogue (bikes, glove sets, environments, ways) as
// records filled by the scene, lays the player's profile over them when the garage starts, shows
// the start screen and the showroom, pages through the bikes, opens the showroom's sub-panels
// (upgrades, paint, gloves), sells what the player can afford and hands the chosen bike to the
// ride. Every other garage object reaches it through `ShowCaseHandler::instance`.
//
// Its methods are split by concern over several files:
//   ShowCaseHandler.cpp           start, catalogue overlay, paint, the back key
//   ShowCaseHandlerStats.cpp      the statistics display
//   ShowCaseHandlerShowroom.cpp   the showroom, paging and the three sub-panels
//   ShowCaseHandlerPurchases.cpp  upgrades, bikes, environments, gloves, paint, shortfall dialog
//   ShowCaseHandlerLaunch.cpp     the way and environment panels and the ride's launch
//   ShowCaseHandlerNavigation.cpp the back step between the garage's screens
//   ShowCaseHandlerExit.cpp       the exit dialog and the thanks screen before quitting
//   ShowCaseHandlerRating.cpp     the exit dialog's rate-us faces
//   ShowCaseHandlerSettings.cpp   the settings panel: sound, music, control scheme
//   ShowCaseHandlerReflect.cpp    the names the scene, the panels and the scenario runner use
//   ShowCaseHandlerStore.cpp      the coin store, free coins, the connectivity check, resuming
//   ShowCaseHandlerHouseAds.cpp   house-advert icons and the offline advert
//   ShowCaseHandlerPlayGames.cpp  the game-services panel, more games, the services' start
//
// A bike has two numbers: its position in `AllBike` (ownership key, `Constant::bikeIndex`) and its
// `Bike_id` (statistics and paint keys).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
class Button;
class Dropdown;
class Image;
class Text;
}  // namespace engine

namespace game {

class PaintSelector;
class SoundMAnager;

class ShowCaseHandler : public engine::Behaviour {
  LS_BEHAVIOUR(ShowCaseHandler)

 public:
  using Color = engine::Color;
  using GameObject = engine::GameObject;

  // The back key's current action: a parameterless method of the controller. A member pointer, so
  // tests and dumps can tell which action is armed.
  using BackButtonDelegate = void (ShowCaseHandler::*)();

  static void Reflect(engine::Reflector<ShowCaseHandler>& r);

  // ---- Records (plain values, stored inline in their arrays) ----
  struct BikeDetails {
    GameObject* BikeObj = nullptr;  // showroom model; only the bike on display is active
    std::string Bike_Name;          // what the showroom calls it
    int Lock = 0;                   // 0 not owned; any other value owned
    int Require_Level = 0;
    int Require_Coin = 0;
    int Bike_id = 0;
    float Bike_MaxSpeed_Default = 0.0f;
    float Bike_MaxSpeed_Upgraded = 0.0f;
    int Bike_MaxSpeed_upgrade_Max_count = 0;
    int Bike_MaxSpeed_upgrade_count = 0;
    float Bike_Accelaration_Default = 0.0f;
    float Bike_Accelaration_Upgraded = 0.0f;
    int Bike_Accelaration_upgrade_Max_count = 0;
    int Bike_Accelaration_upgrade_count = 0;
    float Bike_Handling_Default = 0.0f;
    float Bike_Handling_Upgraded = 0.0f;
    int Bike_Handling_upgrade_Max_count = 0;
    int Bike_Handling_upgrade_count = 0;
    float Bike_Braking_Default = 0.0f;
    float Bike_Braking_Upgraded = 0.0f;
    int Bike_Braking_upgrade_Max_count = 0;
    int Bike_Braking_upgrade_count = 0;
    std::vector<GameObject*> BodyParts;  // the painted parts of the showroom model
    Color Default_BodyColor{1.0f};       // the bike's current paint
    Color Upgraded_BodyColor{1.0f};
    std::vector<int> MaxSpeed_UpgradeValue;
    std::vector<int> Accelaration_UpgradeValue;
    std::vector<int> Handling_UpgradeValue;
    std::vector<int> Braking_UpgradeValue;
    std::vector<int> MaxSpeed_UpgradeValue_Coin;
    std::vector<int> Accelaration_UpgradeValue_Coin;
    std::vector<int> Handling_UpgradeValue_Coin;
    std::vector<int> Braking_UpgradeValue_Coin;
    std::vector<int> MaxSpeed_Require_Level;
    std::vector<int> Accelaration_Require_Level;
    std::vector<int> Handling_Require_Level;
    std::vector<int> Braking_Require_Level;
    float Camera_Height = 0.0f;
    glm::vec3 Camera_Offset{0.0f};
    float Camera_Distance = 0.0f;
    float Camera_x_angle = 0.0f;
    int ComboMultiplier = 0;
  };

  struct StartBikeDetails {
    GameObject* Bike = nullptr;          // the start screen's model
    std::vector<GameObject*> BodyParts;  // same order as the showroom model's
  };

  struct Gloves {
    GameObject* Lock = nullptr;  // padlock over a set not owned
    int LockOrUnLock = 0;        // 1 owned
    engine::TexturePtr gloves;   // handed to the ride for the rider's hands
    int RequireCoin = 0;
    GameObject* OutLine = nullptr;  // frame of the selected set
    GameObject* BuyBtn = nullptr;   // slid in and out by its animator
    bool buyFlag = false;           // the buy button is slid in
    engine::Text* CoinText = nullptr;
    engine::Text* BuyText = nullptr;
    GameObject* WornTag = nullptr;  // shown on the set the rider wears (owned sets all read DONE)
  };

  struct CitSelectionDetails {
    GameObject* OutLine = nullptr;
    GameObject* LockObj = nullptr;
    GameObject* RequireLevelObj = nullptr;
    int Lock = 0;  // 1 unlocked
    int RequireCoin = 0;
    int RequireLevel = 0;
  };

  struct WaySelectionDetails {
    GameObject* OutLine = nullptr;
  };

  // ---- Singleton, catalogue and selection ----
  static inline ShowCaseHandler* instance = nullptr;
  std::vector<BikeDetails> AllBike;
  std::vector<StartBikeDetails> startBike;
  std::vector<Gloves> AllGloves;
  std::vector<CitSelectionDetails> AllCity;
  std::vector<WaySelectionDetails> AllWay;
  int bikeIndex = 0;
  int SelectedBikeIndex = 0;
  int SelectedGlovesIndex = 0;
  int WaySlectionIndex = 0;
  int CitySlectionIndex = 0;

  // ---- State ----
  bool backBtn_flag = true;          // input gate: the buttons do nothing while false
  bool flag_upgradePanel = true;     // true while the upgrade panel is closed
  bool flag_BodyColor = true;        // true while the paint picker is closed
  bool flag_Gloves = true;           // true while the gloves panel is closed
  bool playGames_flag = true;        // true while the game-services panel is closed
  bool ShowRoomCamera_flag = false;  // the showroom camera may orbit
  std::string BackBtnEvent;
  BackButtonDelegate BackButtonEvent = nullptr;

  // ---- Start screen and showroom (scene references) ----
  engine::Text* LevelText = nullptr;
  engine::Text* CoinText = nullptr;
  engine::Image* LevelFillImage = nullptr;
  GameObject* BottomPanel_StartScreen = nullptr;
  GameObject* BottomPanel_ShowRoom = nullptr;
  GameObject* StartBike = nullptr;
  GameObject* SecondCamera = nullptr;
  GameObject* ShowRoomCamera = nullptr;
  GameObject* NextPreviousBtnPanel = nullptr;
  engine::Button* NextBtnOn_ShowRoom = nullptr;
  GameObject* BtnPanel_ShowRoom = nullptr;
  GameObject* RequireCoinPanel_ShowRoom = nullptr;
  engine::Text* Bike_require_Level_text = nullptr;
  engine::Text* BikeNameText = nullptr;  // the name of the bike on display
  GameObject* PurchaseFlash = nullptr;   // light over the showroom bike, state "PurchaseFlash"
  engine::Text* Bike_require_Coin_text = nullptr;
  GameObject* BikeUpgradedPanel = nullptr;
  GameObject* GlovesPanel = nullptr;
  PaintSelector* ColorPickeForBody = nullptr;
  std::vector<engine::Image*> SelectedBtnImg;  // upgrade, paint, gloves highlights
  std::vector<engine::SpritePtr> BtnSprite;
  float LastBikeMaxSpeed = 340.0f;

  // ---- Statistics display ----
  engine::Text* MaxSpeedText = nullptr;
  engine::Text* MaxSpeedText_upgrade = nullptr;
  engine::Text* AccelarationText = nullptr;
  engine::Text* AccelarationText_upgrade = nullptr;
  engine::Text* HandlingText = nullptr;
  engine::Text* HandlingText_upgrade = nullptr;
  engine::Text* BrakingText = nullptr;
  engine::Text* BrakingText_upgrade = nullptr;
  engine::Image* MaxSpeed_DefaultProgress_upgrade = nullptr;
  engine::Image* Accelaration_DefaultProgress_upgrade = nullptr;
  engine::Image* Handling_DefaultProgress_upgrade = nullptr;
  engine::Image* Braking_DefaultProgress_upgrade = nullptr;
  engine::Image* MaxSpeed_UpdatedProgress_upgrade = nullptr;
  engine::Image* Accelaration_UpdatedProgress_upgrade = nullptr;
  engine::Image* Handling_UpdatedProgress_upgrade = nullptr;
  engine::Image* Braking_UpdatedProgress_upgrade = nullptr;
  engine::Text* Maxspeed_Coin_text = nullptr;
  engine::Text* Accelaration_Coin_text = nullptr;
  engine::Text* Handling_Coin_text = nullptr;
  engine::Text* Braking_Coin_text = nullptr;
  engine::Text* Maxspeed_upgradedCount_text = nullptr;
  engine::Text* Accelaration_upgradedCount_text = nullptr;
  engine::Text* Handling_upgradedCount_text = nullptr;
  engine::Text* Braking_upgradedCount_text = nullptr;
  engine::Text* Maxspeed_Require_text = nullptr;
  engine::Text* Accelaration_Require_text = nullptr;
  engine::Text* Handling_Require_text = nullptr;
  engine::Text* Braking_Require_text = nullptr;
  GameObject* MaxSpeed_Require_Level_panel = nullptr;
  GameObject* Accelaration_Require_Level_panel = nullptr;
  GameObject* Handling_Require_Level_panel = nullptr;
  GameObject* Braking_Require_Level_panel = nullptr;
  GameObject* MaxSpeed_Updraded_panel = nullptr;
  GameObject* Accelaration_Updraded_panel = nullptr;
  GameObject* Handling_Updraded_panel = nullptr;
  GameObject* Braking_Updraded_panel = nullptr;

  // ---- Purchases ----
  GameObject* NotEnoughCoinPanel = nullptr;
  engine::Text* NotEnoughCoinPanel_Text = nullptr;
  engine::Button* NotEnoughCoinPAnel_Yes_Btn = nullptr;
  engine::Button* NotEnoughCoinPAnel_No_Btn = nullptr;
  GameObject* PopUpBackImage = nullptr;
  // What the shortfall dialog is short of, above its message: a coin, or the level badge with
  // the level the purchase needs.
  GameObject* NotEnoughCoinPanel_CoinIcon = nullptr;
  GameObject* NotEnoughCoinPanel_LevelIcon = nullptr;
  engine::Text* NotEnoughCoinPanel_LevelText = nullptr;
  engine::Button* PurchaseColor_btn = nullptr;
  GameObject* PurchaseColor_Panel = nullptr;
  GameObject* PurchaseColor_Panel_Back = nullptr;

  // ---- Way and environment panels, launch ----
  GameObject* SelectionBG = nullptr;
  GameObject* WaySelectionPanel = nullptr;
  GameObject* CitySelectionPanel = nullptr;
  engine::Button* PlayBtnOnCitySelection = nullptr;
  engine::Text* OneWay_highScoreText = nullptr;
  engine::Text* TwoWay_highScoreText = nullptr;
  engine::Text* TimeAttack_highScoreText = nullptr;
  GameObject* LoadingScreen = nullptr;
  engine::Text* LoadingText = nullptr;

  // ---- Navigation, settings, exit (scene references of the garage's other panels) ----
  GameObject* ExitPanel = nullptr;
  engine::Button* ExitPanelBack = nullptr;
  GameObject* ExitThnaksPanel = nullptr;
  GameObject* SettingPanel = nullptr;
  GameObject* settingPanelBack = nullptr;
  engine::Button* SoundOnOff_btn = nullptr;
  engine::Button* MusicOnOff_btn = nullptr;
  engine::Dropdown* Controle_DropDown = nullptr;
  GameObject* PlayGames_Panel = nullptr;

  // ---- Lifecycle ----
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- Catalogue and paint (ShowCaseHandler.cpp) ----
  void SetAllBike();
  void SetBikeBodyColor();
  Color LoadBodyColor(const std::string& str, int index) const;
  // Level and coins as the start screen shows them, read afresh from the profile.
  void ShowLevelAndCoins();

  // ---- Statistics display (ShowCaseHandlerStats.cpp) ----
  void SetAllText(int index);
  void SetMaxSpeedProgress(int index);
  void SetAccelarationProgress(int index);
  void SetHandlingProgress(int index);
  void SetBreakingProgress(int index);

  // ---- Showroom (ShowCaseHandlerShowroom.cpp) ----
  void ClickOnShowRoom();
  void NextBike();
  void PreviousBike();
  void ClickOnBikeUpgrade();
  void ClickOnBodyColor();
  void ClickOnClose_ColorPicker();
  void ClickOnGloves();

  // ---- Purchases (ShowCaseHandlerPurchases.cpp) ----
  void MaxSpeedUpgrade();
  void AccelarationUpgrade();
  void HandlingSpeedUpgrade();
  void BrakingUpgrade();
  void ClickOnBikeBuy();
  void ClickOnCityBuy();
  void SetGloves(int obj);
  // The showroom's reward for a purchase already stored (ShowCaseHandlerPurchaseMoment.cpp).
  // `cue`: the purchase sound too (upgrades and paint have the workshop's own).
  void CelebratePurchase(int before, int after, bool cue = true);
  engine::Routine RunCoinsDown(int from, int to);
  static void FocusInto(GameObject* panel);
  // The WORN tag on the stored set's card only.
  void ShowWornTag();
  void GlovesSelection(int OBJ);
  void CLickOn_Buy_Gloves(int OBJ);
  void ClickOnPurcase_Color();
  void CLickOnColorPurchase_Yes();
  void CLickOnColorPurchase_No();
  void OpenNotEnoughCoinPanel();
  void OpenNotEnoughLevelPanel(int obj);
  void ClickOnNo_EnoughCoin();
  void ClickOnYes_EnoughCoin();

  // ---- Way and environment panels, launch (ShowCaseHandlerLaunch.cpp) ----
  void ClickOnStart(int obj);
  void WaySelection(int obj);
  void ClickOnWaySelectionNExtBtn();
  void setHighScoreTextOnModeSelection();
  void SetCityPanel();
  void CitySlection(int obj);
  void ClickOnPlay();
  engine::Routine waitforSceneLoad();
  engine::Routine LoadALevel(int levelName);

  // ---- Navigation (ShowCaseHandlerNavigation.cpp) ----
  // The spelling is kept: scene builders and scripts name this handler by string.
  void CliconBack();
  // Arms the back key over the showroom (after a dialog over it closes).
  void ArmShowroomBack();
  engine::Routine WaitForBackFlagtrue();
  // The start screen's back-key action: the exit dialog.
  void ExitScreenEnable();
  // The back-key action that does nothing, armed while the ride loads.
  void DoNothing() {}

  // ---- Exit dialog, rate-us faces and settings (ShowCaseHandlerExit.cpp,
  //      ShowCaseHandlerRating.cpp, ShowCaseHandlerSettings.cpp) ----
  // Where a face's label rests and where it drops to when its face is chosen.
  static constexpr float kEmojiTextRestY = -3.0f;
  static constexpr float kEmojiTextChosenY = -10.0f;
  static inline const Color kEmojiTextRestColor{0.4627451f, 0.4627451f, 0.4627451f, 1.0f};
  static inline const Color kEmojiTextChosenColor{1.0f, 1.0f, 1.0f, 1.0f};
  std::vector<engine::SpritePtr> OriginalEmoji;  // each face's picture, worst (0) to best (4)
  engine::Image* SelectedEmoji = nullptr;        // the marker on the chosen face
  bool SelectEmoji_flag = true;                  // no face chosen since the dialog opened
  int SelectedEmoji_index = 0;
  std::vector<GameObject*> EmojiText;  // the label under each face (a text and a rect)
  GameObject* ThanksForReviewPanel = nullptr;

  void ClickOnRateUsDisable();
  void ClickOnNo_Exit();
  void ClickOnYes_Exit(GameObject* go);
  engine::Routine ShowThanksPanel();
  void ClickOnRateUsEmoji(GameObject* obj);
  engine::Routine EmojiTextMoveDown(GameObject* obj);
  engine::Routine EmojiTextMoveUP(GameObject* obj);
  engine::Routine EmojiMove(float second_x, int obj);
  void OpenRateUsUrl(int obj);
  engine::Routine WaitForOpenRateUs();
  engine::Routine DisableThanksForReview();
  void SetSettingScreen();
  void ClickOnSettingsBtn();
  void CloseSettingPanel();
  void ClickOnSoundBtn();
  void ClickOnMusicBtn();
  void DropdownValueChanged(engine::Dropdown* change);
  // Their names for buttons, dumps and the scenario runner (called by Reflect).
  static void ReflectExitAndSettings(engine::Reflector<ShowCaseHandler>& r);

  // Runs the current back-key action.
  void RunBackButtonEvent();
  // The name of the armed back-key action, for dumps and tests ("" for none).
  std::string BackButtonEventName() const;
  // Registers a back-key action under its name, so dumps can name it (for actions defined in
  // other files of the garage).
  static void NameBackAction(BackButtonDelegate action, const std::string& name);

  // Plays `state` on the animator of `obj`, enabling the animator first; a missing object or
  // animator is skipped (logged once per object by the animator's own warnings).
  static void PlayAnim(GameObject* obj, const std::string& state);

  // ---- Garage services (ShowCaseHandlerStore.cpp, ShowCaseHandlerHouseAds.cpp,
  // ShowCaseHandlerPlayGames.cpp): the coin store with its free coins, the connectivity check with
  // its waiting overlay and message panel, the resume hook, house adverts, the game-services panel
  // and more games ----
  GameObject* Store_Panel = nullptr;
  GameObject* Store_Panel_Back = nullptr;
  GameObject* HUD_panel = nullptr;  // waiting overlay of a connectivity check
  bool rewardedPanel_Flag = false;  // the player dismissed the overlay of a free-coins check
  GameObject* RewardedVideoAdsPanel = nullptr;
  GameObject* BackRewardedVideoAdsPAnel = nullptr;
  engine::Text* RewardedVideoAdsPanel_TOP_text = nullptr;
  engine::Text* RewardeVideoAvailableText = nullptr;  // its first child holds the status line
  engine::Button* WatchRewardedAdsBtn = nullptr;      // shown by scale 1, hidden by scale 0
  GameObject* IconAdsPanel = nullptr;                 // children: the icon slots, in order
  GameObject* IconAdsTemplate = nullptr;
  std::vector<engine::SpritePtr> Icon_ad_sprite;  // the icons of the last ShowIconAds
  std::vector<std::string> Icon_ad_Link;
  std::vector<std::string> Icon_ad_Name;
  engine::Image* adImage = nullptr;  // the full-screen offline advert
  int currentindex = 0;
  int z = 0;  // the next offline advert to try
  engine::Text* playGames_Sign_inOut_BTntext = nullptr;
  engine::Button* ShowLeaderBoardBtn = nullptr;
  engine::Button* ShowAchivementBtn = nullptr;

  void OnApplicationPause(bool paused) override;
  void ClickOn_CoinBtn();
  void OpenStore();
  void CloseStore();
  void DisableStorePanel();
  void ClickOnGetCoin();
  void WatchRewardedAds();
  void CloseRewardedVideoPanel(int obj);
  void CloseHudPanel();
  engine::Routine checkInternetConnection(int obj, GameObject* GO);
  engine::Routine checkInternetConnection_For_Ads();
  engine::Routine WaitForVideo();
  engine::Routine waitforLoadVideo();
  void ShowIconAds();
  bool IsAppInstalled(const std::string& bundleID);
  void OpenIconAds(const std::string& str);
  void ShowOfflineAds();
  void ClickonDownloadButton();
  void ClickonCloseOfflineAds();
  void ClickOn_PlayGames();
  void ClickOn_PlayGames_SignIN();
  void ClickOn_LeaderBoard();
  void ClickOn_Achievement();
  void ClickOnMoreBtn(GameObject* obj);
  // The garage start's part of the services: house-advert icons when the profile offers them,
  // the offline advert once per run of the app, and the links the app-wide services use.
  void StartServices();
  static void ReflectServices(engine::Reflector<ShowCaseHandler>& r);

 private:
  // A face label moving one way is stopped before it moves the other: two opposite steps each
  // frame would cancel out and leave it hanging half-way for good. Likewise the marker follows
  // only the latest choice.
  void MoveFaceLabel(int k, bool down);
  void ShowSwitch(engine::Button* button, bool on);
  std::vector<engine::RoutineId> emojiTextMoves_;
  engine::RoutineId emojiMove_;
  engine::RoutineId coinsRun_;  // the coin counter running down after a purchase
  // ---- Garage services' helpers ----
  // The message panel's closing as back-key actions: back to the store, or to the game-services
  // panel.
  void CloseRewardedVideoPanelToStore() { CloseRewardedVideoPanel(0); }
  void CloseRewardedVideoPanelToPlayGames() { CloseRewardedVideoPanel(1); }
  void OpenMessagePanel(const std::string& title);
  // The message panel's main text, status line and watch button.
  void SetMessage(const std::string& text, const std::string& status, bool watch);
  void SetStatusLine(const std::string& status);
  void FreeCoinsChecked(bool online);
  void SignInChecked(bool online);
  void MoreGamesChecked(bool online, GameObject* button);
  // A rewarded advert has loaded and can be shown now.
  bool AdvertReady() const;
  engine::Routine MoreGamesAfterPress(GameObject* button);
  engine::Routine OpenUrlAfter(std::string url, float seconds);
  // The picture in data file `name`, or null (with a log line) when it is missing or no picture.
  engine::SpritePtr LoadAdPicture(const std::string& name) const;
  void ClearIconSlots();
  void AddIcon(int slot, const engine::SpritePtr& picture, const std::string& name,
               const std::string& link);
  bool waitingForVideo_ = false;  // a WaitForVideo cycle runs
  int signInAttempts_ = 0;        // sign-in presses that started an attempt, in this garage
  // The run of the app (its engine) that has shown the offline advert at a garage start.
  static inline const engine::Engine* offlineAdShownIn_ = nullptr;

  struct Stat;  // one statistic's fields, labels and keys (ShowCaseHandlerStats.cpp)
  static const Stat& MaxSpeedStat();
  static const Stat& AccelarationStat();
  static const Stat& HandlingStat();
  static const Stat& BrakingStat();
  void RefreshStat(const Stat& stat, int index);
  void FillStatLabels(const Stat& stat, int index, bool plusForEveryStep);
  void Upgrade(const Stat& stat);

  void Sound(void (SoundMAnager::*cue)()) const;
  void ShowOwnedBikeButtons();
  void ShowPagedBike();
  // The ride-or-buy button's face shows BtnSprite[sprite].
  void SetRideOrBuyLook(int sprite);
  void ClosePicker();
  // "GlovesIndex", or 0 when it names no glove set of this catalogue.
  int StoredGloves() const;
  // The shortfall dialog with its text, and its buttons laid out for coins or for a level.
  void OpenShortfall(const std::string& text, bool coins);
  // The environment panel's play button plays (true) or buys the chosen environment.
  void ArmPlayButton(bool play);
  // True when `level` is met and `price` affordable; otherwise the shortfall dialog opens.
  bool CanBuy(int level, int price);
  void SetHighlights(int open);  // -1 for none
  void PaintModels(int index);
  bool ValidBike(int index) const;
  // The bike on display, or null when the catalogue is empty.
  BikeDetails* ShownBike();
  void PlayGarageMusic();

  bool paintAnswered_ = true;  // the paint confirmation was answered since it last opened
  bool loading_ = false;
};

}  // namespace game
