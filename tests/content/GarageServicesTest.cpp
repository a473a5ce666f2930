// The garage's services on the real garage scene, driven by scenario scripts: free coins by
// rewarded video (with the connectivity check's waiting overlay, the message panel and its
// waiting cycle), the resume hook's house-advert icons, the offline advert, the game-services
// panel and more games. The connectivity check is the real one, pointed at a small HTTP server
// on 127.0.0.1 for "online" and at a closed local port for "offline"; nothing leaves the machine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/Constant.h"
#include "game/shell/AdController.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/localservices/CurlConnectivityCheck.h"
#include "platform/localservices/DesktopInstalledApps.h"
#include "platform/localservices/DesktopUrlOpener.h"
#include "platform/localservices/FolderDataFiles.h"
#include "platform/localservices/HouseAdDelivery.h"
#include "platform/localservices/LocalAdService.h"
#include "platform/localservices/LocalGameServices.h"
#include "platform/localservices/ServiceScreens.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/Settings.h"
#include "services/LocalHttpServer.h"

namespace {

namespace fs = std::filesystem;
using game::AdController;
using game::ShowCaseHandler;
using servicestest::LocalHttpServer;
using servicestest::RefusingPort;

// These texts are compared exactly, including the line break at the end of each.
constexpr const char* kNoNetwork = "Check your internet connection and try again.\n";
constexpr const char* kWatch = "Watch full video to get 500 coin.\n";
constexpr const char* kNoVideo = "No video ads available right now!\n";

class GarageServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    opened.clear();
    log_.clear();
    engine::Profile::Close();
    engine::Application::quitRequested = false;
    game::Constant::ResetToInitialValues();
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "apps");
    dataDir_ = (root_ / "data").string();
    engine::Application::dataPath = &dataDir_;
    platform::Settings s;
    s.adverts.loadDelaySeconds = 600.0f;  // an advert loads only when a test says so
    s.adverts.videoSeconds = 1.0f;
    s.gameServices.signInDelaySeconds = 0.1f;
    s.developerPageUrl = "https://example.com/developer";
    platform::Settings::SetCurrent(s);
    engine::Log::SetCapture(
        [this](engine::Log::Level, std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    runner_.reset();
    driver_.reset();
    engine_.reset();
    engine::Log::SetCapture({});
    engine::Application::dataPath = nullptr;
    engine::Application::quitRequested = false;
    platform::Settings::SetCurrent(platform::Settings{});
    game::Constant::ResetToInitialValues();
    engine::Profile::Close();
    fs::remove_all(root_);
  }

  // Where the connectivity check goes: the local server (online) or a closed port (offline).
  void Online(bool online) {
    platform::Settings s = platform::Settings::Current();
    s.connectivityCheckUrl = online ? server_.Url("/generate_204")
                                    : "http://127.0.0.1:" + std::to_string(closed_.port()) + "/";
    platform::Settings::SetCurrent(s);
  }

  // A fresh app on the garage, with `profile` (script lines) stored before it loads.
  void Start(bool online, const std::string& profile = "",
             platform::ConnectivityOptions check = {}) {
    Online(online);
    engine_ = std::make_unique<engine::Engine>();
    platform::ServiceHub& host = app::StartServices(*engine_);
    content::RegisterScenes();
    host.Install(std::make_unique<platform::CurlConnectivityCheck>(host.mailbox(), check));
    // Records the address instead of launching a browser. The first argument is the program, so
    // the address is at index 1, and returning true reports a successful launch.
    host.Install(
        std::make_unique<platform::DesktopUrlOpener>([this](const std::vector<std::string>& argv) {
          opened.push_back(argv.at(1));
          return true;
        }));
    // Only the test's own folder is searched, so programs installed on the machine cannot change
    // the result.
    host.Install(std::make_unique<platform::DesktopInstalledApps>(
        std::vector<std::string>{(root_ / "apps").string()}, std::vector<std::string>{}));
    host.Install(std::make_unique<platform::FolderDataFiles>(dataDir_));
    driver_ = std::make_unique<platform::HeadlessDriver>(*engine_);
    runner_ = std::make_unique<platform::ScenarioRunner>(*driver_, out_);
    // The profile lines run before the load because the garage reads them as it starts.
    Run(profile + "\nset string _FirstTimeStartGme _NotFirstTime\nload 1\nframes 2");
    ASSERT_NE(ShowCaseHandler::instance, nullptr);
  }
  // ASSERT_TRUE returns from this helper only: a script error marks the test as failed with the
  // runner's message, and the caller goes on.
  void Run(const std::string& script) { ASSERT_TRUE(runner_->RunText(script)) << runner_->error(); }
  // Runs frames (at about a tenth of real time) until `done` holds; false after ten real seconds.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      driver_->StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    return true;
  }
  // The waiting overlay is switched off when the check ends, which serves as the signal here. If
  // the overlay was never shown this returns true at once, so tests first make sure that it is up
  // where that matters.
  bool CheckDone() {
    return FramesUntil([] { return !H().HUD_panel->activeSelf(); });
  }

  static ShowCaseHandler& H() { return *ShowCaseHandler::instance; }
  static AdController& Ads() { return *AdController::instance; }
  static platform::LocalAdService& LocalAds() { return *app::LocalAds(); }
  // The name of the call that the next back press will make, which shows which panel is on top.
  static std::string Back() { return H().BackButtonEventName(); }
  static bool Shown(engine::GameObject* popUp) {
    // A pop-up is open while its window is switched on.
    engine::Transform* w = popUp->transform()->Find("Window");
    return w && w->gameObject()->activeInHierarchy();
  }
  // The waiting line is a separate text, placed as the first child of the message text.
  static std::string Status() {
    auto* line = H().RewardeVideoAvailableText->transform()->GetChild(0);
    return line->gameObject()->GetComponent<engine::Text>()->text;
  }
  // The watch button is hidden by its scale rather than by switching it off, so activeSelf would
  // not tell.
  static bool WatchShown() { return H().WatchRewardedAdsBtn->transform()->localScale.x == 1.0f; }
  // Counts matching lines, not occurrences: the comparison adds 1 for each line that contains the
  // text.
  int Logged(const std::string& text) const {
    int n = 0;
    for (const std::string& l : log_) n += l.find(text) != std::string::npos;
    return n;
  }

  // House adverts delivered from a folder made of the sample pictures and `json`.
  void Deliver(const std::string& json) {
    const fs::path in = root_ / "in";
    fs::create_directories(in);
    for (const auto& e : fs::directory_iterator(LANESPLIT_SOURCE_DIR "/samples/house-ads"))
      fs::copy_file(e.path(), in / e.path().filename(), fs::copy_options::overwrite_existing);
    // Written after the pictures are copied, so it replaces any catalogue among the samples. The
    // temporary stream closes at the end of the statement, before the delivery reads the file.
    std::ofstream(in / platform::kHouseAdsFile) << json;
    std::string problem;
    ASSERT_TRUE(platform::DeliverHouseAds(in.string(), dataDir_, &problem)) << problem;
  }
  // Makes a package count as installed through a desktop entry whose file name is the package
  // name.
  void Installed(const std::string& package) {
    std::ofstream(root_ / "apps" / (package + ".desktop")) << "[Desktop Entry]\n";
  }
  // The icons in the slots: the name each shows, slot by slot ("" for an empty slot).
  static std::vector<std::string> Icons() {
    std::vector<std::string> names;
    engine::Transform* panel = H().IconAdsPanel->transform();
    for (int s = 0; s < panel->childCount(); ++s) {
      engine::Transform* slot = panel->GetChild(s);
      std::string shown;
      for (int c = 0; c < slot->childCount(); ++c) {
        engine::GameObject* icon = slot->GetChild(c)->gameObject();
        // A destroyed icon can still be listed under its slot, and a slot that is switched off
        // counts as empty whatever it holds.
        if (icon->isDestroyed() || !slot->gameObject()->activeSelf()) continue;
        shown += (shown.empty() ? "" : "+") + icon->GetComponentInChildren<engine::Text>()->text;
      }
      names.push_back(shown);
    }
    return names;
  }
  // Does nothing on an empty slot, so tests can click without first checking that an icon is
  // there.
  static void ClickIcon(int slot) {
    engine::Transform* s = H().IconAdsPanel->transform()->GetChild(slot);
    for (int c = 0; c < s->childCount(); ++c)
      if (!s->GetChild(c)->gameObject()->isDestroyed())
        s->GetChild(c)->gameObject()->GetComponent<engine::Button>()->Press();
  }

  std::vector<std::string> opened;
  // Answers each request with an empty 204 and counts the requests, so a test can also prove that
  // no check was made.
  LocalHttpServer server_{[](const std::string&) { return LocalHttpServer::Reply(204, "", ""); }};
  RefusingPort closed_;

 private:
  // The process id keeps test processes that run side by side out of each other's folders.
  fs::path root_ =
      fs::temp_directory_path() / ("lanesplit-garage-services-" + std::to_string(getpid()));
  std::string dataDir_;
  std::vector<std::string> log_;
  std::ostringstream out_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<platform::HeadlessDriver> driver_;
  std::unique_ptr<platform::ScenarioRunner> runner_;
};

