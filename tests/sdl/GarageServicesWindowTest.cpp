// The garage's service panels in the real window, one screenshot each: the coin store, the
// message panel with each of its texts, the house-advert icons, the offline advert, the
// game-services panel and its connection message. Each checks a pixel or two of what a player
// must see; LANESPLIT_KEEP_SHOTS=1 keeps the pictures to look at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Image.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/Constant.h"
#include "game/shell/AdController.h"
#include "platform/localservices/FixedConnectivityCheck.h"
#include "platform/localservices/FolderDataFiles.h"
#include "platform/localservices/HouseAdDelivery.h"
#include "platform/localservices/LocalAdService.h"
#include "platform/sdl/SdlDriver.h"
#include "platform/services/ConnectivityCheck.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/Settings.h"
#include "tests/sdl/Picture.h"
#include "tests/sdl/TestScene.h"

namespace {

namespace fs = std::filesystem;
using game::ShowCaseHandler;

using Step = std::pair<int, std::function<void(ShowCaseHandler&)>>;

// Plays its steps, each a number of frames after the garage has started.
class ServicesRig : public engine::Behaviour {
  LS_BEHAVIOUR(ServicesRig)

 public:
  static void Reflect(engine::Reflector<ServicesRig>&) {}
  // The number in each step is compared with frames_. Steps may share a number and then run in
  // list order.
  std::vector<Step> steps;

  void Update() override {
    ShowCaseHandler* h = ShowCaseHandler::instance;
    // The count stands still until a ShowCaseHandler exists, so however long the scene takes to
    // load, step 1 runs on the second Update that finds the garage there.
    if (!h) return;
    for (Step& s : steps)
      if (s.first == frames_ && s.second) s.second(*h);
    ++frames_;
  }

 private:
  int frames_ = 0;
};

class GarageServicesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp and the test body does not run, but TearDown still does. What
    // TearDown undoes must therefore tolerate never having been set up.
    if (!sdltest::PrepareDisplay()) GTEST_SKIP() << "no display";
    engine::Profile::Close();
    game::Constant::ResetToInitialValues();
    dir_ = sdltest::ShotFolder("garage-services-shots");
    fs::create_directories(dir_ / "data");
    data_ = (dir_ / "data").string();
    // The engine is given a pointer to this fixture's string, not a copy. TearDown has to clear it
    // before the fixture is destroyed, or later tests would read freed memory.
    engine::Application::dataPath = &data_;
    platform::Settings s;
    // Ten minutes is far longer than a shot lasts, so no advert loads by itself. The no-video
    // message stays up, and the watch message appears only when a step answers the load.
    s.adverts.loadDelaySeconds = 600.0f;
    platform::Settings::SetCurrent(s);
  }
  void TearDown() override {
    engine::Application::dataPath = nullptr;
    game::Constant::ResetToInitialValues();
    platform::Settings::SetCurrent(platform::Settings{});
    engine::Profile::Close();
    // Tests only whether the variable exists, so any value keeps the pictures, even 0.
    if (!std::getenv("LANESPLIT_KEEP_SHOTS")) fs::remove_all(dir_);
  }

  // Puts adverts into the data folder through the real delivery code. It must be called before
  // Shot, whose services read that folder. A failed ASSERT returns from this helper only, not from
  // the test that called it.
  void Deliver(const std::string& json) {
    const fs::path in = dir_ / "in";
    fs::create_directories(in);
    for (const auto& e : fs::directory_iterator(LANESPLIT_SOURCE_DIR "/samples/house-ads"))
      fs::copy_file(e.path(), in / e.path().filename(), fs::copy_options::overwrite_existing);
    // Written after the sample files are copied, so the test's own list replaces one of the same
    // name. The stream is a temporary and closes at the end of the statement, so the text is on
    // disk before delivery reads it.
    std::ofstream(in / platform::kHouseAdsFile) << json;
    std::string problem;
    ASSERT_TRUE(platform::DeliverHouseAds(in.string(), data_, &problem)) << problem;
  }

  // The garage with its steps played, photographed `settle` frames after the last one.
  sdltest::Picture Shot(const std::string& name, bool online, std::vector<Step> steps,
                        int settle = 30) {
    engine::Engine engine;
    app::StartServices(engine);
    content::RegisterScenes();
    platform::ServiceHub& host = platform::ServiceHub::Get();
    host.Install(std::make_unique<platform::FixedConnectivityCheck>(host.mailbox(), online));
    host.Install(std::make_unique<platform::FolderDataFiles>(data_));
    engine::Profile::SetString("_FirstTimeStartGme", "_NotFirstTime");
    auto* rig = engine::GameObject::Create("Rig")->AddComponent<ServicesRig>();
    engine::GameObject::DontDestroyOnLoad(rig->gameObject());
    int last = 0;
    for (const Step& s : steps) last = std::max(last, s.first);
    rig->steps = std::move(steps);
    engine::SceneManager::LoadSceneAsync(1);
    platform::SdlOptions o;
    sdltest::UseShotSize(o);
    o.screenshotPath = (dir_ / (name + ".png")).string();
    o.screenshotFrames = 40 + last + settle;
    EXPECT_EQ(platform::RunSdl(engine, o), 0);
    sdltest::Picture p;
    EXPECT_TRUE(sdltest::LoadPng(o.screenshotPath, p));
    return p;
  }
  // The colour at a point given in fractions of the picture (origin top-left).
  static glm::vec3 At(const sdltest::Picture& p, float fx, float fy) {
    return p.At(static_cast<int>(fx * (p.w - 1)), p.h - 1 - static_cast<int>(fy * (p.h - 1)));
  }

  fs::path dir_;
  std::string data_;
};

