// The connectivity check against a server of our own on 127.0.0.1: answers, refusals, timeouts,
// addresses that must never be fetched, and an engine that goes away while a request runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "HostLogCapture.h"
#include "LocalHttpServer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "platform/localservices/CurlConnectivityCheck.h"
#include "platform/localservices/FixedConnectivityCheck.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceMailbox.h"
#include "platform/services/Settings.h"

using namespace std::chrono_literals;
using platform::ConnectivityOptions;
using platform::ConnectivityRequestPtr;
using platform::CurlConnectivityCheck;
using servicestest::HostLogCapture;
using servicestest::LocalHttpServer;
using servicestest::RefusingPort;

namespace {

// Waits in a routine, the way the game does.
class Waiter : public engine::Behaviour {
  LS_BEHAVIOUR(Waiter)
 public:
  ConnectivityRequestPtr request;
  bool resumed = false;
  bool sawOk = false;
  std::thread::id resumedOn;

  engine::Routine Check(std::string url) {
    request = platform::ServiceHub::Get().connectivity().Start(url);
    co_await engine::Until{[this] { return request->finished(); }};
    resumed = true;
    sawOk = request->ok();
    resumedOn = std::this_thread::get_id();
  }
};

// What the server answers on each path.
std::optional<std::string> Route(const std::string& path) {
  if (path == "/ok") return LocalHttpServer::Reply(200);
  if (path == "/empty") return LocalHttpServer::Reply(204, "", "");
  if (path == "/missing") return LocalHttpServer::Reply(404);
  if (path == "/broken") return LocalHttpServer::Reply(500);
  if (path == "/hop") return LocalHttpServer::Redirect("/ok");
  if (path == "/loop") return LocalHttpServer::Redirect("/loop");
  if (path == "/to-file") return LocalHttpServer::Redirect("file:///etc/passwd");
  return std::nullopt;  // "/silent" and anything else: never a word
}

struct ConnectivityTest : ::testing::Test {
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  platform::ServiceHub& hub = platform::ServiceHub::Create(*engine);
  LocalHttpServer server{Route};

  void SetUp() override {
    // A proxy from the environment would take the loopback requests elsewhere.
    for (const char* v :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
      unsetenv(v);
    }
  }
  void TearDown() override {
    engine.reset();
    EXPECT_TRUE(CurlConnectivityCheck::WaitForWorkers(10s)) << "a worker outlived its test";
  }

  CurlConnectivityCheck& Use(ConnectivityOptions options) {
    auto check = std::make_unique<CurlConnectivityCheck>(hub.mailbox(), options);
    CurlConnectivityCheck& ref = *check;
    hub.Install(std::move(check));
    return ref;
  }
  static ConnectivityOptions Quick(float seconds = 5.0f) {
    ConnectivityOptions o;
    o.connectTimeoutSeconds = o.totalTimeoutSeconds = seconds;
    return o;
  }
  void Frame() { engine->Frame(1.0f / 30); }
  // Runs frames until `done`; the real-time bound only keeps a broken check from hanging the run.
  template <class F>
  bool FramesUntil(F done, std::chrono::seconds bound = 15s) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frame();
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
};

TEST_F(ConnectivityTest, EachRequestGetsItsOwnAnswer) {
  struct Case {
    const char* path;
    bool ok;
    long status;
    const char* errorHas;
  };
  const Case cases[] = {
      {"/ok", true, 200, ""},
      {"/empty", true, 204, ""},
      {"/hop", true, 200, ""},  // one redirect, followed
      {"/missing", false, 404, "HTTP 404"},
      {"/broken", false, 500, "HTTP 500"},
      {"/loop", false, 302, "redirect"},
      {"/to-file", false, 302, "file"},  // redirects may not leave http and https
  };
  CurlConnectivityCheck& check = Use(Quick());
  std::vector<ConnectivityRequestPtr> requests;
  for (const Case& c : cases) requests.push_back(check.Start(server.Url(c.path)));
  ASSERT_TRUE(FramesUntil([&] {
    for (auto& r : requests) {
      if (!r->finished()) return false;
    }
    return true;
  }));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].path);
    EXPECT_EQ(requests[i]->ok(), cases[i].ok) << requests[i]->error();
    EXPECT_EQ(requests[i]->status(), cases[i].status);
    EXPECT_NE(requests[i]->error().find(cases[i].errorHas), std::string::npos)
        << requests[i]->error();
  }
}

TEST_F(ConnectivityTest, AnswerReachesTheGameOnlyThroughAFrame) {
  Use(Quick());
  auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->Check(server.Url("/ok")));
  // A request whose holder lets go is answered into the void.
  hub.connectivity().Start(server.Url("/ok")).reset();
  ASSERT_TRUE(CurlConnectivityCheck::WaitForWorkers(10s));
  EXPECT_FALSE(waiter->request->finished()) << "the worker is done, but no frame has run";
  EXPECT_EQ(server.requests(), 2);

  Frame();
  EXPECT_TRUE(waiter->request->ok()) << waiter->request->error();
  EXPECT_TRUE(waiter->resumed);
  EXPECT_TRUE(waiter->sawOk);
  EXPECT_EQ(waiter->resumedOn, std::this_thread::get_id());
}

TEST_F(ConnectivityTest, RefusedConnectionIsAnError) {
  RefusingPort refusing;
  CurlConnectivityCheck& check = Use(Quick());
  auto request = check.Start("http://127.0.0.1:" + std::to_string(refusing.port()) + "/");
  ASSERT_TRUE(FramesUntil([&] { return request->finished(); }));
  EXPECT_FALSE(request->ok());
  EXPECT_FALSE(request->error().empty());
  EXPECT_EQ(request->status(), 0);
}

