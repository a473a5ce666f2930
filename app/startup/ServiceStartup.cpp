#include "app/startup/ServiceStartup.h"

#include <memory>
#include <vector>

#include "app/startup/ServiceScreensBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/results/GPGSIds.h"
#include "game/ride/Autopilot.h"
#include "game/ride/GameManager.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/localservices/CurlConnectivityCheck.h"
#include "platform/localservices/DesktopInstalledApps.h"
#include "platform/localservices/DesktopUrlOpener.h"
#include "platform/localservices/FolderDataFiles.h"
#include "platform/localservices/LocalAdService.h"
#include "platform/localservices/LocalGameServices.h"
#include "platform/localservices/ServiceScreens.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceMailbox.h"
#include "platform/services/Settings.h"

namespace app {

namespace {

// The identifiers in force come from the settings; the local services learn what to list.
void GiveCatalogue(platform::LocalGameServices& local) {
  game::GPGSIds::Configure(platform::Settings::Current().gameServices.ids);
  std::vector<platform::GameServicesEntry> boards, achievements;
  for (const game::GPGSIds::Entry& e : game::GPGSIds::All())
    (e.leaderboard ? boards : achievements).push_back({*e.value, e.title, e.description});
  local.SetCatalogue(std::move(boards), std::move(achievements));
}

// `call AdController Debug...` in scenario scripts: the advert's controller is the behaviour a
// script knows, the local advert the thing steered.
void AddAdvertControls() {
  using Control = platform::ScenarioRunner::Control;
  auto onLocal = [](void (*steer)(platform::LocalAdService&, const engine::Value&)) -> Control {
    return [steer](const engine::Value& argument) {
      if (platform::LocalAdService* local = LocalAds()) steer(*local, argument);
    };
  };
  auto add = [](const char* method, Control control) {
    platform::ScenarioRunner::AddControl("AdController", method, std::move(control));
  };
  // Pending loads answer "loaded" (or "failed") in the next frame.
  add("DebugLoadNow",
      onLocal([](platform::LocalAdService& a, const engine::Value&) { a.DebugAnswerLoads(true); }));
  add("DebugFailLoad", onLocal([](platform::LocalAdService& a, const engine::Value&) {
        a.DebugAnswerLoads(false);
      }));
  // 1: later loads fail; 0: they load.
  add("DebugSetLoadFails", onLocal([](platform::LocalAdService& a, const engine::Value& v) {
        const int* fails = std::get_if<int>(&v);
        a.DebugSetLoadFails(fails && *fails != 0);
      }));
  // The advert on screen runs to its reward and closes, or closes before it.
  add("DebugWatchToEnd",
      onLocal([](platform::LocalAdService& a, const engine::Value&) { a.DebugWatchToEnd(); }));
  add("DebugCloseEarly",
      onLocal([](platform::LocalAdService& a, const engine::Value&) { a.DebugCloseEarly(); }));
}

// The demonstration rider watches a video to its end, then closes it as a player would.
bool CloseWatchedAdvert() {
  platform::ServiceHub* hub = platform::ServiceHub::Find();
  auto* local = hub ? dynamic_cast<platform::LocalAdService*>(&hub->ads()) : nullptr;
  if (!local || !local->shownAd() || local->secondsLeft() > 0.0f) return false;
  local->CloseShownAd();
  return true;
}

// `autopilot LEVEL` in scenario scripts: asked for the rides loaded later and, on a ride up
// now, started (or changed) there.
std::string SetAutopilot(const std::string& level) {
  game::AutopilotOptions& asked = game::Autopilot::requested;
  if (level == "off") {
    asked.enabled = false;
    if (game::Autopilot* pilot = game::Autopilot::instance) pilot->SetEnabled(false);
    return "";
  }
  if (!game::ParseRiderSkill(level, asked.skill))
    return "unknown level \"" + level + "\" (beginner, casual, skilled, perfect or off)";
  asked.enabled = true;
  if (game::Autopilot* pilot = game::Autopilot::instance) {
    pilot->SetEnabled(true);
    pilot->RideAs(asked.skill);
  } else if (game::GameManager* ride = game::GameManager::instance) {
    ride->gameObject()->AddComponent<game::Autopilot>();
  }
  return "";
}

}  // namespace

platform::ServiceHub& StartServices(engine::Engine& engine) {
  platform::ServiceHub& hub = platform::ServiceHub::Create(engine);
  const auto& mailbox = hub.mailbox();
  hub.Install(std::make_unique<platform::LocalAdService>(mailbox));
  auto games = std::make_unique<platform::LocalGameServices>(mailbox);
  GiveCatalogue(*games);
  hub.Install(std::move(games));
  hub.Install(std::make_unique<platform::CurlConnectivityCheck>(mailbox));
  hub.Install(std::make_unique<platform::DesktopUrlOpener>());
  hub.Install(std::make_unique<platform::DesktopInstalledApps>());
  hub.Install(std::make_unique<platform::FolderDataFiles>());
  if (!platform::ServiceScreens::instance) {
    // Wired completely before any of it wakes, as a scene builder does.
    engine.BeginBatch();
    BuildServiceScreens();
    engine.EndBatch();
  }
  AddAdvertControls();
  platform::ScenarioRunner::SetAwaitedAnswers([] {
    platform::ServiceHub* hub = platform::ServiceHub::Find();
    return hub ? hub->mailbox()->Awaited() : std::vector<std::string>{};
  });
  platform::ScenarioRunner::SetAutopilotControl(&SetAutopilot);
  game::Autopilot::closeWatchedAdvert = &CloseWatchedAdvert;
  return hub;
}

platform::LocalAdService* LocalAds() {
  auto* local = dynamic_cast<platform::LocalAdService*>(&platform::ServiceHub::Get().ads());
  if (!local)
    engine::Log::Warn("adverts: the advert service is not the local one; nothing to steer");
  return local;
}

platform::LocalGameServices* LocalGames() {
  auto* local = dynamic_cast<platform::LocalGameServices*>(&platform::ServiceHub::Get().games());
  if (!local) engine::Log::Warn("game services: the installed ones are not the local ones");
  return local;
}

}  // namespace app
