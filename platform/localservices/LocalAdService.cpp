/*
 * Moves each advert through its states while the service holds the one on screen. LoadAd posts a
 * delayed answer, Show hands a loaded advert to BeginShow, Tick counts down to Finish, and
 * CloseShownAd lets the advert go. For showing, reward and closing, the state changes at once and
 * the matching event is posted to the mailbox.
 */
#include "platform/localservices/LocalAdService.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/localservices/ServiceScreens.h"
#include "platform/services/ServiceMailbox.h"
#include "platform/services/Settings.h"

namespace platform {

// ---------------------------------------------------------------------------------------------
// One advert

LocalRewardedAd::LocalRewardedAd(LocalAdService& service, std::string unitId)
    : service_(service), unitId_(std::move(unitId)) {}

void LocalRewardedAd::LoadAd() {
  if (state_ == State::Showing || state_ == State::Closed) {
    engine::Log::Warn("adverts: an advert that was shown cannot load again; make a new one");
    return;
  }
  state_ = State::Loading;
  // Each load takes a new number: after two calls to LoadAd, the answer carrying 1 finds ticket_
  // at 2 and is ignored.
  const int ticket = ++ticket_;
  auto self = shared_from_this();
  // Failure is decided when the answer runs, not when the load is asked for. The captured `self`
  // keeps the advert alive until then.
  service_.Post([self, ticket] { self->FinishLoad(ticket, !self->service_.LoadShouldFail(*self)); },
                Settings::Current().adverts.loadDelaySeconds);
}

void LocalRewardedAd::FinishLoad(int ticket, bool ok) {
  // The state test stops a second answer with the right ticket: once DebugAnswerLoads has settled
  // a load, the delayed answer from LoadAd finds it no longer Loading.
  if (ticket != ticket_ || state_ != State::Loading) return;
  if (ok) {
    state_ = State::Loaded;
    OnAdLoaded.Invoke();
  } else {
    state_ = State::Failed;
    const std::string why =
        unitId_.empty() ? "Invalid ad unit id" : Settings::Current().adverts.failureMessage;
    OnAdFailedToLoad.Invoke(why);
  }
}

void LocalRewardedAd::Show() {
  if (state_ != State::Loaded) {
    engine::Log::Warn("adverts: Show asked of an advert that is not loaded; nothing shown");
    return;
  }
  if (service_.shownAd()) {
    engine::Log::Warn("adverts: another advert is on screen; nothing shown");
    return;
  }
  // From here IsLoaded is false and another Show is refused, so one load gives one showing.
  state_ = State::Showing;
  service_.BeginShow(shared_from_this());
}

// ---------------------------------------------------------------------------------------------
// The service

LocalAdService::LocalAdService(std::shared_ptr<ServiceMailbox> mailbox)
    : mailbox_(std::move(mailbox)) {}

void LocalAdService::Post(std::function<void()> fn, float delay) {
  mailbox_->Post(std::move(fn), delay);
}

void LocalAdService::SetRequestConfiguration(const RequestConfiguration& configuration) {
  configuration_ = configuration;
  engine::Log::Debug("adverts: request configuration with {} test devices",
                     configuration.testDeviceIds.size());
}

void LocalAdService::Initialize(std::function<void()> done) {
  initialized_ = true;
  engine::Log::Info("adverts: local advert service ready (application id \"{}\")",
                    Settings::Current().adverts.applicationId);
  if (done) Post(std::move(done));
}

std::shared_ptr<RewardedAd> LocalAdService::CreateRewardedAd(const std::string& adUnitId) {
  auto ad = std::make_shared<LocalRewardedAd>(*this, adUnitId);
  // The list owns nothing; entries of destroyed adverts are swept out whenever a new one is made.
  std::erase_if(ads_, [](const std::weak_ptr<LocalRewardedAd>& w) { return w.expired(); });
  ads_.push_back(ad);
  return ad;
}

bool LocalAdService::LoadShouldFail(const LocalRewardedAd& ad) const {
  if (ad.adUnitId().empty()) return true;
  // An override wins even when it holds false; the setting counts only when there is no override.
  // An empty unit id fails before either is asked.
  return failOverride_.value_or(Settings::Current().adverts.loadFails);
}

void LocalAdService::BeginShow(const std::shared_ptr<LocalRewardedAd>& ad) {
  shown_ = ad;
  total_ = Settings::Current().adverts.videoSeconds;
  secondsLeft_ = total_;
  // Tick and Finish do nothing while this is true, so a value left from the previous advert would
  // stop the countdown.
  rewarded_ = false;
  if (ServiceScreens* screens = ServiceScreens::instance) {
    // Player wording only: which advert unit is showing goes to the log, not the screen.
    screens->ShowAdvert("ADVERT",
                        "Watch the video to the end to earn your reward.\n"
                        "Skipping it gives no reward.",
                        [this] { CloseShownAd(); });
    screens->UpdateAdvert(secondsLeft_, total_);
  } else {
    engine::Log::Warn("adverts: no service screens in this app; the advert runs unseen");
  }
  engine::Log::Debug("adverts: showing \"{}\" for {} s", ad->adUnitId(), total_);
  Post([ad] { ad->OnAdOpening.Invoke(); });
}

void LocalAdService::Tick(float realSeconds) {
  // After the reward the countdown rests, but the advert stays in shown_ until it is closed.
  if (!shown_ || rewarded_) return;
  secondsLeft_ -= realSeconds;
  // Frame times summed in floats fall a hair short of the length they add up to.
  if (secondsLeft_ <= 1e-4f) return Finish();
  if (ServiceScreens* screens = ServiceScreens::instance)
    screens->UpdateAdvert(secondsLeft_, total_);
}

void LocalAdService::Finish() {
  if (!shown_ || rewarded_) return;
  rewarded_ = true;
  secondsLeft_ = 0.0f;
  if (ServiceScreens* screens = ServiceScreens::instance) screens->UpdateAdvert(0.0f, total_);
  const AdvertSettings& a = Settings::Current().adverts;
  auto ad = shown_;
  // The event holds its own reference to the advert and copies of the amount and type, so closing
  // the advert or changing the settings first does not alter the reward.
  Post([ad, amount = a.rewardAmount, type = a.rewardType] {
    ad->OnUserEarnedReward.Invoke(amount, type);
  });
}

void LocalAdService::CloseShownAd() {
  if (!shown_) return;
  auto ad = std::move(shown_);
  // Cleared before the close event is posted, so a handler of OnAdClosed can show another advert
  // and a repeated close returns early.
  shown_.reset();
  ad->state_ = LocalRewardedAd::State::Closed;
  if (ServiceScreens* screens = ServiceScreens::instance) screens->HideAdvert();
  engine::Log::Debug("adverts: \"{}\" closed {}", ad->adUnitId(),
                     rewarded_ ? "after its reward" : "early");
  Post([ad] { ad->OnAdClosed.Invoke(); });
}

void LocalAdService::DebugAnswerLoads(bool ok) {
  for (const auto& weak : ads_) {
    auto ad = weak.lock();
    if (!ad || ad->state_ != LocalRewardedAd::State::Loading) continue;
    // Carrying the current ticket lets this answer lapse if LoadAd is called again first. `ok`
    // alone decides here; LoadShouldFail is not asked, even for an empty unit id.
    Post([ad, ticket = ad->ticket_, ok] { ad->FinishLoad(ticket, ok); });
  }
}

void LocalAdService::DebugWatchToEnd() {
  if (!shown_) {
    engine::Log::Warn("adverts: no advert on screen to watch");
    return;
  }
  // Finish must come first, because CloseShownAd empties shown_. If the reward was already earned,
  // Finish does nothing, so it is not given twice.
  Finish();
  CloseShownAd();
}

}  // namespace platform
