// The service hub: answers handed over in later frames, in order, after real time, wherever they
// were posted from; the service screens kept modal; and no hub or service made behind the game's
// back.
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "tests/services/ServicesFixture.h"

using namespace servicestest;

namespace {

TEST_F(ServicesTest, AnswersComeInALaterFrameInTheOrderTheyWerePosted) {
  std::vector<int> ran;
  services->Post([&] { ran.push_back(1); });
  services->Post([&] { ran.push_back(2); }, 0.05f);  // due later, yet posted before 3
  services->Post([&] {
    ran.push_back(3);
    services->Post([&] { ran.push_back(4); });  // posted while answers are handed over
  });
  EXPECT_TRUE(ran.empty()) << "never inside the call that asked";
  Frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  Frame();
  Frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 2, 4}));
  EXPECT_EQ(services->PendingCount(), 0u);
}

TEST_F(ServicesTest, AnswersFromAWorkerThreadArriveInTheNextFrameOnTheMainThread) {
  std::thread::id ranOn;
  std::thread worker([mailbox = services->mailbox(), &ranOn] {
    mailbox->PostFromWorker([&ranOn] { ranOn = std::this_thread::get_id(); });
  });
  worker.join();
  EXPECT_EQ(ranOn, std::thread::id()) << "nothing runs between frames";
  Frame();
  EXPECT_EQ(ranOn, std::this_thread::get_id());

  // A worker that outlives the hub may still post; it is dropped, never run.
  auto mailbox = services->mailbox();
  engine_.reset();
  bool ran = false;
  mailbox->PostFromWorker([&ran] { ran = true; });
  mailbox->BeginFrame();
  mailbox->Deliver();
  EXPECT_FALSE(ran);
}

TEST(ServiceHubDeathTest, AHubOrServiceNeverMadeStopsTheProgramSayingSo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(platform::ServiceHub::Get(), "no engine is running");
  engine::Engine engine;
  EXPECT_DEATH(platform::ServiceHub::Get(), "the engine has no service hub");
  platform::ServiceHub& hub = platform::ServiceHub::Create(engine);
  EXPECT_EQ(&platform::ServiceHub::Create(engine), &hub) << "one hub per engine";
  EXPECT_DEATH(hub.connectivity(), "no connectivity check is installed");
}

TEST_F(ServicesTest, DelaysCountRealTimeSoAStoppedGameStillHearsBack) {
  engine::Time::timeScale = 0.0f;  // a paused ride
  bool ran = false;
  services->Post([&] { ran = true; }, 1.0f);
  Seconds(0.9f);
  EXPECT_FALSE(ran);
  Seconds(0.2f);
  EXPECT_TRUE(ran);
}

TEST_F(ServicesTest, WhileAScreenIsUpTheBackKeyClosesItAndTheGameSeesNoInput) {
  platform::ServiceScreens* screens = BuildScreens();
  auto* probe = engine::GameObject::Create("Game")->AddComponent<InputProbe>();
  Frame();
  int closed = 0;
  const struct {
    const char* what;
    std::function<void()> open;
    std::function<bool()> isOpen;
  } cases[] = {
      {"advert",
       [&] {
         screens->ShowAdvert("t", "i", [&] {
           ++closed;
           screens->HideAdvert();
         });
       },
       [&] { return screens->AdvertOpen(); }},
      {"list",
       [&] {
         screens->ShowList("t", "s", {"a"}, [&] {
           ++closed;
           screens->HideList();
         });
       },
       [&] { return screens->ListOpen(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    closed = 0;
    probe->backKeys = 0;
    c.open();
    Frame();
    engine::Input::NewFrame();
    engine::Input::PressBack();
    engine_->Frame(kFrame);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(probe->backKeys, 0) << "the key went to the screen, not to the game";
    // With the screen gone the game has its back key again.
    engine::Input::NewFrame();
    engine::Input::PressBack();
    engine_->Frame(kFrame);
    EXPECT_EQ(probe->backKeys, 1);
    EXPECT_EQ(closed, 1);
  }
}

TEST_F(ServicesTest, TheCloseControlClosesAScreenOnce) {
  platform::ServiceScreens* screens = BuildScreens();
  Frame();
  int closed = 0;
  screens->ShowList("t", "s", {"a", "b"}, [&] {
    ++closed;
    screens->HideList();
  });
  EXPECT_EQ(screens->ListRows[1]->text, "b");
  EXPECT_EQ(screens->ListRows[2]->text, "") << "rows past the list are emptied";
  Frame();
  ASSERT_TRUE(engine_->System<engine::EventSystem>().Click(screens->ListCloseButton->gameObject()));
  Frame();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(screens->ListOpen());
  screens->ClickOnListClose();  // a second press on a closed screen
  EXPECT_EQ(closed, 1);
}

}  // namespace
