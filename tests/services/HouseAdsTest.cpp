// House-advert plumbing on the desktop: which apps count as installed, and the delivery that
// writes a folder of adverts into the profile and the data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HostLogCapture.h"
#include "engine/profile/Profile.h"
#include "platform/localservices/DesktopInstalledApps.h"
#include "platform/localservices/HouseAdDelivery.h"

namespace fs = std::filesystem;
using platform::DesktopInstalledApps;

namespace {

// A scratch folder for one test: the process id keeps parallel runs apart, and the test's name
// keeps tests of one process apart. Two of these in the same test would share one root, and the
// first to go would delete the other's files. The name comes from the running test, so build it
// inside a test or as a fixture's member.
struct TempFolder {
  fs::path root =
      fs::temp_directory_path() / ("lanesplit-houseads-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempFolder() {
    // Clears what an interrupted run with the same process id may have left behind.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~TempFolder() { fs::remove_all(root); }
  fs::path Write(const std::string& name, const std::string& bytes) const {
    const fs::path path = root / name;
    // A name may hold subfolders, as "in/p/b.png" does, and ofstream does not create folders.
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes can be read as soon as Write returns.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST(PackageNames, OnlyNamesThatCannotLeaveAFolderAreLookedUp) {
  struct Case {
    std::string name;
    bool ok;
  };
  // A hyphen is fine inside a name but not in front, a dot is fine between parts but not first,
  // last or doubled, and 256 characters are too many.
  const Case cases[] = {
      {"com.example.game", true},
      {"lanesplit", true},
      {"my-app_2", true},
      {"", false},
      {".hidden", false},
      {"a..b", false},
      {"a.", false},
      {"../bin/sh", false},
      {"a/b", false},
      {"-rf", false},
      {"com.example game", false},
      {std::string(256, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::IsPackageName(c.name), c.ok);
  }
}

TEST(DesktopInstalledApps, ADesktopEntryOrAProgramOfThatNameCountsAsInstalled) {
  TempFolder t;
  t.Write("apps/com.example.rally.desktop", "[Desktop Entry]\n");
  t.Write("bin/wheelie", "#!/bin/sh\n");
  ::chmod((t.root / "bin/wheelie").c_str(), 0755);
  // Write sets no execute permission, so this file lies in a program folder and still must not
  // count.
  t.Write("bin/notes", "not a program");  // not executable
  // A folder with the name of a desktop entry must not count as one.
  fs::create_directories(t.root / "apps/folder.desktop");
  // The first list is searched for desktop entries, the second for programs. The first folder does
  // not exist, so the search has to go on to the next one to find the rally entry.
  DesktopInstalledApps apps({(t.root / "missing").string(), (t.root / "apps").string()},
                            {(t.root / "bin").string()});
  struct Case {
    std::string name;
    bool installed;
    bool failed;
  };
  // Not being installed is an answer, with an empty failure text; a name that is no package name
  // gives a failure. Joined to the bin folder, "../bin/wheelie" would reach the real executable,
  // so that case shows that the name itself is refused.
  const Case cases[] = {
      {"com.example.rally", true, false},
      {"wheelie", true, false},
      {"notes", false, false},
      {"folder", false, false},
      {"com.example.other", false, false},
      {"../bin/wheelie", false, true},
      {"", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::AppQuery q = apps.IsInstalled(c.name);
    EXPECT_EQ(q.installed, c.installed);
    EXPECT_EQ(!q.failure.empty(), c.failed);
  }
}

TEST(DesktopInstalledApps, LooksInTheDesktopsOwnFolders) {
  DesktopInstalledApps apps;
  // Stops here when no folders were found, since the lookups below would then say nothing.
  ASSERT_FALSE(apps.programFolders().empty());
  EXPECT_TRUE(apps.IsInstalled("sh").installed) << "a program every desktop has";
  EXPECT_FALSE(apps.IsInstalled("com.example.surely.not.installed").installed);
}

class HouseAdDeliveryTest : public ::testing::Test {
 protected:
  // The profile is reached through static calls and outlives the fixture, so closing it on both
  // sides keeps one test's adverts out of the next.
  void SetUp() override { engine::Profile::Close(); }
  void TearDown() override { engine::Profile::Close(); }

  // Rewrites the list file in the "in" folder and delivers from there to "data". Pictures named by
  // the JSON have to be written first.
  bool Deliver(const std::string& json, std::string* problem = nullptr) {
    t.Write("in/house-ads.json", json);
    return platform::DeliverHouseAds((t.root / "in").string(), (t.root / "data").string(), problem);
  }
  // A file that cannot be opened reads as an empty string, so comparing it with the expected bytes
  // fails without an exception.
  std::string Read(const std::string& name) const {
    std::ifstream in(t.root / "data" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempFolder t;
  servicestest::HostLogCapture log;
};

TEST_F(HouseAdDeliveryTest, WritesPicturesAndEntriesUnderTheNamesTheGarageReads) {
  t.Write("in/a.png", "picture a");
  t.Write("in/p/b.png", "picture b");
  // Left over from an earlier delivery, in the slot whose new entry has a null picture.
  t.Write("data/Icon1", "old icon");
  ASSERT_TRUE(Deliver(R"({
    "icons": [{"picture": "a.png", "package": "com.example.a", "name": "A", "link": "https://a"},
              {"picture": null, "package": "com.example.b", "name": "B", "link": "0"}],
    "offline": [{"picture": "p/b.png", "link": "https://b"}]
  })"));
  // Files and keys are numbered by position within their own list: the second icon gives
  // AppName_Icon_Ads1, while the first offline advert starts again at texture0 and Applink0.
  EXPECT_EQ(Read("Icon0"), "picture a");
  EXPECT_FALSE(fs::exists(t.root / "data/Icon1")) << "no picture: the old one goes";
  EXPECT_EQ(Read("texture0"), "picture b");
  using engine::Profile;
  EXPECT_EQ(Profile::GetString("HaveAd_icon"), "1");
  EXPECT_EQ(Profile::GetString("PackageName0"), "com.example.a");
  EXPECT_EQ(Profile::GetString("AppName_Icon_Ads1"), "B");
  EXPECT_EQ(Profile::GetString("Applink_icon0"), "https://a");
  EXPECT_EQ(Profile::GetString("Applink_icon1"), "0");
  EXPECT_EQ(Profile::GetString("Applink0"), "https://b");
  // The JSON gives no totalcount, and the one offline advert makes it 1; the two icons do not add
  // to it. The default of -9 would show that the key was never written.
  EXPECT_EQ(Profile::GetInt("totalcount", -9), 1);

  // Empty lists are a delivery of none, not a slip.
  ASSERT_TRUE(Deliver(R"({"icons": [], "offline": [], "totalcount": 0})"));
  EXPECT_EQ(Profile::GetInt("totalcount", -9), 0);
}

TEST_F(HouseAdDeliveryTest, ABadDeliveryChangesNothing) {
  t.Write("in/a.png", "picture a");
  t.Write("outside.png", "not for delivery");
  fs::create_symlink(t.root / "outside.png", t.root / "in/link.png");
  fs::create_directory_symlink(t.root, t.root / "in/up");
  const struct {
    const char* json;
    const char* problem;  // names what is wrong
  } bad[] = {
      {"not json", "not valid JSON"},
      {"[]", "must be an object"},
      {R"({"icons": [{"picture": "missing.png"}]})", "'icons[0].picture' \"missing.png\" is not"},
      {R"({"icons": [{"picture": "../outside.png"}]})", "'..' leaves the folder"},
      {R"({"icons": [{"picture": "a.png"}, {"picture": "a.png"}, {"picture": "a.png"}]})",
       "'icons' holds at most two"},
      {R"({"offline": [{"picture": "a.png"}], "totalcount": "3"})", "'totalcount' should be"},
      {R"({"icons": {"picture": "a.png"}})", "'icons' should be an array"},
      {R"({"offline": [{"picture": "a.png"}, "b.png"]})", "'offline[1]' should be an object"},
      {R"({"offline": [{"picture": 7}]})", "'offline[0].picture' should be a string or null"},
      {R"({"icons": [{"picture": "a.png", "name": ["A"]}]})", "'icons[0].name' should be"},
      // A link would copy whatever it points at into the data folder.
      {R"({"icons": [{"picture": "link.png"}]})", "\"link.png\" is a symbolic link"},
      {R"({"offline": [{"picture": "up/outside.png"}]})", "lies behind one"},
      // A count past the pictures delivered would send the garage after files that are not there.
      {R"({"offline": [{"picture": "a.png"}], "totalcount": 2147483647})",
       "'totalcount' is 2147483647 but the delivery holds 1 offline pictures"},
      {R"({"totalcount": -1})", "'totalcount' is -1"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.json);
    std::string problem;
    EXPECT_FALSE(Deliver(c.json, &problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_FALSE(fs::exists(t.root / "data/Icon0"));
    EXPECT_TRUE(engine::Profile::All().empty());
  }
  EXPECT_FALSE(platform::DeliverHouseAds((t.root / "nowhere").string(), (t.root / "data").string(),
                                         nullptr));
}

TEST_F(HouseAdDeliveryTest, TheSampleFolderDelivers) {
  // LANESPLIT_SOURCE_DIR has to be a string literal, because it is joined to the path by placing
  // the two side by side.
  ASSERT_TRUE(platform::DeliverHouseAds(LANESPLIT_SOURCE_DIR "/samples/house-ads",
                                        (t.root / "data").string(), nullptr));
  EXPECT_EQ(engine::Profile::GetInt("totalcount"), 3);
  // A PNG file starts with the byte 0x89 followed by the letters "PNG", so characters 1 to 3
  // identify the format.
  for (const char* name : {"Icon0", "Icon1", "texture0", "texture1", "texture2"})
    EXPECT_EQ(Read(name).substr(1, 3), "PNG") << name;
}

}  // namespace
