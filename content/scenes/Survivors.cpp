#include "content/scenes/Survivors.h"

#include <string>
#include <vector>

#include "content/scenes/ServiceScreenPreview.h"
#include "content/scenes/UiBuilder.h"
#include "content/sounds/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/results/GPGSIds.h"
#include "game/results/PlayGamesHandler.h"
#include "game/shell/AdController.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ServiceScreens.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

namespace content {

namespace {

using engine::GameObject;
using game::SoundMAnager;
using glm::vec2;
using namespace content::ui;

// ---------------------------------------------------------------------------------------------
// Sound manager

struct SourceSpec {
  engine::AudioSource* SoundMAnager::*field;
  const char* name;  // the child object, named after the field
  const char* clip;
  float volume;
  bool loop;
};

// Music and the motor sit under the effects; the loops that run for long stretches (idle, boost,
// the sustained motor) are quieter still so the cues on top of them stay clear.
const std::vector<SourceSpec> kSources = {
    {&SoundMAnager::BtnClick, "BtnClick", "Click", 0.8f, false},
    {&SoundMAnager::ShowRoomBackGround, "ShowRoomBackGround", "GarageMusic", 0.45f, true},
    {&SoundMAnager::LevelUpSound, "LevelUpSound", "LevelUp", 0.9f, false},
    {&SoundMAnager::BikePassSound, "BikePassSound", "PassWhoosh", 0.9f, false},
    {&SoundMAnager::BikeCrashSound, "BikeCrashSound", "Crash", 1.0f, false},
    {&SoundMAnager::ScoreCalculation, "ScoreCalculation", "CoinTally", 0.7f, true},
    {&SoundMAnager::Car_horn, "Car_horn", "HornCar", 0.7f, false},
    {&SoundMAnager::BigTruck_horn, "BigTruck_horn", "HornBigTruck", 0.8f, false},
    {&SoundMAnager::MiniTruck_horn, "MiniTruck_horn", "HornMiniTruck", 0.7f, false},
    {&SoundMAnager::BIkeAccelarator_sound_First, "BIkeAccelarator_sound_First",
     "BikeAccelerateStart", 0.7f, false},
    // Looping, so the sustained motor is one seamless sound that stopping the source ends.
    {&SoundMAnager::BIkeAccelarator_sound_Continue, "BIkeAccelarator_sound_Continue",
     "BikeAccelerate", 0.7f, true},
    {&SoundMAnager::Boost_take, "Boost_take", "BoostTake", 0.9f, false},
    {&SoundMAnager::Boost_loop, "Boost_loop", "Boost", 0.6f, true},
    {&SoundMAnager::ClockTicTac, "ClockTicTac", "ClockTick", 0.8f, true},
    {&SoundMAnager::BikeCustoMize, "BikeCustoMize", "BikeCustomize", 0.9f, false},
    {&SoundMAnager::Bike_idle_sound, "Bike_idle_sound", "BikeIdle", 0.55f, true},
};

void BuildSoundManager() {
  GameObject* obj = GameObject::Create("SoundManager");
  auto* manager = obj->AddComponent<SoundMAnager>();
  for (const SourceSpec& spec : kSources) {
    GameObject* child = GameObject::Create(spec.name, obj->transform());
    auto* source = child->AddComponent<engine::AudioSource>();
    source->clip = sounds::Clip(spec.clip);
    source->volume = spec.volume;
    source->loop = spec.loop;
    source->playOnAwake = false;
    manager->*spec.field = source;
  }
  manager->BIkeAccelarator_sound_Continue_Clip = sounds::Clip("BikeAccelerate");
}

// ---------------------------------------------------------------------------------------------
// Service screens

const engine::Color kShade(0.02f, 0.03f, 0.05f, 0.94f);
const engine::Color kPanel(0.10f, 0.12f, 0.16f, 1.0f);
const engine::Color kAccent(1.0f, 0.74f, 0.16f, 1.0f);
const engine::Color kTextColor(0.93f, 0.94f, 0.96f, 1.0f);
const engine::Color kDimText(0.62f, 0.66f, 0.72f, 1.0f);

constexpr int kListColumns = 2;
constexpr int kListRowsPerColumn = 17;  // 34 places: the 33 achievements fit on one screen

// A full-screen panel that catches every pointer, so nothing below it can be pressed.
GameObject* Backdrop(const std::string& name, GameObject* parent) {
  GameObject* panel = Stretched(name, parent);
  AddImage(panel, nullptr, kShade, /*raycastTarget=*/true);
  return panel;
}

engine::Button* CloseButton(GameObject* parent, platform::ServiceScreens& screens,
                            const char* method, engine::Text** caption) {
  engine::Button* button =
      TextButton("CloseButton", parent, kTopRight, vec2(-110, -50), vec2(170, 56), "CLOSE", 22,
                 kAccent, engine::Color(0.08f, 0.08f, 0.1f, 1.0f));
  OnClick(button, screens.gameObject(), method);
  if (caption) *caption = button->gameObject()->GetComponentInChildren<engine::Text>(true);
  return button;
}

void BuildAdvertOverlay(GameObject* canvas, platform::ServiceScreens& s) {
  GameObject* panel = Backdrop("AdPanel", canvas);
  s.AdPanel = panel;
  s.AdTitleText = Label("Title", panel, kTop, vec2(0, -52), vec2(800, 50), "REWARDED ADVERT", 30,
                        kAccent, engine::TextAnchor::MiddleCenter, true);
  // Where a video would play.
  Plate("Screen", panel, kCenter, vec2(0, 30), vec2(760, 380), 18, kPanel);
  Label("ScreenText", panel, kCenter, vec2(0, 90), vec2(700, 60), "Advert", 44, kTextColor,
        engine::TextAnchor::MiddleCenter, true);
  s.AdInfoText = Label("Info", panel, kCenter, vec2(0, 0), vec2(700, 80), "", 18, kDimText);
  s.AdCountdownText = Label("Countdown", panel, kCenter, vec2(0, -100), vec2(600, 50), "", 30,
                            kTextColor, engine::TextAnchor::MiddleCenter, true);
  Plate("ProgressBack", panel, kCenter, vec2(0, -150), vec2(700, 16), 8,
        engine::Color(0.2f, 0.22f, 0.27f, 1.0f));
  engine::Image* fill = AddImage(
      Element("ProgressFill", panel, kCenter, vec2(0, -150), vec2(700, 16)), nullptr, kAccent);
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->SetFillAmount(0.0f);
  s.AdProgressFill = fill;
  s.AdCloseButton = CloseButton(panel, s, "ClickOnAdvertClose", &s.AdCloseText);
  panel->SetActive(false);
}

void BuildListScreen(GameObject* canvas, platform::ServiceScreens& s) {
  GameObject* panel = Backdrop("ListPanel", canvas);
  s.ListPanel = panel;
  // Title and subtitle line up with the rows' left edge (elements are placed by their corner).
  s.ListTitleText = Label("Title", panel, kTopLeft, vec2(45, -46), vec2(800, 44), "", 32, kAccent,
                          engine::TextAnchor::MiddleLeft, true);
  s.ListSubtitleText = Label("Subtitle", panel, kTopLeft, vec2(45, -88), vec2(800, 26), "", 18,
                             kDimText, engine::TextAnchor::MiddleLeft);
  const float sheetY = -36.0f, sheetHeight = 556.0f;
  Plate("Sheet", panel, kCenter, vec2(0, sheetY), vec2(1220, sheetHeight), 16, kPanel);
  const float columnWidth = 590.0f, rowHeight = 29.0f;
  const float firstRowY = sheetY + sheetHeight * 0.5f - 22.0f - rowHeight * 0.5f;
  for (int c = 0; c < kListColumns; ++c) {
    for (int r = 0; r < kListRowsPerColumn; ++r) {
      const float x = -300.0f + static_cast<float>(c) * 605.0f;
      const float y = firstRowY - static_cast<float>(r) * rowHeight;
      s.ListRows.push_back(Label("Row" + std::to_string(c * kListRowsPerColumn + r), panel, kCenter,
                                 vec2(x, y), vec2(columnWidth, rowHeight), "", 16, kTextColor,
                                 engine::TextAnchor::MiddleLeft));
    }
  }
  Label("Hint", panel, kBottom, vec2(0, 22), vec2(800, 26), "Back key or CLOSE returns to the game",
        16, kDimText);
  s.ListCloseButton = CloseButton(panel, s, "ClickOnListClose", nullptr);
  panel->SetActive(false);
}

void BuildServiceScreens() {
  GameObject* canvasObj = GameObject::Create("ServiceScreens");
  Rect(canvasObj);
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  canvas->referenceResolution = vec2(1280, 720);
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = kServiceScreensSortingOrder;
  auto* screens = canvasObj->AddComponent<platform::ServiceScreens>();
  BuildAdvertOverlay(canvasObj, *screens);
  BuildListScreen(canvasObj, *screens);
  const std::string& preview = platform::Settings::Current().tester.openScreen;
  if (!preview.empty()) canvasObj->AddComponent<ServiceScreenPreview>()->screen = preview;
}

// The identifiers in force come from the settings; the local services learn what to list.
void ConfigureGameServices() {
  game::GPGSIds::Configure(platform::Settings::Current().gameServices.ids);
  platform::LocalGameServices* local = platform::Services::Get().localGames();
  if (!local) return;
  std::vector<platform::GameServicesEntry> boards, achievements;
  for (const game::GPGSIds::Entry& e : game::GPGSIds::All())
    (e.leaderboard ? boards : achievements).push_back({*e.value, e.title, e.description});
  local->SetCatalogue(std::move(boards), std::move(achievements));
}

}  // namespace

void BuildSurvivors() {
  // Made here, while no frame is walking the engine's subsystems, rather than on first use by a
  // button or an animation event in the middle of one.
  platform::Services::Get();
  if (!platform::ServiceScreens::instance) {
    ConfigureGameServices();
    BuildServiceScreens();
  }
  BuildSoundManager();
  engine::GameObject::Create("PlayGamesHandler")->AddComponent<game::PlayGamesHandler>();
  engine::GameObject::Create("AdController")->AddComponent<game::AdController>();
}

}  // namespace content
