// The settings file: every value read, bad parts named and replaced by their defaults, the default
// location, and the per-installation device id.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/services/DeviceId.h"
#include "platform/services/Settings.h"

using platform::Settings;
namespace fs = std::filesystem;

namespace {

// Feeds the settings parser, the file loader, the default path lookup and the device id store with
// good and bad input, and judges them by what they return together with the level of the log line
// they leave. SetUp turns the log into a list and makes an empty folder; Write puts input files
// there and LevelOf looks a message up in the list. The list grows through a whole test, so a test
// with several cases clears it before each one, or an earlier case's message could satisfy a later
// check.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The line arrives as a view, so it is copied into a string to outlast the call.
    engine::Log::SetCapture([this](engine::Log::Level level, std::string_view line) {
      lines.push_back({level, std::string(line)});
    });
    // Process id and test name together keep tests apart when several processes run at once, as in
    // "lanesplit-settings-4711-LoadingAFile".
    dir = fs::temp_directory_path() /
          ("lanesplit-settings-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process may have had the same id and left files behind; a stored device id among
    // them would be found instead of made. A folder that does not exist is no error here.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The capturing lambda holds this fixture's address, so it has to go before the fixture is
    // destroyed.
    engine::Log::SetCapture({});
    fs::remove_all(dir);
  }
  // The first line containing `text`, if any.
  std::optional<engine::Log::Level> LevelOf(const std::string& text) const {
    // The earliest match decides, not the most severe one.
    for (const auto& [level, line] : lines)
      if (line.find(text) != std::string::npos) return level;
    // An empty optional equals no level, so a comparison with an expected level also fails when
    // the message was never logged.
    return std::nullopt;
  }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is handed out. A file of that name is overwritten.
    std::ofstream(p) << text;
    return p.string();
  }

  std::vector<std::pair<engine::Log::Level, std::string>> lines;
  fs::path dir;
};

TEST_F(SettingsTest, ReadsEverySetting) {
  const Settings s = Settings::Parse(R"({
    // comments are allowed, the file is edited by hand
    "adverts": {"applicationId": "app-7", "rewardedUnitId": "unit-7", "loadDelaySeconds": 0.25,
                "loadFails": true, "failureMessage": "No network", "videoSeconds": 3,
                "rewardAmount": 10, "rewardType": "coins"},
    "gameServices": {"signInFails": true, "signInDelaySeconds": 0, "playerName": "Kim",
                     "ids": {"achievement_rookie": "id-rookie", "leaderboard_one_way": "id-one"}},
    "connectivityCheckUrl": "https://check.example/", "storePageUrl": "https://store.example/ls",
    "developerPageUrl": "https://store.example/dev",
    "tester": {"openScreen": "achievements"}
  })",
                                     "test");
  EXPECT_EQ(s.adverts.applicationId, "app-7");
  EXPECT_EQ(s.adverts.rewardedUnitId, "unit-7");
  EXPECT_FLOAT_EQ(s.adverts.loadDelaySeconds, 0.25f);
  EXPECT_TRUE(s.adverts.loadFails);
  EXPECT_EQ(s.adverts.failureMessage, "No network");
  EXPECT_FLOAT_EQ(s.adverts.videoSeconds, 3.0f);
  EXPECT_DOUBLE_EQ(s.adverts.rewardAmount, 10.0);
  EXPECT_EQ(s.adverts.rewardType, "coins");
  EXPECT_TRUE(s.gameServices.signInFails);
  // Zero is a valid delay and must not be treated as absent; only negative numbers are refused, as
  // the next test shows for videoSeconds.
  EXPECT_FLOAT_EQ(s.gameServices.signInDelaySeconds, 0.0f);
  EXPECT_EQ(s.gameServices.playerName, "Kim");
  EXPECT_EQ(s.gameServices.ids.at("achievement_rookie"), "id-rookie");
  EXPECT_EQ(s.gameServices.ids.at("leaderboard_one_way"), "id-one");
  EXPECT_EQ(s.connectivityCheckUrl, "https://check.example/");
  EXPECT_EQ(s.storePageUrl, "https://store.example/ls");
  EXPECT_EQ(s.developerPageUrl, "https://store.example/dev");
  EXPECT_EQ(s.tester.openScreen, "achievements");
  // Nothing at Warn or above may appear: a known key reported as unknown, or a complaint about the
  // comment in the JSON, would fail here. The check relies on the levels being ordered by
  // severity.
  for (const auto& [level, line] : lines) EXPECT_LT(level, engine::Log::Level::Warn) << line;
}