// ---------------------------------------------------------------------------------------------
// Coin store and free coins

TEST_F(GarageServicesTest, TheStoreOpensOverTheStartScreenAndBackReturnsToIt) {
  Start(true);
  Run("call ShowCaseHandler ClickOn_CoinBtn\nseconds 0.5");
  EXPECT_TRUE(Shown(H().Store_Panel));
  EXPECT_EQ(Back(), "CloseStore");
  // The press goes through the game's own back handling, so this also checks that the name
  // reported above really closes the store.
  Run("back\nseconds 0.5");
  EXPECT_FALSE(Shown(H().Store_Panel));
  EXPECT_EQ(Back(), "ExitScreenEnable");
}

TEST_F(GarageServicesTest, WithAnAdvertLoadedFreeCoinsPlaysTheVideoAtOnceAndPaysExactly500) {
  Start(true, "set int Coin_ 1234");
  // The load delay is 600 seconds, so the advert is there only because the script completes the
  // load by hand.
  Run("call AdController DebugLoadNow\nframes 2\ncall ShowCaseHandler ClickOn_CoinBtn\n"
      "call ShowCaseHandler ClickOnGetCoin\nframes 2");
  ASSERT_NE(LocalAds().shownAd(), nullptr) << "the video plays without any panel";
  EXPECT_FALSE(H().HUD_panel->activeSelf());
  EXPECT_FALSE(Shown(H().RewardedVideoAdsPanel));
  EXPECT_EQ(server_.requests(), 0) << "no connectivity check is needed";
  Run("call AdController DebugWatchToEnd\nframes 2");
  // 1234 coins plus 500 make 1734. The next line checks that the label was refreshed as well as
  // the profile.
  EXPECT_EQ(engine::Profile::GetInt("Coin_"), 1734);
  EXPECT_EQ(H().CoinText->text, "1734");
}

