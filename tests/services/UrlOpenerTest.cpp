// Which addresses reach the desktop's opener, and how: one argument of a new process, no shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "HostLogCapture.h"
#include "platform/localservices/DesktopUrlOpener.h"
#include "platform/services/UrlRules.h"

using platform::DesktopUrlOpener;
using servicestest::HostLogCapture;
namespace fs = std::filesystem;

namespace {

// Follows an address on its way to the desktop: the rules that accept or refuse its text, the
// opener that applies them before calling its launcher, and the launcher that starts a process.
// The opener tests pass in a lambda as launcher, so nothing is started and the argument list can
// be inspected; the SpawnDetached tests use the real one. Failures show as a false result and a
// log line, so a log capture is set up before the calls whose lines are counted.
TEST(UrlRules, SchemesHostsAndCharacters) {
  struct Case {
    std::string url;
    bool web;       // may be fetched by the connectivity check
    bool openable;  // may be handed to the desktop
  };
  const Case cases[] = {
      {"http://example.com", true, true},
      {"https://example.com/lanesplit?x=1&y=%2F#top", true, true},
      {"HTTPS://Example.com/", true, true},
      {"https://127.0.0.1:8080/", true, true},
      {"https://[::1]:443/", true, true},
      {"market://details?id=com.example.lanesplit", false, true},
      {"Market://details?id=x", false, true},
      {"", false, false},
      {"javascript:alert(1)", false, false},
      {"file:///etc/passwd", false, false},
      {"; rm -rf ~", false, false},
      {"https://example.com/; rm -rf ~", false, false},  // the space
      {"https://example.com/`id`", false, false},
      {"https://example.com/\"quoted\"", false, false},
      {"https://example.com/\n", false, false},
      {"https://exämple.com/", false, false},
      {"https://example.com/%zz", false, false},
      {"https://example.com/%4", false, false},
      {"-https://example.com", false, false},
      {"https://", false, false},
      {"https:example.com", false, false},
      {"https://:80/", false, false},
      {"https://example.com:http/", false, false},
      {"https://user:pw@example.com/", false, false},
      {"httpx://example.com", false, false},
      {"intent://details?id=x", false, false},
      {"data:text/html,hi", false, false},
      {"market:", false, false},
      {"market://", false, false},
      {"https://example.com/" + std::string(platform::kMaxUrlLength, 'a'), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string why;
    EXPECT_EQ(platform::IsWebUrl(c.url, &why), c.web);
    EXPECT_EQ(platform::IsOpenableUrl(c.url, &why), c.openable);
    // Both calls share one string, so it is examined only for rows that both refuse; a market
    // address is turned down by the first call alone.
    if (!c.openable) {
      EXPECT_FALSE(why.empty()) << "a refusal says why";
    }
  }
}

TEST(DesktopUrlOpener, HandsOnlyOpenableAddressesToTheOpenerAsOneArgument) {
  std::vector<std::vector<std::string>> launched;
  // Returning true plays a launch that worked, which OpenURL passes on as its own result.
  DesktopUrlOpener opener([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  HostLogCapture log;
  EXPECT_TRUE(opener.OpenURL("https://example.com/more?id=1&x=2"));
  EXPECT_TRUE(opener.OpenURL("market://details?id=com.example.lanesplit"));
  for (const char* bad : {"", "javascript:alert(1)", "file:///etc/passwd", "; rm -rf ~",
                          "https://example.com/$(id) x"}) {
    EXPECT_FALSE(opener.OpenURL(bad)) << bad;
  }
  // One warning for each of the five bad addresses, and none for the two good ones.
  EXPECT_EQ(log.Count("refused", engine::Log::Level::Warn), 5);
  // Comparing the whole list shows that no refused address reached the launcher, and that "?" and
  // "&" stay inside a single argument.
  EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{
                          {"xdg-open", "https://example.com/more?id=1&x=2"},
                          {"xdg-open", "market://details?id=com.example.lanesplit"}}));
}

TEST(DesktopUrlOpener, LauncherThatFailsIsReported) {
  DesktopUrlOpener opener([](const std::vector<std::string>&) { return false; });
  HostLogCapture log;
  EXPECT_FALSE(opener.OpenURL("https://example.com/"));
  EXPECT_EQ(log.Count("could not hand", engine::Log::Level::Warn), 1);
}

// The real launcher, on a harmless program: the argument arrives exactly as given, with no shell
// in between to split it or run what it contains.
TEST(SpawnDetached, PassesArgumentsVerbatimWithoutAShell) {
  const fs::path dir = fs::temp_directory_path() / ("lanesplit-spawn-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // All of this is one file name. A shell would cut it at the semicolon and create "a" instead, so
  // the odd name would never appear.
  const fs::path odd = dir / "a; touch b $(touch c) `touch d`";
  // Without a started process the wait below would run its full ten seconds for nothing.
  ASSERT_TRUE(DesktopUrlOpener::SpawnDetached({"touch", odd.string()}));
  // The program runs on its own and may finish after the call returns, so the file is polled for
  // and the wait ends as soon as it appears.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(odd) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(fs::exists(odd));
  // Leaves a moment for any further file to turn up before counting.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // A default-made directory iterator marks the end, so the distance is the number of entries in
  // the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
      << "nothing but the one file was made";
  fs::remove_all(dir);
}

TEST(SpawnDetached, MissingProgramIsAnErrorNotACrash) {
  HostLogCapture log;
  EXPECT_FALSE(DesktopUrlOpener::SpawnDetached({"lanesplit-no-such-program-here"}));
  // An empty list names no program at all, and has to fail in the same way: false and one error
  // line, which makes two with the call above.
  EXPECT_FALSE(DesktopUrlOpener::SpawnDetached({}));
  EXPECT_EQ(log.Count("spawn", engine::Log::Level::Error), 2);
}

}  // namespace
