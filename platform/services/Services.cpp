#include "platform/services/Services.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ServiceScreens.h"

namespace platform {

Services::Services() {
  auto games = std::make_unique<LocalGameServices>(*this);
  localGames_ = games.get();
  games_ = std::move(games);
  auto ads = std::make_unique<LocalAdService>(*this);
  localAds_ = ads.get();
  ads_ = std::move(ads);
}

Services::~Services() = default;

Services& Services::Get() {
  if (engine::Engine* e = engine::Engine::Current()) return e->System<Services>();
  // Nothing runs frames without an engine, so whatever is posted here waits for ever.
  static Services* orphan = [] {
    engine::Log::Error("services: used without a running engine; their answers never arrive");
    return new Services();
  }();
  return *orphan;
}

void Services::Install(std::unique_ptr<GameServices> games) {
  if (!games) return;
  localGames_ = dynamic_cast<LocalGameServices*>(games.get());
  games_ = std::move(games);
}

void Services::Install(std::unique_ptr<AdService> ads) {
  if (!ads) return;
  localAds_ = dynamic_cast<LocalAdService*>(ads.get());
  ads_ = std::move(ads);
}

void Services::Post(std::function<void()> fn, float delaySeconds) {
  if (!fn) return;
  const double due = engine::Time::unscaledTime + std::max(0.0f, delaySeconds);
  queue_.push_back(Pending{due, framesBegun_, nextOrder_++, std::move(fn)});
}

void Services::BeginFrame() {
  ++framesBegun_;
  KeepScreensModal();
  if (localAds_) localAds_->Tick(engine::Time::unscaledDeltaTime);
  Deliver();
}

void Services::KeepScreensModal() {
  ServiceScreens* screens = ServiceScreens::instance;
  const bool open = screens && screens->AnyOpen();
  if (open && engine::Input::GetBackKeyDown()) screens->Back();
  // Also the frame a screen was closed in by a click: that click was meant for the screen.
  if (open || screenWasOpen_) engine::Input::NewFrame();
  screenWasOpen_ = screens && screens->AnyOpen();
}

void Services::Deliver() {
  const double now = engine::Time::unscaledTime;
  std::vector<Pending> due;
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->frame < framesBegun_ && it->due <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  // Posting order, whatever the delays: one advert's events must never overtake each other.
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.order < b.order; });
  // What these calls post waits for a later frame, so a chain of answers cannot spin here.
  for (Pending& p : due) p.fn();
}

}  // namespace platform