TEST_F(GarageServicesTest, WithoutNetworkTheMessageSaysSoWithNoWatchButton) {
  Start(false);
  // No frame runs after the click, so the overlay has to be up at once.
  Run("call ShowCaseHandler ClickOn_CoinBtn\ncall ShowCaseHandler ClickOnGetCoin");
  EXPECT_TRUE(H().HUD_panel->activeSelf()) << "the waiting overlay covers the check";
  EXPECT_EQ(Back(), "CloseHudPanel");
  ASSERT_TRUE(CheckDone());
  Run("seconds 0.5");
  EXPECT_TRUE(Shown(H().RewardedVideoAdsPanel));
  EXPECT_EQ(H().RewardedVideoAdsPanel_TOP_text->text, "FREE COIN");
  EXPECT_EQ(H().RewardeVideoAvailableText->text, kNoNetwork);
  EXPECT_EQ(Status(), "");
  EXPECT_FALSE(WatchShown());
  // The argument tells the two uses of this panel apart: 0 for free coins, and 1 for the
  // connection message opened from the game-services panel.
  EXPECT_EQ(Back(), "CloseRewardedVideoPanel(0)");
  Run("back\nseconds 0.5");
  EXPECT_FALSE(Shown(H().RewardedVideoAdsPanel));
  EXPECT_EQ(Back(), "CloseStore") << "back again closes the store";
}