TEST_F(SettingsTest, AValueThatDoesNotFitIsNamedAndOnlyItKeepsItsDefault) {
  // Expected defaults come from a fresh object, so changing a default does not break the cases
  // that compare with it.
  const Settings defaults;
  const struct {
    const char* json;
    const char* warning;  // names the setting
    std::function<void(const Settings&)> check;
  } cases[] = {
      {R"({"adverts": {"loadDelaySeconds": "two", "loadFails": true}})",
       "'adverts.loadDelaySeconds' should be a number",
       [&](const Settings& s) {
         // The neighbouring loadFails is valid and must still be read, which shows that one bad
         // value does not discard its section.
         EXPECT_EQ(s.adverts.loadDelaySeconds, defaults.adverts.loadDelaySeconds);
         EXPECT_TRUE(s.adverts.loadFails);
       }},
      {R"({"adverts": {"videoSeconds": -3}})", "'adverts.videoSeconds' must not be negative",
       [&](const Settings& s) {
         EXPECT_EQ(s.adverts.videoSeconds, defaults.adverts.videoSeconds);
       }},
      {R"({"gameServices": {"signInFails": "yes"}})",
       "'gameServices.signInFails' should be true or false",
       [](const Settings& s) { EXPECT_FALSE(s.gameServices.signInFails); }},
      {R"({"gameServices": {"ids": {"achievement_rookie": "R", "leaderboard_one_way": 5}}})",
       "'gameServices.ids.leaderboard_one_way' should be a string",
       [](const Settings& s) {
         // Of the two ids only the number 5 is dropped, leaving a map of one.
         EXPECT_EQ(s.gameServices.ids.size(), 1u);
         EXPECT_EQ(s.gameServices.ids.at("achievement_rookie"), "R");
       }},
      {R"({"adverts": 3, "storePageUrl": "https://s.example/"})", "'adverts' should be an object",
       [&](const Settings& s) {
         // A section of the wrong type is skipped as a whole, while the top-level key after it is
         // still read.
         EXPECT_EQ(s.adverts.rewardedUnitId, defaults.adverts.rewardedUnitId);
         EXPECT_EQ(s.storePageUrl, "https://s.example/");
       }},
      {R"({"tester": {"openScreen": "shop"}})",
       "'tester.openScreen' should be \"advert\", \"leaderboards\" or \"achievements\"",
       [](const Settings& s) { EXPECT_EQ(s.tester.openScreen, ""); }},
      {R"({"advert": {"loadFails": true}, "adverts": {"loadFail": true}})",
       "unknown key 'adverts.loadFail'",
       [](const Settings& s) { EXPECT_FALSE(s.adverts.loadFails); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    lines.clear();
    const Settings s = Settings::Parse(c.json, "test");
    EXPECT_EQ(LevelOf(c.warning), engine::Log::Level::Warn);
    c.check(s);
  }
  // This looks at the lines left by the last case of the loop, so that case has to stay last. The
  // closing quote in the text keeps it from matching the warning about 'adverts.loadFail'.
  EXPECT_TRUE(LevelOf("unknown key 'advert'")) << "the misspelt section is reported as well";
}

TEST_F(SettingsTest, TextThatIsNotASettingsObjectGivesTheDefaultsWithAnErrorLine) {
  // Three texts are broken JSON (a missing brace, nothing at all, a cut-off word) and two are
  // valid JSON of the wrong kind. In the first, loadFails is already true before the missing brace
  // shows, and that value must not survive.
  for (const char* text :
       {"{\"adverts\": {\"loadFails\": true}", "", "[1, 2]", "nul", "\"text\""}) {
    SCOPED_TRACE(text);
    lines.clear();
    // The second argument is only a label for messages; its quotes are part of it and come back
    // unchanged in the error line.
    const Settings s = Settings::Parse(text, "\"broken.json\"");
    EXPECT_FALSE(s.adverts.loadFails);
    EXPECT_EQ(s.adverts.rewardedUnitId, Settings{}.adverts.rewardedUnitId);
    EXPECT_EQ(LevelOf("settings \"broken.json\""), engine::Log::Level::Error);
    EXPECT_TRUE(LevelOf("using the default settings"));
  }
}

TEST_F(SettingsTest, LoadingAFile) {
  Settings s = Settings::Load(Write("ok.json", R"({"adverts": {"loadFails": true}})"));
  EXPECT_TRUE(s.adverts.loadFails);
  EXPECT_EQ(LevelOf("settings: read"), engine::Log::Level::Info);

  // The default file may well not exist; one named on the command line should.
  const struct {
    bool named;
    engine::Log::Level level;
  } missing[] = {{false, engine::Log::Level::Info}, {true, engine::Log::Level::Warn}};
  for (const auto& m : missing) {
    lines.clear();
    // The same absent path is loaded twice, and only the flag changes the level: Info for false,
    // Warn for true.
    s = Settings::Load((dir / "absent.json").string(), m.named);
    EXPECT_FALSE(s.adverts.loadFails);
    EXPECT_EQ(LevelOf("no file at"), m.level);
  }

  lines.clear();
  // A folder does exist, so it must be reported as unreadable and not as an absent file.
  s = Settings::Load(dir.string());  // a folder where the file should be
  EXPECT_FALSE(s.adverts.loadFails);
  EXPECT_EQ(LevelOf("cannot read"), engine::Log::Level::Error);

  lines.clear();
  s = Settings::Load(Write("bad.json", "{\"adverts\": "));
  EXPECT_EQ(LevelOf("cannot be read"), engine::Log::Level::Error);
  EXPECT_FALSE(LevelOf("settings: read"))
      << "a file that could not be used is not reported as read";
}

// ---------------------------------------------------------------------------------------------
// Device id

TEST_F(SettingsTest, DeviceIdIsMadeOncePerInstallationAndKeptInTheDataFolder) {
  // Neither folder exists yet, so asking for an id has to create it.
  const fs::path a = dir / "a", b = dir / "b";
  const uint64_t gameRandom = engine::Random::StateHash();
  const std::string id = platform::DeviceId::ForFolder(a.string());
  EXPECT_TRUE(platform::DeviceId::IsWellFormed(id)) << id;
  EXPECT_EQ(engine::Random::StateHash(), gameRandom)
      << "the game's random source must not be drawn from";
  EXPECT_EQ(platform::DeviceId::ForFolder(a.string()), id) << "the same installation keeps its id";
  // Reading the file directly proves that the id was stored, which two equal answers within one
  // process would not.
  std::ifstream file(a / platform::DeviceId::kFileName);
  std::string stored;
  std::getline(file, stored);
  EXPECT_EQ(stored, id);
  // Another installation (another data folder) gets its own.
  EXPECT_NE(platform::DeviceId::ForFolder(b.string()), id);
}

TEST_F(SettingsTest, ADamagedDeviceIdFileIsReplaced) {
  // The last two are near misses: 32 hex digits in capitals, and 16 in lower case.
  for (const char* content :
       {"", "not an id", "F15158AD32BB97CE5ADBBB54B58F74DC", "f15158ad32bb97ce"}) {
    SCOPED_TRACE(content);
    lines.clear();
    Write(platform::DeviceId::kFileName, content);
    const std::string id = platform::DeviceId::ForFolder(dir.string());
    EXPECT_TRUE(platform::DeviceId::IsWellFormed(id));
    EXPECT_EQ(LevelOf("does not hold an id"), engine::Log::Level::Warn);
    // The second call must find the replacement on disk; an id made anew each time would differ.
    EXPECT_EQ(platform::DeviceId::ForFolder(dir.string()), id);
  }
}

}  // namespace