TEST_F(ConnectivityTest, SilentServerTimesOut) {
  CurlConnectivityCheck& check = Use(Quick(0.3f));
  auto request = check.Start(server.Url("/silent"));
  ASSERT_TRUE(FramesUntil([&] { return request->finished(); }));
  EXPECT_FALSE(request->ok());
  EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(ConnectivityTest, OnlyWebAddressesAreFetched) {
  HostLogCapture log;
  CurlConnectivityCheck& check = Use(Quick());
  const std::string port = std::to_string(server.port());
  const std::string refused[] = {
      "ftp://127.0.0.1:" + port + "/ok",      "file:///etc/passwd",        "javascript:alert(1)",
      "market://details?id=lanesplit",        "127.0.0.1:" + port + "/ok", "http://",
      "http://127.0.0.1:" + port + "/ok now",
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    log.Clear();
    auto request = check.Start(url);
    EXPECT_FALSE(request->finished()) << "answers wait for a frame, even refusals";
    EXPECT_EQ(log.Count("not checking", engine::Log::Level::Warn), 1);
    Frame();
    EXPECT_TRUE(request->finished());
    EXPECT_FALSE(request->ok());
  }
  EXPECT_EQ(CurlConnectivityCheck::RunningWorkers(), 0);
  EXPECT_EQ(server.connections(), 0);
}

// A shipped game calls no placeholder host: with no address configured the check makes no request
// and answers "online" at the next delivery, as a device with a network would.
TEST_F(ConnectivityTest, NoAddressConfiguredAnswersOnlineAtTheNextFrameWithoutARequest) {
  HostLogCapture log;
  CurlConnectivityCheck& check = Use(Quick());
  auto request = check.Start("");
  EXPECT_FALSE(request->finished()) << "answers wait for a frame";
  EXPECT_EQ(hub.mailbox()->Awaited(),
            std::vector<std::string>{"the connectivity check (no address configured)"});
  Frame();
  EXPECT_TRUE(request->ok());
  EXPECT_TRUE(hub.mailbox()->Awaited().empty());
  EXPECT_EQ(log.Count("no check address is configured", engine::Log::Level::Info), 1);
  EXPECT_EQ(CurlConnectivityCheck::RunningWorkers(), 0);
  EXPECT_EQ(server.connections(), 0);
  EXPECT_TRUE(platform::Settings{}.connectivityCheckUrl.empty()) << "and none is by default";
  EXPECT_TRUE(platform::Settings{}.storePageUrl.empty());
  EXPECT_TRUE(platform::Settings{}.developerPageUrl.empty());

  // A real request is awaited, by its address, until its answer has been handed over.
  auto real = check.Start(server.Url("/ok"));
  EXPECT_EQ(hub.mailbox()->Awaited(),
            std::vector<std::string>{"the connectivity check of \"" + server.Url("/ok") + "\""});
  ASSERT_TRUE(FramesUntil([&] { return real->finished(); }));
  EXPECT_TRUE(hub.mailbox()->Awaited().empty());
}

TEST_F(ConnectivityTest, OfflineSettingNeverTouchesTheNetwork) {
  ConnectivityOptions offline = Quick();
  offline.forceOffline = true;
  CurlConnectivityCheck& check = Use(offline);
  auto request = check.Start(server.Url("/ok"));
  Frame();
  EXPECT_TRUE(request->finished());
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->error(), "offline");
  EXPECT_EQ(server.connections(), 0);

  struct Case {
    const char* value;  // null: unset
    bool offline;
  };
  for (const Case& c : {Case{nullptr, false}, Case{"", false}, Case{"0", false}, Case{"1", true},
                        Case{"yes", true}}) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value) {
      setenv("LANESPLIT_OFFLINE", c.value, 1);
    } else {
      unsetenv("LANESPLIT_OFFLINE");
    }
    EXPECT_EQ(ConnectivityOptions::FromEnvironment().forceOffline, c.offline);
  }
  unsetenv("LANESPLIT_OFFLINE");
}

TEST_F(ConnectivityTest, EngineMayGoAwayWhileARequestRuns) {
  // Far longer than the test waits below: the worker has to stop because it was told to.
  Use(Quick(60.0f));
  auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->Check(server.Url("/silent")));
  ConnectivityRequestPtr request = waiter->request;
  ASSERT_TRUE(FramesUntil([&] { return server.requests() == 1; }));
  ASSERT_EQ(CurlConnectivityCheck::RunningWorkers(), 1);

  engine.reset();
  EXPECT_TRUE(CurlConnectivityCheck::WaitForWorkers(10s)) << "the worker was not stopped";
  EXPECT_FALSE(request->finished()) << "nothing is left to answer it";
}

TEST(FixedConnectivityCheck, AnswersAtTheNextDeliveryAsSetWhenStarted) {
  auto mailbox = std::make_shared<platform::ServiceMailbox>();
  platform::FixedConnectivityCheck check(mailbox, true);
  auto first = check.Start("https://example.com/");
  check.SetOnline(false);
  auto second = check.Start("https://example.com/again");
  EXPECT_FALSE(first->finished());
  mailbox->BeginFrame();
  mailbox->Deliver();
  EXPECT_TRUE(first->ok());
  EXPECT_TRUE(second->finished());
  EXPECT_FALSE(second->ok());
  EXPECT_EQ(check.started(), 2);
  EXPECT_EQ(check.lastUrl(), "https://example.com/again");
}

}  // namespace
