#pragma once
// A running engine with its service hub (the local advert and game services installed), a clean
// profile and settings, and every log line kept, for the services tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "platform/localservices/LocalAdService.h"
#include "platform/localservices/LocalGameServices.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/Settings.h"

namespace servicestest {

inline constexpr float kFrame = 1.0f / 30.0f;

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Profile::Close();
    platform::Settings::SetCurrent(platform::Settings{});
    engine::Log::SetCapture([this](engine::Log::Level level, std::string_view line) {
      lines.emplace_back(line);
      levels.push_back(level);
    });
    StartEngine();
  }
  // A fresh engine (as at a start of the app) with its hub and the local services.
  void StartEngine() {
    engine_ = std::make_unique<engine::Engine>();
    services = &platform::ServiceHub::Create(*engine_);
    auto ads = std::make_unique<platform::LocalAdService>(services->mailbox());
    localAds = ads.get();
    services->Install(std::move(ads));
    auto games = std::make_unique<platform::LocalGameServices>(services->mailbox());
    localGames = games.get();
    services->Install(std::move(games));
  }
  void TearDown() override {
    engine_.reset();
    engine::Log::SetCapture({});
    platform::Settings::SetCurrent(platform::Settings{});
    engine::Profile::Close();
  }

  // Changes one switch of the settings in force.
  template <class F>
  void Configure(F change) {
    platform::Settings s = platform::Settings::Current();
    change(s);
    platform::Settings::SetCurrent(s);
  }

  void Frame() {
    engine::Input::NewFrame();
    engine_->Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  bool Logged(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  bool LoggedAt(engine::Log::Level level, const std::string& text) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (levels[i] == level && lines[i].find(text) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<engine::Engine> engine_;
  platform::ServiceHub* services = nullptr;
  platform::LocalAdService* localAds = nullptr;
  platform::LocalGameServices* localGames = nullptr;
  std::vector<std::string> lines;
  std::vector<engine::Log::Level> levels;
};

}  // namespace servicestest

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/localservices/ServiceScreens.h"

namespace servicestest {

// Counts what of the input reaches the game: the back key in its Update.
class InputProbe : public engine::Behaviour {
  LS_BEHAVIOUR(InputProbe)
 public:
  int backKeys = 0;
  void Update() override {
    if (engine::Input::GetBackKeyDown()) ++backKeys;
  }
};

// The smallest service screens: two panels with their texts, a close button each, four rows.
inline platform::ServiceScreens* BuildScreens() {
  using engine::GameObject;
  // Wired completely before it wakes, as a scene builder does.
  engine::Engine::Current()->BeginBatch();
  GameObject* root = GameObject::Create("ServiceScreens");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>()->sortingOrder = 1000;
  auto* s = root->AddComponent<platform::ServiceScreens>();
  auto text = [](const char* name, GameObject* parent) {
    GameObject* obj = GameObject::Create(name, parent->transform());
    obj->AddComponent<engine::RectTransform>();
    return obj->AddComponent<engine::Text>();
  };
  auto button = [](GameObject* parent) {
    GameObject* obj = GameObject::Create("Close", parent->transform());
    obj->AddComponent<engine::RectTransform>();
    obj->AddComponent<engine::Image>();
    return obj->AddComponent<engine::Button>();
  };
  s->AdPanel = GameObject::Create("AdPanel", root->transform());
  s->AdPanel->AddComponent<engine::RectTransform>()->Stretch();
  s->AdTitleText = text("Title", s->AdPanel);
  s->AdCountdownText = text("Countdown", s->AdPanel);
  s->AdInfoText = text("Info", s->AdPanel);
  s->AdCloseButton = button(s->AdPanel);
  s->AdCloseButton->onClick.AddCall(root, "ClickOnAdvertClose");
  s->ListPanel = GameObject::Create("ListPanel", root->transform());
  s->ListPanel->AddComponent<engine::RectTransform>()->Stretch();
  s->ListTitleText = text("Title", s->ListPanel);
  s->ListSubtitleText = text("Subtitle", s->ListPanel);
  for (const char* row : {"Row0", "Row1", "Row2", "Row3"})
    s->ListRows.push_back(text(row, s->ListPanel));
  s->ListCloseButton = button(s->ListPanel);
  s->ListCloseButton->onClick.AddCall(root, "ClickOnListClose");
  engine::Engine::Current()->EndBatch();
  return s;
}

}  // namespace servicestest