TEST_F(GarageServicesTest, WithNoAdvertTheWaitingCycleRunsUntilOneLoadsThenPays500) {
  Start(true, "set int Coin_ 10");
  Run("call ShowCaseHandler ClickOn_CoinBtn\ncall ShowCaseHandler ClickOnGetCoin");
  ASSERT_TRUE(CheckDone());
  // The check succeeded, so the message blames the missing advert and not the network.
  EXPECT_EQ(H().RewardeVideoAvailableText->text, kNoVideo);
  EXPECT_FALSE(WatchShown());
  // The status line steps through its dots every half second.
  std::vector<std::string> seen;
  // Four samples half a second apart show one, two, three and again one dot, so a full cycle lasts
  // 1.5 seconds.
  for (int i = 0; i < 4; ++i) {
    seen.push_back(Status());
    Run("seconds 0.5");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"please wait.", "please wait..", "please wait...",
                                            "please wait."}));
  // Waits slightly longer than one cycle, so the loaded advert is noticed wherever in the cycle
  // the load finished.
  Run("call AdController DebugLoadNow\nseconds 1.6");
  EXPECT_TRUE(WatchShown());
  EXPECT_EQ(H().RewardeVideoAvailableText->text, kWatch);
  EXPECT_EQ(Status(), "");
  // The panel has to close before the video takes the screen, hence the wait and the check that it
  // is gone.
  Run("call ShowCaseHandler WatchRewardedAds\nseconds 0.4");
  ASSERT_NE(LocalAds().shownAd(), nullptr);
  EXPECT_FALSE(Shown(H().RewardedVideoAdsPanel));
  Run("call AdController DebugWatchToEnd\nframes 2");
  EXPECT_EQ(engine::Profile::GetInt("Coin_"), 510);
}

TEST_F(GarageServicesTest, TheWaitingCycleAsksAgainEveryCycleWhileLoadsFailButLetsALoadFinish) {
  Start(true);
  // Makes later loads fail and ends the one under way, so the panel opens with no request pending.
  Run("call AdController DebugSetLoadFails 1\ncall AdController DebugFailLoad\nframes 2");
  ASSERT_FALSE(Ads().RequestRewardedFlag);
  Run("call ShowCaseHandler ClickOnGetCoin");
  ASSERT_TRUE(CheckDone());
  const int before = Logged("HandleRewardBasedVideoFailedToLoad");
  // Each round fails the pending load and waits one cycle. The count reaches 3 only if the cycle
  // had made a new request each time.
  for (int i = 0; i < 3; ++i) Run("call AdController DebugFailLoad\nseconds 1.5");
  EXPECT_EQ(Logged("HandleRewardBasedVideoFailedToLoad") - before, 3) << "one request a cycle";
  // An advert that takes longer than a cycle to load is not replaced while it loads.
  Run("call AdController DebugSetLoadFails 0\nseconds 1.5");
  ASSERT_TRUE(Ads().RequestRewardedFlag);
  const auto loading = Ads().rewardedAd;
  // Six seconds are four cycles, each a chance to replace the advert, yet the same object must
  // still be loading.
  Run("seconds 6");
  EXPECT_EQ(Ads().rewardedAd, loading);
  Run("call AdController DebugLoadNow\nseconds 1.6");
  EXPECT_TRUE(WatchShown());
}

TEST_F(GarageServicesTest, BackDuringTheWaitingOverlayHidesItAndNoPanelFollows) {
  // A server that never answers keeps the check waiting until its short timeout.
  LocalHttpServer silent([](const std::string&) { return std::nullopt; });
  platform::ConnectivityOptions slow;
  // Half a second keeps the test short while leaving time to press back before the check gives up.
  slow.totalTimeoutSeconds = slow.connectTimeoutSeconds = 0.5f;
  Start(true, "", slow);
  // Start has already pointed the check at the answering server, so the address is changed after
  // it and before the click that starts the check.
  platform::Settings s = platform::Settings::Current();
  s.connectivityCheckUrl = silent.Url("/");
  platform::Settings::SetCurrent(s);
  Run("call ShowCaseHandler ClickOn_CoinBtn\ncall ShowCaseHandler ClickOnGetCoin\nframes 2");
  ASSERT_TRUE(H().HUD_panel->activeSelf());
  Run("back\nframes 1");
  EXPECT_FALSE(H().HUD_panel->activeSelf());
  EXPECT_EQ(Back(), "CloseStore");
  // Waits for the check to fail after the overlay was closed. Only then can its late result try to
  // open the panel, which the lines below rule out.
  ASSERT_TRUE(FramesUntil([this] { return Logged("connectivity check failed") > 0; }));
  Run("seconds 1");
  EXPECT_FALSE(Shown(H().RewardedVideoAdsPanel));
  // The mark left by the back press must be cleared once used, or the next check would lose its
  // panel too.
  EXPECT_FALSE(H().rewardedPanel_Flag) << "only that one check's panel is cancelled";
}

// ---------------------------------------------------------------------------------------------
// House adverts

