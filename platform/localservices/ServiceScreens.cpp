/*
 * Puts an advert or a list over the game and hands the player's close back to whoever opened it. A
 * Show call stores the caller's close action, fills the texts and activates the panel; a button or
 * Back runs that action once, while a Hide call drops it unrun. Whether a screen is open is read
 * from its panel, so no separate flag can disagree. Widgets that are not wired in are skipped.
 */
#include "platform/localservices/ServiceScreens.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/services/ServiceHub.h"

namespace platform {

namespace {

void SetText(engine::Text* t, const std::string& text) {
  if (t) t->text = text;
}

bool IsUp(const engine::GameObject* panel) { return panel && panel->activeSelf(); }

// Runs a close action once, even if it opens the screen again.
void RunOnce(std::function<void()>& action) {
  // The member is emptied before the call, so an action that opens the screen again can store a
  // new one without it being wiped afterwards.
  auto run = std::exchange(action, nullptr);
  if (run) run();
}

}  // namespace

void ServiceScreens::Awake() {
  if (instance && instance != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  if (ServiceHub* hub = ServiceHub::Find()) hub->SetOverlay(this);
  if (AdPanel) AdPanel->SetActive(false);
  if (ListPanel) ListPanel->SetActive(false);
}

void ServiceScreens::OnDestroy() {
  // A duplicate destroyed by Awake never became `instance`, so its end must not unhook the
  // surviving overlay.
  if (instance != this) return;
  instance = nullptr;
  if (ServiceHub* hub = ServiceHub::Find(); hub && hub->overlay() == this) hub->SetOverlay(nullptr);
}

void ServiceScreens::ShowAdvert(const std::string& title, const std::string& info,
                                std::function<void()> onClose) {
  onAdvertClose_ = std::move(onClose);
  SetText(AdTitleText, title);
  SetText(AdInfoText, info);
  if (AdPanel) AdPanel->SetActive(true);
}

// With 2.3 of 5 seconds left the text says "Reward in 3" (rounded up, so it never shows 0 while
// waiting) and the bar stands at 0.54. A total of zero gives a full bar instead of a division by
// zero.
void ServiceScreens::UpdateAdvert(float secondsLeft, float total) {
  const bool done = secondsLeft <= 0.0f;
  SetText(AdCountdownText,
          done ? "Reward earned"
               : fmt::format("Reward in {}", static_cast<int>(std::ceil(secondsLeft))));
  SetText(AdCloseText, done ? "CLOSE" : "SKIP");
  if (AdProgressFill)
    AdProgressFill->SetFillAmount(total > 0.0f ? 1.0f - secondsLeft / total : 1.0f);
}

void ServiceScreens::HideAdvert() {
  onAdvertClose_ = nullptr;
  if (AdPanel) AdPanel->SetActive(false);
}

bool ServiceScreens::AdvertOpen() const { return IsUp(AdPanel); }

void ServiceScreens::ShowList(const std::string& title, const std::string& subtitle,
                              const std::vector<std::string>& rows, std::function<void()> onClose) {
  onListClose_ = std::move(onClose);
  SetText(ListTitleText, title);
  SetText(ListSubtitleText, subtitle);
  if (rows.size() > ListRows.size())
    engine::Log::Warn("service screens: {} rows to show but room for {}", rows.size(),
                      ListRows.size());
  // Walks the widgets, not the rows: leftovers from a longer earlier list are blanked, and rows
  // beyond the last widget are left out.
  for (size_t i = 0; i < ListRows.size(); ++i) SetText(ListRows[i], i < rows.size() ? rows[i] : "");
  if (ListPanel) ListPanel->SetActive(true);
}

void ServiceScreens::HideList() {
  onListClose_ = nullptr;
  if (ListPanel) ListPanel->SetActive(false);
}

bool ServiceScreens::ListOpen() const { return IsUp(ListPanel); }

void ServiceScreens::Back() {
  if (AdvertOpen())
    ClickOnAdvertClose();
  else if (ListOpen())
    ClickOnListClose();
}

void ServiceScreens::ClickOnAdvertClose() {
  if (!AdvertOpen()) return;
  RunOnce(onAdvertClose_);
  // The service normally hides it; a screen left without an owner must still go away.
  if (AdvertOpen() && !onAdvertClose_) HideAdvert();
}

void ServiceScreens::ClickOnListClose() {
  if (!ListOpen()) return;
  RunOnce(onListClose_);
  if (ListOpen() && !onListClose_) HideList();
}

void ServiceScreens::Reflect(engine::Reflector<ServiceScreens>& r) {
  r.Computed("AdvertOpen", [](const ServiceScreens& s) { return engine::Value(s.AdvertOpen()); })
      .Computed("ListOpen", [](const ServiceScreens& s) { return engine::Value(s.ListOpen()); })
      .Method("ClickOnAdvertClose", &ServiceScreens::ClickOnAdvertClose)
      .Method("ClickOnListClose", &ServiceScreens::ClickOnListClose)
      .Method("Back", &ServiceScreens::Back);
}

}  // namespace platform
