// The local rewarded advert: loading or failing after its delay, and once shown, its events in the
// order a real advertising SDK gives them, on the overlay with its countdown.
#include <fmt/format.h>

#include "platform/localservices/LocalAdService.h"
#include "tests/services/ServicesFixture.h"

using namespace servicestest;
using platform::LocalAdService;
using platform::RewardedAd;

namespace {

class LocalAdServiceTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The tests step to either side of these times, for example 0.9 and then 1.1 seconds around
    // the load delay, so changing them means changing the tests.
    Configure([](platform::Settings& s) {
      s.adverts.loadDelaySeconds = 1.0f;
      s.adverts.videoSeconds = 2.0f;
    });
    ads = localAds;
    ASSERT_NE(ads, nullptr);
  }
  // An advert whose every event is written to `events`.
  std::shared_ptr<RewardedAd> Make(const std::string& unit = "unit-1") {
    // Adverts made in one test all write to the same list, so a test that uses several clears it
    // in between.
    auto ad = ads->CreateRewardedAd(unit);
    ad->OnAdLoaded.AddListener([this] { events.push_back("loaded"); });
    ad->OnAdFailedToLoad.AddListener(
        [this](std::string why) { events.push_back("failed: " + why); });
    ad->OnAdOpening.AddListener([this] { events.push_back("opening"); });
    ad->OnUserEarnedReward.AddListener([this](double amount, std::string type) {
      // fmt prints a whole double without a decimal point, so an amount of 10 reads "reward 10
      // coins".
      events.push_back(fmt::format("reward {} {}", amount, type));
    });
    ad->OnAdClosed.AddListener([this] { events.push_back("closed"); });
    return ad;
  }
  // An advert that is ready to show. 1.1 seconds is just past the load delay, and the list is
  // cleared so that a test sees only the events that follow Show.
  std::shared_ptr<RewardedAd> Loaded() {
    auto ad = Make();
    ad->LoadAd();
    Seconds(1.1f);
    events.clear();
    return ad;
  }

  LocalAdService* ads = nullptr;
  std::vector<std::string> events;
};

TEST_F(LocalAdServiceTest, AnAdvertLoadsAfterItsDelayOrFails) {
  const struct {
    bool loadFails;
    const char* unit;
    const char* outcome;
  } cases[] = {
      {false, "unit-1", "loaded"},
      {true, "unit-1", "failed: No fill"},
      {false, "", "failed: Invalid ad unit id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    // Set before the load starts. The empty unit id fails even though this switch is off, and with
    // its own message.
    Configure([&c](platform::Settings& s) { s.adverts.loadFails = c.loadFails; });
    events.clear();
    auto ad = Make(c.unit);
    ad->LoadAd();
    // Failures wait out the same delay as successes: nothing at 0.9 seconds, the answer by 1.1.
    Seconds(0.9f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ad->IsLoaded());
    Seconds(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{c.outcome}));
    EXPECT_EQ(ad->IsLoaded(), std::string(c.outcome) == "loaded");
  }
}

TEST_F(LocalAdServiceTest, WatchedToTheEndItOpensRewardsAndClosesInThatOrder) {
  Configure([](platform::Settings& s) {
    s.adverts.rewardAmount = 10;
    s.adverts.rewardType = "coins";
  });
  platform::ServiceScreens* screens = BuildScreens();
  auto ad = Loaded();
  ad->Show();
  EXPECT_TRUE(events.empty()) << "nothing is reported inside Show";
  EXPECT_TRUE(screens->AdvertOpen());
  EXPECT_FALSE(ad->IsLoaded()) << "an advert shows once";
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"opening"}));
  EXPECT_EQ(screens->AdCountdownText->text, "Reward in 2");
  // The video lasts 2 seconds. Its end brings the reward but leaves the overlay open, because
  // closing is a separate step.
  Seconds(2.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward 10 coins"}));
  EXPECT_EQ(screens->AdCountdownText->text, "Reward earned");
  EXPECT_TRUE(screens->AdvertOpen()) << "the player closes it";
  // The overlay goes at once, while the closed event waits for the next frame, as the opening
  // event did after Show.
  screens->ClickOnAdvertClose();
  EXPECT_FALSE(screens->AdvertOpen());
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward 10 coins", "closed"}));
  ad->Show();
  // Gives a wrongly repeated opening the time to turn up in the list.
  Frames(2);
  EXPECT_EQ(events.size(), 3u) << "a shown advert does not show again";
}

TEST_F(LocalAdServiceTest, ClosedEarlyThereIsNoReward) {
  platform::ServiceScreens* screens = BuildScreens();
  // Closing before any frame has run must still report opening first and closed second, so that a
  // listener gets the pair in either case.
  for (bool inTheSameFrame : {true, false}) {
    SCOPED_TRACE(inTheSameFrame ? "closed at once" : "closed half-way");
    auto ad = Loaded();
    ad->Show();
    if (!inTheSameFrame) Seconds(1.0f);
    screens->ClickOnAdvertClose();
    // Longer than the whole 2 second video, so a reward still pending after the close would show
    // up.
    Seconds(3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
  }
}

TEST_F(LocalAdServiceTest, ShowingAnAdvertThatIsNotLoadedShowsNothing) {
  platform::ServiceScreens* screens = BuildScreens();
  auto ad = Make();
  ad->Show();
  // Starts loading after the first refused Show, so the second Show meets an advert in the other
  // unready state.
  ad->LoadAd();
  ad->Show();  // still loading
  Frame();
  EXPECT_FALSE(screens->AdvertOpen());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(LoggedAt(engine::Log::Level::Warn, "not loaded; nothing shown"));
}

TEST_F(LocalAdServiceTest, TheAdvertOnScreenReportsAfterTheGameDroppedItsHandle) {
  auto ad = Loaded();
  ad->Show();
  // This was the test's only handle. The service has to keep a shown advert alive until it has
  // closed, or its listeners would be lost with it.
  ad.reset();  // the game requested a newer one and let this go
  Frame();
  // Brings the reward and the close without letting the 2 seconds pass. No amount or type is
  // configured in this test, hence "1 Reward".
  ads->DebugWatchToEnd();
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward 1 Reward", "closed"}));
}

TEST_F(LocalAdServiceTest, DebugCallsAnswerLoadsAtOnceAndOverrideTheFailureSwitch) {
  auto a = Make();
  a->LoadAd();
  // Answers the pending load with a failure, which is reported in the next frame and not inside
  // this call.
  ads->DebugAnswerLoads(false);
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"failed: No fill"}));
  // Runs past the moment at which the ordinary delayed answer would have come.
  Seconds(1.5f);
  EXPECT_EQ(events.size(), 1u) << "the delayed answer of the same load is not given as well";

  events.clear();
  // Makes loads fail without touching the settings; the failure still waits for the normal delay.
  ads->DebugSetLoadFails(true);
  auto b = Make();
  b->LoadAd();
  Seconds(1.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"failed: No fill"}));
  // An empty value lifts the override again, before the next load begins.
  ads->DebugSetLoadFails(std::nullopt);

  events.clear();
  auto c = Make();
  c->LoadAd();
  ads->DebugAnswerLoads(true);
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
  c->Show();
  // Closes before the first frame after Show, so opening and closed arrive together in the next
  // one, in that order.
  ads->DebugCloseEarly();
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

}  // namespace