TEST_F(GarageServicesTest, AMissingFirstIconLeavesOneIconInTheFirstSlotAfterEveryResume) {
  // Alpha has no picture and gets no icon, so Bravo moves up into the first slot.
  Deliver(R"({"icons": [
    {"picture": null, "package": "com.example.a", "name": "Alpha", "link": "https://a.example"},
    {"picture": "icon-flag.png", "package": "com.example.b", "name": "Bravo",
     "link": "https://b.example/app"}]})");
  Start(true);
  EXPECT_EQ(Icons(), (std::vector<std::string>{"Bravo", ""}));
  // Resuming rebuilds the icons. Two rounds show that old ones are removed and that the order
  // stays the same.
  Run("pause\nresume\nframes 2\npause\nresume\nframes 2");
  EXPECT_EQ(Icons(), (std::vector<std::string>{"Bravo", ""}));
  // The list of links shrinks along with the icons. If it kept Alpha's entry, a click on the first
  // slot would open the wrong address.
  EXPECT_EQ(H().Icon_ad_Link, std::vector<std::string>{"https://b.example/app"});
  ClickIcon(0);
  // The address opens between 0.2 and 0.3 seconds after the press.
  Run("seconds 0.2");
  EXPECT_TRUE(opened.empty()) << "the button sound plays first";
  Run("seconds 0.1");
  EXPECT_EQ(opened, std::vector<std::string>{"https://b.example/app"});
}

// An icon is left out only for an installed app or a picture that is not one; a link that cannot
// be opened keeps its icon in its slot and is refused when clicked.
TEST_F(GarageServicesTest, InstalledAppsAndBadPicturesGetNoIconAndUnsafeLinksAreRefusedOnClick) {
  struct Case {
    std::string picture, link;
    bool installed;
    bool shown;
    bool opens;
  };
  const Case cases[] = {
      {"icon-wheel.png", "market://details?id=com.example.x", false, true, true},
      {"icon-wheel.png", "https://x.example", true, false, false},
      {"broken.png", "https://x.example", false, false, false},
      {"icon-wheel.png", "", false, true, false},
      {"icon-wheel.png", "0", false, true, false},
      {"icon-wheel.png", "javascript:x", false, true, false},
      {"icon-wheel.png", "file:///etc/passwd", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture + " " + c.link);
    TearDown();
    SetUp();
    Deliver(R"({"icons": [{"picture": ")" + c.picture +
            R"(", "package": "com.example.x", "name": "X", "link": ")" + c.link + R"("}]})");
    if (c.installed) Installed("com.example.x");
    Start(true);
    EXPECT_EQ(Icons()[0], c.shown ? "X" : "");
    ClickIcon(0);
    Run("seconds 0.5");
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(Logged("link \"" + c.link + "\" is not opened") > 0, c.shown && !c.opens);
  }
}

TEST_F(GarageServicesTest, TheOfflineAdvertShowsTheNextPictureWrapsAndStoresTheIndex) {
  Deliver(R"({"offline": [
    {"picture": "poster-dusk.png", "link": "https://dusk.example"},
    {"picture": "broken.png", "link": "https://broken.example"},
    {"picture": "poster-night.png", "link": "file:///etc/passwd"}]})");
  Start(true);
  Run("call ShowCaseHandler ClickonCloseOfflineAds");
  const struct {
    int count, z;
    int shown;  // the picture on screen
    int next;   // z and "App_ID" afterwards
  } cases[] = {
      {3, 2, 2, 0},
      {3, 5, 2, 0},   // z past the count goes on modulo the count
      {3, -1, 2, 0},  // and so does one below none
      {3, 1, 2, 2},   // picture 1 does not decode: the search goes on to picture 2
      // A count past the pictures that can exist looks through those only, then wraps to 0.
      {2147483647, 3, 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.z));
    Run("set int totalcount " + std::to_string(c.count) + "\nfield ShowCaseHandler z " +
        std::to_string(c.z) + "\ncall ShowCaseHandler ShowOfflineAds");
    EXPECT_EQ(H().currentindex, c.shown);
    EXPECT_EQ(H().adImage->sprite->name, "texture" + std::to_string(c.shown));
    EXPECT_EQ(H().z, c.next);
    EXPECT_EQ(engine::Profile::GetInt("App_ID", -1), c.next);
    EXPECT_EQ(Back(), "ClickonCloseOfflineAds");
    Run("call ShowCaseHandler ClickonCloseOfflineAds");
  }
  EXPECT_EQ(Logged("at most 100 pictures can exist"), 1);
  Run("set int totalcount 3\nfield ShowCaseHandler z 2\ncall ShowCaseHandler ShowOfflineAds\n"
      "call ShowCaseHandler ClickonDownloadButton");
  EXPECT_TRUE(opened.empty()) << "its link is not a web or store address";
  Run("call ShowCaseHandler ClickonCloseOfflineAds\nframes 1");
  EXPECT_FALSE(H().adImage->gameObject()->activeSelf());
  EXPECT_EQ(Back(), "ExitScreenEnable");
}

