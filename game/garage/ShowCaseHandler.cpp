/*
 * Brings the garage scene up from the stored profile and holds the helpers for its buttons,
 * animations and back key. Start publishes the instance and the shared link, settles on a bike
 * index, lays the saved upgrades, locks and paint over AllBike and then refreshes the displays, so
 * the order of its steps matters. A stored index goes through ValidBike before it is used, because
 * the catalogue may be empty or shorter than it. The back key's current action is a single member
 * pointer, BackButtonEvent, which Update runs when the key goes down.
 */
#include "game/garage/ShowCaseHandler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/garage/PaintString.h"
#include "game/shared/ProfileKeys.h"
#include "game/shell/GarageLink.h"

namespace game {

namespace keys = ProfileKeys;
namespace Log = engine::Log;
using engine::Profile;

namespace {

// Member pointers have no order, so the names are a short list searched by equality.
std::vector<std::pair<ShowCaseHandler::BackButtonDelegate, std::string>>& BackActionNames() {
  // Built on first use, so names can be registered from static initialisers of other source files
  // without depending on their order.
  static std::vector<std::pair<ShowCaseHandler::BackButtonDelegate, std::string>> names;
  return names;
}

GarageLink& Link() {
  // One static link serves each garage instance in turn; Start overwrites its widget pointers and
  // then makes it current.
  static GarageLink link;
  return link;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start

void ShowCaseHandler::Start() {
  engine::Application::screenNeverSleeps = true;
  engine::Application::targetFrameRate = 30;
  instance = this;
  // The back key starts out on the exit screen.
  BackButtonEvent = &ShowCaseHandler::ExitScreenEnable;
  Link().CoinText = CoinText;
  Link().ShowAchivementBtn = ShowAchivementBtn;
  Link().ShowLeaderBoardBtn = ShowLeaderBoardBtn;
  Link().playGames_Sign_inOut_BTntext = playGames_Sign_inOut_BTntext;
  GarageLink::current = &Link();

  StartServices();

  // A stored position from an older, longer catalogue would point past the bikes: the first bike
  // stands in for it.
  int stored = Profile::GetInt(keys::SelectedBike, 0);
  if (!ValidBike(stored)) {
    if (!AllBike.empty())
      Log::Warn("garage: stored bike {} is not in the catalogue of {}; showing bike 0", stored,
                AllBike.size());
    // With an empty catalogue this still leaves index 0, which is not a valid bike either; that is
    // why the per-bike steps further down test ValidBike again.
    stored = 0;
  }
  // Set before SetAllBike, which uses SelectedBikeIndex to decide which showroom model is active.
  SelectedBikeIndex = bikeIndex = stored;
  for (size_t i = 0; i < startBike.size(); ++i)
    if (startBike[i].Bike) startBike[i].Bike->SetActive(static_cast<int>(i) == bikeIndex);

  SetAllBike();
  ShowLevelAndCoins();

  SelectedGlovesIndex = StoredGloves();
  // StoredGloves has already replaced a bad index with 0, so a difference from the raw stored
  // value shows that the replacement happened.
  if (SelectedGlovesIndex != Profile::GetInt(keys::GlovesIndex, 0))
    Log::Warn("garage: stored glove set {} is not in the catalogue of {}; wearing set 0",
              Profile::GetInt(keys::GlovesIndex, 0), AllGloves.size());

  if (ValidBike(SelectedBikeIndex)) {
    SetAllText(SelectedBikeIndex);
    SetMaxSpeedProgress(SelectedBikeIndex);
    SetAccelarationProgress(SelectedBikeIndex);
    SetHandlingProgress(SelectedBikeIndex);
    SetBreakingProgress(SelectedBikeIndex);
  }
  SetCityPanel();
  SetGloves(SelectedGlovesIndex);

  if (NextBtnOn_ShowRoom) {
    // Listeners add up, so the old ones are cleared first; otherwise one click would run several
    // actions.
    NextBtnOn_ShowRoom->onClick.RemoveAllListeners();
    NextBtnOn_ShowRoom->onClick.AddListener([this] { ClickOnStart(1); });
  }
  // Relies on SetAllBike having replaced Default_BodyColor with the stored paint.
  SetBikeBodyColor();
  SetSettingScreen();
  setHighScoreTextOnModeSelection();
}

void ShowCaseHandler::Update() {
  if (engine::Input::GetBackKeyDown()) RunBackButtonEvent();
}

void ShowCaseHandler::OnDestroy() {
  // Another garage may already have put itself here, and its pointer must survive this one's end.
  if (instance == this) instance = nullptr;
  if (GarageLink::current == &Link()) GarageLink::current = nullptr;
}

// The garage is where the music plays; the sound manager starts it when it is made, so this only
// restarts it after a ride that stopped it.
void ShowCaseHandler::PlayGarageMusic() {
  SoundMAnager* sound = SoundMAnager::instance;
  // A stored value other than 0 keeps the music off; a missing key reads as 0, so music is on by
  // default.
  if (!sound || Profile::GetInt(keys::Music, 0) != 0 || !sound->ShowRoomBackGround) return;
  if (!sound->ShowRoomBackGround->isPlaying()) sound->ShowRoomBackGround->Play();
}

// The stored level carries progress in its fraction: 3.4 shows "3" and fills the bar to 0.4.
void ShowCaseHandler::ShowLevelAndCoins() {
  const float level = Profile::GetFloat(keys::Level, keys::LevelDefault);
  const float whole = std::trunc(level);
  if (LevelText) LevelText->text = std::to_string(static_cast<long long>(whole));
  if (CoinText) CoinText->text = std::to_string(Profile::GetInt(keys::Coin, 0));
  if (LevelFillImage) LevelFillImage->SetFillAmount(std::clamp(level - whole, 0.0f, 1.0f));
}

// ---------------------------------------------------------------------------------------------
// Catalogue overlay and paint

void ShowCaseHandler::SetAllBike() {
  // Each read falls back to the value already in the entry, so a bike with nothing stored keeps
  // its catalogue figures. The upgraded stats are stored as whole numbers, and a default such as
  // 7.8 therefore becomes 7.
  for (size_t i = 0; i < AllBike.size(); ++i) {
    BikeDetails& b = AllBike[i];
    const int id = b.Bike_id;
    b.Bike_Accelaration_Upgraded = static_cast<float>(
        Profile::GetInt(keys::BikeAcce(id), static_cast<int>(b.Bike_Accelaration_Default)));
    b.Bike_MaxSpeed_Upgraded = static_cast<float>(
        Profile::GetInt(keys::BikeMaxSpeed(id), static_cast<int>(b.Bike_MaxSpeed_Default)));
    b.Bike_Handling_Upgraded = static_cast<float>(
        Profile::GetInt(keys::BikeHandling(id), static_cast<int>(b.Bike_Handling_Default)));
    b.Bike_Braking_Upgraded = static_cast<float>(
        Profile::GetInt(keys::BikeBraking(id), static_cast<int>(b.Bike_Braking_Default)));
    b.Bike_MaxSpeed_upgrade_count =
        Profile::GetInt(keys::BikeMaxSpeedUpgrade(id), b.Bike_MaxSpeed_upgrade_count);
    b.Bike_Accelaration_upgrade_count =
        Profile::GetInt(keys::BikeAcceUpgrade(id), b.Bike_Accelaration_upgrade_count);
    b.Bike_Handling_upgrade_count =
        Profile::GetInt(keys::BikeHandlingUpgrade(id), b.Bike_Handling_upgrade_count);
    b.Bike_Braking_upgrade_count =
        Profile::GetInt(keys::BikeBrakingUpgrade(id), b.Bike_Braking_upgrade_count);
    // The lock's key is built from the position in the list, unlike the other keys here, which use
    // Bike_id. Code that writes a lock has to use the position too.
    b.Lock = Profile::GetInt(keys::BikeLock(static_cast<int>(i)), b.Lock);
    // LoadBodyColor reads the old Default_BodyColor as its fallback before this assignment
    // replaces it. From here on the field holds the paint the bike wears, which PaintModels and
    // SetBikeBodyColor then use.
    b.Default_BodyColor = LoadBodyColor(
        Profile::GetString(keys::BikeBodyColor(id), keys::BodyColorDefault), static_cast<int>(i));

    PaintModels(static_cast<int>(i));
    if (b.BikeObj) b.BikeObj->SetActive(static_cast<int>(i) == SelectedBikeIndex);
  }
}

// Both models of a bike wear its paint. The start-screen model may have fewer parts than the
// showroom's in a badly wired scene; only the parts both have are painted on it.
void ShowCaseHandler::PaintModels(int index) {
  // The index is not checked here: callers must pass a valid position in AllBike. A start-screen
  // list that is shorter than the catalogue is allowed for.
  const BikeDetails& b = AllBike[static_cast<size_t>(index)];
  const StartBikeDetails* start =
      index < static_cast<int>(startBike.size()) ? &startBike[static_cast<size_t>(index)] : nullptr;
  for (size_t j = 0; j < b.BodyParts.size(); ++j) {
    if (b.BodyParts[j]) b.BodyParts[j]->SendMessage("OnSetColor", b.Default_BodyColor);
    if (start && j < start->BodyParts.size() && start->BodyParts[j])
      start->BodyParts[j]->SendMessage("OnSetColor", b.Default_BodyColor);
  }
}

// Paints the showroom model of the shown bike directly on its renderers, without the "OnSetColor"
// message, so it also reaches parts that have no component answering it. Each part gets its own
// material copy, leaving the shared one unchanged.
void ShowCaseHandler::SetBikeBodyColor() {
  BikeDetails* b = ShownBike();
  if (!b) return;
  for (GameObject* part : b->BodyParts) {
    auto* r = part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!r || !r->drawnMaterial()) continue;
    auto own = std::make_shared<engine::Material>(*r->drawnMaterial());
    own->color = b->Default_BodyColor;
    r->SetMaterial(std::move(own));
  }
}

// The default marker gives the bike's current Default_BodyColor and a readable paint gives itself;
// unreadable text is logged and treated like the default. An index outside the catalogue falls
// back to white.
ShowCaseHandler::Color ShowCaseHandler::LoadBodyColor(const std::string& str, int index) const {
  const Color designer =
      ValidBike(index) ? AllBike[static_cast<size_t>(index)].Default_BodyColor : Color(1.0f);
  if (str == keys::BodyColorDefault) return designer;
  Color c;
  if (ParsePaintString(str, c)) return c;
  Log::Warn("garage: paint \"{}\" of bike {} is not four numbers; it keeps its own colour", str,
            index);
  return designer;
}

// ---------------------------------------------------------------------------------------------
// Small shared helpers

bool ShowCaseHandler::ValidBike(int index) const {
  return index >= 0 && index < static_cast<int>(AllBike.size());
}

// Points into AllBike, so the result must not be kept across a change to that list's size. Null
// when bikeIndex is outside it.
ShowCaseHandler::BikeDetails* ShowCaseHandler::ShownBike() {
  return ValidBike(bikeIndex) ? &AllBike[static_cast<size_t>(bikeIndex)] : nullptr;
}

// Takes the cue as a member pointer so that callers need no check of their own; without a sound
// manager the call does nothing.
void ShowCaseHandler::Sound(void (SoundMAnager::*cue)()) const {
  if (SoundMAnager* sound = SoundMAnager::instance) (sound->*cue)();
}

void ShowCaseHandler::PlayAnim(GameObject* obj, const std::string& state) {
  if (!obj) return;
  auto* animator = obj->GetComponent<engine::Animator>();
  if (!animator) {
    Log::Warn("garage: {} has no animator to play \"{}\"", obj->name, state);
    return;
  }
  // Enabled before Play, so an animator that was switched off can run the state.
  animator->SetEnabled(true);
  animator->Play(state);
}

// Shows the highlight at position open and hides the rest through alpha alone, leaving the objects
// active. An index that matches none, such as -1, hides them all.
void ShowCaseHandler::SetHighlights(int open) {
  for (size_t i = 0; i < SelectedBtnImg.size(); ++i)
    if (engine::Image* img = SelectedBtnImg[i])
      img->color = Color(1.0f, 1.0f, 1.0f, static_cast<int>(i) == open ? 1.0f : 0.0f);
}

// Puts the panel and the main button into their state for an owned bike. The click action is
// replaced along with the look, so no earlier action stays on the button.
void ShowCaseHandler::ShowOwnedBikeButtons() {
  if (BtnPanel_ShowRoom) BtnPanel_ShowRoom->SetActive(true);
  if (RequireCoinPanel_ShowRoom) RequireCoinPanel_ShowRoom->SetActive(false);
  if (!NextBtnOn_ShowRoom) return;
  SetRideOrBuyLook(2);
  NextBtnOn_ShowRoom->onClick.RemoveAllListeners();
  NextBtnOn_ShowRoom->onClick.AddListener([this] { ClickOnStart(1); });
}

// The button's first child carries its face.
void ShowCaseHandler::SetRideOrBuyLook(int sprite) {
  // An index outside BtnSprite leaves the present face as it is.
  if (!NextBtnOn_ShowRoom || sprite < 0 || sprite >= static_cast<int>(BtnSprite.size())) return;
  engine::Transform* t = NextBtnOn_ShowRoom->gameObject()->transform();
  if (t->childCount() == 0) return;
  if (auto* img = t->GetChild(0)->gameObject()->GetComponent<engine::Image>())
    img->sprite = BtnSprite[static_cast<size_t>(sprite)];
}

// Gives 0 for an index outside the catalogue, and also when the catalogue is empty, so 0 does not
// prove that a glove set exists.
int ShowCaseHandler::StoredGloves() const {
  const int g = Profile::GetInt(keys::GlovesIndex, 0);
  return g >= 0 && g < static_cast<int>(AllGloves.size()) ? g : 0;
}

// ---------------------------------------------------------------------------------------------
// The back key

void ShowCaseHandler::RunBackButtonEvent() {
  // The action is a member function run on this object; with none set, the key does nothing.
  if (BackButtonEvent) (this->*BackButtonEvent)();
}

void ShowCaseHandler::NameBackAction(BackButtonDelegate action, const std::string& name) {
  // Naming an action again replaces its name, so the list holds one entry per action.
  for (auto& [known, known_name] : BackActionNames())
    if (known == action) return void(known_name = name);
  BackActionNames().emplace_back(action, name);
}

std::string ShowCaseHandler::BackButtonEventName() const {
  if (!BackButtonEvent) return "";
  // The initialiser of a static local runs once, on the first call that finds an action set; later
  // calls go straight to the search.
  static const bool named = [] {
    NameBackAction(&ShowCaseHandler::ExitScreenEnable, "ExitScreenEnable");
    NameBackAction(&ShowCaseHandler::CliconBack, "CliconBack");
    NameBackAction(&ShowCaseHandler::ClickOnBikeUpgrade, "ClickOnBikeUpgrade");
    NameBackAction(&ShowCaseHandler::ClickOnBodyColor, "ClickOnBodyColor");
    NameBackAction(&ShowCaseHandler::ClickOnGloves, "ClickOnGloves");
    NameBackAction(&ShowCaseHandler::ClickOnNo_EnoughCoin, "ClickOnNo_EnoughCoin");
    NameBackAction(&ShowCaseHandler::CLickOnColorPurchase_No, "CLickOnColorPurchase_No");
    NameBackAction(&ShowCaseHandler::DoNothing, "DoNothing");
    NameBackAction(&ShowCaseHandler::ClickOnRateUsDisable, "ClickOnRateUsDisable");
    NameBackAction(&ShowCaseHandler::ClickOnNo_Exit, "ClickOnNo_Exit");
    NameBackAction(&ShowCaseHandler::CloseSettingPanel, "CloseSettingPanel");
    return true;
  }();
  (void)named;
  for (const auto& [action, name] : BackActionNames())
    if (action == BackButtonEvent) return name;
  // An action is set but was never named, as opposed to the empty string, which means that no
  // action is set.
  return "?";
}

}  // namespace game
