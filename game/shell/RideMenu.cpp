#include "game/shell/RideMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/shared/Constant.h"
#include "game/shared/NumberFormat.h"
#include "game/shared/ProfileKeys.h"

namespace game {

namespace {

// Wraps `value` into 0..count-1 (count > 0), for both directions of stepping.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

const char* BestScoreKey(int mode) {
  switch (mode) {
    case 1:
      return ProfileKeys::ScoreTwoWay;
    case 2:
      return ProfileKeys::ScoreTimeAttack;
    default:
      return ProfileKeys::ScoreOneWay;
  }
}

}  // namespace

std::string RideMenu::ModeName(int m) {
  static const char* const kNames[kModeCount] = {"ONE WAY", "TWO WAY", "TIME ATTACK"};
  return m >= 0 && m < kModeCount ? kNames[m] : "?";
}

std::string RideMenu::CityName(int c) {
  static const char* const kNames[kCityCount] = {"HIGHWAY", "CITY", "BEACH", "SNOW"};
  return c >= 0 && c < kCityCount ? kNames[c] : "?";
}

int RideMenu::BikeCount() const {
  // The names come with the scene; without them the six bike models are assumed.
  return BikeNames.empty() ? 6 : static_cast<int>(BikeNames.size());
}

void RideMenu::Start() {
  // Coming back from a ride the settings hold what was just ridden; a ride without stakes (mode 3)
  // has no choice here, so it falls back to one way.
  mode = Constant::GameMode >= 0 && Constant::GameMode < kModeCount ? Constant::GameMode : 0;
  city = Constant::CitySelection >= 0 && Constant::CitySelection < kCityCount
             ? Constant::CitySelection
             : 0;
  bike = Constant::bikeIndex >= 0 && Constant::bikeIndex < BikeCount() ? Constant::bikeIndex : 0;
  Constant::GameMode = mode;
  Constant::CitySelection = city;
  ShowChoice();
  ShowProfile();
  if (LoadingScreen) LoadingScreen->SetActive(false);

  // The garage is where the music plays; the sound manager starts it when it is made, so this
  // only restarts it after a ride that stopped it.
  SoundMAnager* sound = SoundMAnager::instance;
  const bool musicOn = engine::Profile::GetInt(ProfileKeys::Music, 0) == 0;
  if (sound && musicOn && sound->ShowRoomBackGround && !sound->ShowRoomBackGround->isPlaying()) {
    engine::Log::Debug("sound: ShowRoomBackGround");
    sound->ShowRoomBackGround->Play();
  }
}

void RideMenu::Update() {
  if (Turntable) {
    engine::Transform* t = Turntable->transform();
    t->localRotation =
        engine::Transform::Euler(glm::vec3(0, TurnSpeed * engine::Time::deltaTime, 0)) *
        t->localRotation;
  }
  // There is nothing behind the garage: the back key leaves the game.
  if (!loading_ && engine::Input::GetBackKeyDown()) {
    engine::Log::Info("menu: back key, quitting");
    engine::Application::Quit();
  }
}

void RideMenu::StepMode(int delta) {
  if (loading_) return;
  Click();
  mode = Wrap(mode + delta, kModeCount);
  Constant::GameMode = mode;
  ShowChoice();
  ShowProfile();  // the best score is the chosen mode's
}

void RideMenu::StepCity(int delta) {
  if (loading_) return;
  Click();
  city = Wrap(city + delta, kCityCount);
  Constant::CitySelection = city;
  ShowChoice();
}

void RideMenu::StepBike(int delta) {
  if (loading_) return;
  Click();
  bike = Wrap(bike + delta, BikeCount());
  ShowChoice();
}

void RideMenu::ClickOnRideBtn() {
  if (loading_) return;  // a second tap while the ride loads changes nothing
  Click();
  Constant::GameMode = mode;
  Constant::CitySelection = city;
  if (handOver)
    handOver(bike);
  else
    engine::Log::Warn("menu: no bike hand-over set; the ride keeps the current bike settings");
  loading_ = true;
  if (LoadingScreen) LoadingScreen->SetActive(true);
  StartCoroutine(LoadRide());
}

engine::Routine RideMenu::LoadRide() {
  const auto load = engine::SceneManager::LoadSceneAsync(kRideScene);
  while (!load->isDone) {
    SetText(LoadingText, FormatFixed(load->progress * 100.0, 0) + "%");
    co_await engine::NextFrame{};
  }
}

void RideMenu::ShowChoice() {
  SetText(ModeText, ModeName(mode));
  SetText(CityText, CityName(city));
  SetText(BikeText, bike < static_cast<int>(BikeNames.size()) ? BikeNames[static_cast<size_t>(bike)]
                                                              : "BIKE " + std::to_string(bike + 1));
  for (size_t i = 0; i < BikeModels.size(); ++i)
    if (BikeModels[i]) BikeModels[i]->SetActive(static_cast<int>(i) == bike);
}

void RideMenu::ShowProfile() {
  using engine::Profile;
  SetText(CoinText, std::to_string(Profile::GetInt(ProfileKeys::Coin, 0)));
  SetText(LevelText,
          FormatFixed(Profile::GetFloat(ProfileKeys::Level, ProfileKeys::LevelDefault), 0));
  SetText(BestScoreText, FormatFixed(Profile::GetFloat(BestScoreKey(mode), 0.0f), 0));
}

void RideMenu::Click() const {
  if (SoundMAnager* sound = SoundMAnager::instance) sound->BtnSoundPlay();
}

void RideMenu::RemapReferences(const engine::CloneMap& map) {
  for (engine::Text** t :
       {&CoinText, &LevelText, &BestScoreText, &ModeText, &CityText, &BikeText, &LoadingText})
    map.Remap(*t);
  map.Remap(LoadingScreen);
  map.Remap(Turntable);
  for (engine::GameObject*& obj : BikeModels) map.Remap(obj);
}

void RideMenu::Reflect(engine::Reflector<RideMenu>& r) {
  r.Method("StepMode", &RideMenu::StepMode)
      .Method("StepCity", &RideMenu::StepCity)
      .Method("StepBike", &RideMenu::StepBike)
      .Method("ClickOnRideBtn", &RideMenu::ClickOnRideBtn)
      .Field("mode", &RideMenu::mode)
      .Field("city", &RideMenu::city)
      .Field("bike", &RideMenu::bike)
      .Field("TurnSpeed", &RideMenu::TurnSpeed);
}

}  // namespace game