TEST_F(GarageServicesWindowTest, StoreAndEachMessage) {
  const auto store = Shot("store", true, {{1, [](ShowCaseHandler& h) { h.ClickOn_CoinBtn(); }}});
  ASSERT_FALSE(store.empty());
  const glm::vec3 get = At(store, 712.0f / 1280, 465.0f / 720);
  // Colours run from 0 to 1, so 0.2 is about 51 of 255 levels. Comparing green with red, not with
  // an exact colour, leaves room for shading and blending.
  EXPECT_GT(get.g, get.r + 0.2f) << "the store's green GET button";
  Shot("message-no-network", false, {{1, [](ShowCaseHandler& h) {
                                        h.ClickOn_CoinBtn();
                                        h.ClickOnGetCoin();
                                      }}});
  Shot("message-no-video", true, {{1, [](ShowCaseHandler& h) {
                                     h.ClickOn_CoinBtn();
                                     h.ClickOnGetCoin();
                                   }}});
  // The same clicks as for the no-video message, but at frame 10 the waiting advert load is
  // answered with success. The longer settle of 60 frames gives the panel time to change before
  // the picture.
  const auto watch = Shot("message-watch", true,
                          {{1,
                            [](ShowCaseHandler& h) {
                              h.ClickOn_CoinBtn();
                              h.ClickOnGetCoin();
                            }},
                           {10, [](ShowCaseHandler&) { app::LocalAds()->DebugAnswerLoads(true); }}},
                          60);
  ASSERT_FALSE(watch.empty());
  const glm::vec3 button = At(watch, 0.5f, 480.0f / 720);
  EXPECT_GT(button.g, button.r + 0.2f) << "the WATCH button once an advert has loaded";
}

TEST_F(GarageServicesWindowTest, HouseAdvertIconsAndTheOfflineAdvert) {
  Deliver(R"({"icons": [
    {"picture": "icon-wheel.png", "package": "com.example.wheelie", "name": "Wheelie",
     "link": "https://example.com/wheelie"},
    {"picture": "icon-flag.png", "package": "com.example.rally", "name": "Rally Day",
     "link": "https://example.com/rally"}]})");
  // The step does nothing. The icons should appear in the garage without a click.
  const auto icons = Shot("house-icons", true, {{1, [](ShowCaseHandler&) {}}});
  ASSERT_FALSE(icons.empty());
  const glm::vec3 flag = At(icons, 1040.0f / 1280, 630.0f / 720);
  EXPECT_GT(flag.b, flag.r + 0.3f) << "the second app's blue icon beside the first";
  // Replaces the delivered list with one that has only an offline advert. Each Shot builds its own
  // engine and services, so the second picture starts from this list.
  Deliver(R"({"offline": [{"picture": "poster-dusk.png", "link": "https://example.com/dusk"}]})");
  const auto ad = Shot("offline-advert", true, {{1, [](ShowCaseHandler& h) {
                                                   // The garage may already have opened the advert by
                                                   // itself, so it is requested only when it is not
                                                   // showing.
                                                   if (!h.adImage->gameObject()->activeSelf())
                                                     h.ShowOfflineAds();
                                                 }}});
  ASSERT_FALSE(ad.empty());
  // A point near the top edge and left of the centre. High red together with limited blue picks
  // out the poster's sky, and a plain white screen would fail the second check.
  const glm::vec3 sky = At(ad, 0.3f, 0.05f);
  EXPECT_GT(sky.r, 0.8f) << "the dusk poster covers the screen";
  EXPECT_LT(sky.b, 0.5f);
}

TEST_F(GarageServicesWindowTest, GameServicesPanelAndItsConnectionMessage) {
  // These two pictures have no colour check. They still fail if the window run returns an error or
  // the picture cannot be read back.
  Shot("game-services", true, {{1, [](ShowCaseHandler& h) { h.ClickOn_PlayGames(); }}});
  Shot("game-services-connection", false, {{1, [](ShowCaseHandler& h) {
                                              h.ClickOn_PlayGames();
                                              h.ClickOn_PlayGames_SignIN();
                                            }}});
}

}  // namespace