TEST_F(GarageServicesTest, ACountOfZeroOrLessShowsNothingAndChangesNothing) {
  Deliver(R"({"offline": [{"picture": "poster-dusk.png", "link": "https://dusk.example"}]})");
  // A picture has been delivered, so only the stored count can keep the advert from showing.
  Start(true, "set int totalcount 0");
  for (const char* count : {"0", "-1"}) {
    SCOPED_TRACE(count);
    // 7 is a marker value: had the code stored an index, App_ID would no longer be 7.
    Run(std::string("set int totalcount ") + count +
        "\nset int App_ID 7\n"
        "field ShowCaseHandler z 0\ncall ShowCaseHandler ShowOfflineAds");
    EXPECT_FALSE(H().adImage->gameObject()->activeSelf());
    EXPECT_EQ(H().z, 0);
    EXPECT_EQ(engine::Profile::GetInt("App_ID"), 7);
  }
}

// ---------------------------------------------------------------------------------------------
// Game-services panel and more games

TEST_F(GarageServicesTest, SignInSuccessFailureAndNoNetworkGiveTheirLabelsAndBackKeys) {
  struct Case {
    bool online;
    bool signInFails;
    std::string label;
    bool buttonUsable;
    bool connectionPanel;
    std::string back;
  };
  const Case cases[] = {
      {true, false, "SIGN OUT", false, false, "ClickOn_PlayGames"},
      {true, true, "SIGN IN", true, false, "ClickOn_PlayGames"},
      {false, true, "SIGN IN", true, true, "CloseRewardedVideoPanel(1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label + (c.online ? " online" : " offline"));
    TearDown();
    SetUp();
    platform::Settings s = platform::Settings::Current();
    s.gameServices.signInFails = c.signInFails;
    platform::Settings::SetCurrent(s);
    Start(c.online);
    Run("call ShowCaseHandler ClickOn_PlayGames\nseconds 0.5");
    EXPECT_EQ(H().playGames_Sign_inOut_BTntext->text, "SIGN IN");
    EXPECT_FALSE(H().ShowLeaderBoardBtn->interactable);
    Run("call ShowCaseHandler ClickOn_PlayGames_SignIN");
    EXPECT_EQ(H().playGames_Sign_inOut_BTntext->text, "SIGNED");
    EXPECT_EQ(Back(), "CloseHudPanel");
    // The panel's own error line stays; the line beside it says which attempt it is.
    EXPECT_EQ(Logged("Else..."), 1);
    EXPECT_EQ(Logged("sign-in attempt 1 started"), 1);
    ASSERT_TRUE(CheckDone());
    Run("seconds 1");
    EXPECT_EQ(H().playGames_Sign_inOut_BTntext->text, c.label);
    auto* sign =
        H().playGames_Sign_inOut_BTntext->gameObject()->GetComponentInParent<engine::Button>();
    EXPECT_EQ(sign->interactable, c.buttonUsable);
    EXPECT_EQ(H().ShowLeaderBoardBtn->interactable, !c.signInFails);
    EXPECT_EQ(Shown(H().RewardedVideoAdsPanel), c.connectionPanel);
    if (c.connectionPanel) {
      EXPECT_EQ(H().RewardedVideoAdsPanel_TOP_text->text, "CONNECTION");
      EXPECT_EQ(H().RewardeVideoAvailableText->text, kNoNetwork);
      EXPECT_FALSE(WatchShown());
    }
    EXPECT_EQ(Back(), c.back);
    Run("back\nseconds 0.5");
    if (c.connectionPanel) {
      EXPECT_FALSE(Shown(H().RewardedVideoAdsPanel));
      EXPECT_EQ(Back(), "ClickOn_PlayGames") << "back returns to the game-services panel";
      EXPECT_TRUE(Shown(H().PlayGames_Panel));
    } else {
      EXPECT_FALSE(Shown(H().PlayGames_Panel));
      EXPECT_EQ(Back(), "ExitScreenEnable");
    }
  }
}

TEST_F(GarageServicesTest, WhileSignedInTheShowButtonsOpenTheScreensAndSignInDoesNothing) {
  // The stored mark makes the game sign in by itself at startup, and the second that follows
  // covers the sign-in delay.
  Start(true, "set int PlayGamesAuth 1");
  Run("seconds 1\ncall ShowCaseHandler ClickOn_PlayGames\nseconds 0.5");
  EXPECT_EQ(H().playGames_Sign_inOut_BTntext->text, "SIGNED");
  EXPECT_TRUE(H().ShowLeaderBoardBtn->interactable);
  Run("call ShowCaseHandler ClickOn_PlayGames_SignIN");
  EXPECT_FALSE(H().HUD_panel->activeSelf()) << "already signed in: nothing to do";
  Run("call ShowCaseHandler ClickOn_LeaderBoard\nframes 2");
  platform::ServiceScreens* screens = platform::ServiceScreens::instance;
  EXPECT_TRUE(screens->ListOpen());
  // Back closes the leaderboard screen first, so the achievements open from the garage again.
  Run("back\nframes 2\ncall ShowCaseHandler ClickOn_Achievement\nframes 2");
  EXPECT_TRUE(screens->ListOpen());
}

// A script checks the online and offline flows with `await`, no loop of its own. With no address
// configured nothing is requested at all, and the check still answers ("online") on a later frame
// through the same path, so the waiting overlay shows and goes as it does for a real answer.
TEST_F(GarageServicesTest, AwaitedChecksAnswerOnlineOfflineAndUnconfiguredLikeADevice) {
  const struct {
    const char* what;
    int kind;  // 0 online, 1 offline, 2 no address configured
    const char* message;
    int requests;  // that reach the local server
  } cases[] = {
      {"online", 0, kNoVideo, 1},
      {"offline", 1, kNoNetwork, 0},
      {"no address configured", 2, kNoVideo, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const int before = server_.requests();
    Start(c.kind == 0);
    if (c.kind == 2) {
      platform::Settings s = platform::Settings::Current();
      s.connectivityCheckUrl = "";
      platform::Settings::SetCurrent(s);
    }
    Run("call ShowCaseHandler ClickOn_CoinBtn\ncall ShowCaseHandler ClickOnGetCoin");
    EXPECT_TRUE(H().HUD_panel->activeSelf()) << "the overlay shows while the check runs";
    EXPECT_FALSE(Shown(H().RewardedVideoAdsPanel));
    Run("await");
    EXPECT_FALSE(H().HUD_panel->activeSelf());
    EXPECT_EQ(H().RewardeVideoAvailableText->text, c.message);
    EXPECT_EQ(server_.requests() - before, c.requests);
    EXPECT_EQ(Logged("no check address is configured"), c.kind == 2 ? 1 : 0);
  }
}

TEST_F(GarageServicesTest, MoreGamesOpensTheDeveloperPageOnlyWhenOnlineAndConfigured) {
  const struct {
    bool online;
    std::string page;
    std::vector<std::string> opened;
  } cases[] = {
      {true, "https://example.com/developer", {"https://example.com/developer"}},
      {false, "https://example.com/developer", {}},
      {true, "", {}},  // nobody configured a page: nothing opens, and the log says so
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.online ? "online " : "offline ") + c.page);
    const bool online = c.online;
    TearDown();
    SetUp();
    platform::Settings s = platform::Settings::Current();
    s.developerPageUrl = c.page;
    platform::Settings::SetCurrent(s);
    Start(online);
    engine::GameObject* button =
        engine::GameObject::Find("Canvas/BottomPanel_StartScreen/MainButtons/MoreGamesBtn");
    ASSERT_NE(button, nullptr);
    engine::Button* more = button->GetComponent<engine::Button>();
    more->Press();
    EXPECT_FALSE(more->interactable) << "no second press while the check runs";
    ASSERT_TRUE(FramesUntil([more] { return more->interactable; }));
    EXPECT_FALSE(H().HUD_panel->activeSelf()) << "no overlay in this mode";
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(Logged("no developer page is configured"), c.online && c.page.empty() ? 1 : 0);
  }
}

}  // namespace
