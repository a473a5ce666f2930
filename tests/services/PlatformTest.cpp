// What the desktop tells the game: its content (the search, in order, and reads that stay inside
// the folder found) and this user's folders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/desktop/DesktopFolders.h"
#include "platform/system/AssetSource.h"
#include "platform/system/FolderAssetSource.h"

namespace fs = std::filesystem;

namespace {

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lanesplit-platform-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A content folder at `folder` (relative to the test's own) with a data file in it.
  fs::path MakeContent(const std::string& folder) {
    fs::create_directories(dir_ / folder / "data");
    std::ofstream(dir_ / folder / "data" / "ride.json") << "{}";
    return dir_ / folder;
  }

  fs::path dir_;
};

TEST_F(PlatformTest, ContentIsSearchedInOrder) {
  const fs::path installed = MakeContent("prefix/share/lanesplit");
  const fs::path development = MakeContent("source/content");
  const fs::path exe = dir_ / "prefix" / "bin" / "lanesplit";
  const fs::path movedExe = dir_ / "elsewhere" / "bin" / "lanesplit";
  const struct {
    platform::ContentSearch search;
    fs::path folder;
    std::string how;
    bool found;
  } cases[] = {
      {{"/opt/mine", "/env/content", exe, development}, "/opt/mine", "--content", true},
      {{"", "/env/content", exe, development}, "/env/content", "LANESPLIT_CONTENT_DIR", true},
      {{"", "", exe, development}, installed, "beside the executable", true},
      // A copy of the game elsewhere (a build tree) with nothing installed beside it.
      {{"", "", movedExe, development}, development, "the source tree", true},
      // An installed build knows no source tree: it says where the content should have been.
      {{"", "", movedExe, ""}, dir_ / "elsewhere" / "share" / "lanesplit", "nowhere", false},
      {{"", "", "", ""}, "", "nowhere", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how + " " + c.search.executable.string());
    const platform::ContentFound got = platform::FindDesktopContent(c.search);
    EXPECT_EQ(got.folder.lexically_normal(), c.folder.lexically_normal());
    EXPECT_EQ(got.how, c.how);
    EXPECT_EQ(got.found, c.found);
  }
}

TEST_F(PlatformTest, AFolderSourceReadsOnlyInsideItsFolder) {
  const fs::path content = MakeContent("content");
  std::ofstream(content / "data" / "garage.json") << "{\"a\": 1}";
  std::ofstream(dir_ / "secret.json") << "outside";
  fs::create_directories(content / "data" / "sub");
  const platform::FolderAssetSource source(content);

  EXPECT_EQ(source.Read("data/garage.json", 100).bytes, "{\"a\": 1}");
  EXPECT_EQ(source.List("data"), (std::vector<std::string>{"garage.json", "ride.json"}))
      << "files only, sorted";
  EXPECT_TRUE(source.List("nothing").empty());
  EXPECT_TRUE(source.Read("data/none.json", 100).missing);
  for (const std::string& path : std::vector<std::string>{
           "../secret.json", "data/../../secret.json", "/etc/passwd", "", "data//ride.json",
           "./data/ride.json", "data\\ride.json", std::string("data/ride.json\0x", 16)}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(platform::IsAssetPath(path));
    EXPECT_FALSE(source.Read(path, 100).ok);
  }
  EXPECT_TRUE(source.List("..").empty());
}

TEST(PlatformFolders, DesktopFoldersFollowTheXdgRules) {
  const char* names[] = {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "HOME"};
  std::string saved[4];
  bool had[4];
  for (int i = 0; i < 4; ++i) {
    const char* v = getenv(names[i]);
    had[i] = v != nullptr;
    saved[i] = v ? v : "";
  }
  const struct {
    const char* xdg;  // given to all three XDG variables
    const char* home;
    platform::UserFolders expected;
  } cases[] = {
      {"/x", "/home/kim", {"/x/lanesplit", "/x/lanesplit", "/x/lanesplit"}},
      {"relative",
       "/home/kim",
       {"/home/kim/.local/share/lanesplit", "/home/kim/.cache/lanesplit",
        "/home/kim/.config/lanesplit"}},
      {nullptr,
       "/home/kim",
       {"/home/kim/.local/share/lanesplit", "/home/kim/.cache/lanesplit",
        "/home/kim/.config/lanesplit"}},
      {nullptr, "relative", {}},
      {nullptr, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "-") + " " + (c.home ? c.home : "-"));
    for (int i = 0; i < 3; ++i) c.xdg ? setenv(names[i], c.xdg, 1) : unsetenv(names[i]);
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    const platform::UserFolders got = platform::DesktopFolders();
    EXPECT_EQ(got.data, c.expected.data);
    EXPECT_EQ(got.cache, c.expected.cache);
    EXPECT_EQ(got.settings, c.expected.settings);
  }
  for (int i = 0; i < 4; ++i) had[i] ? setenv(names[i], saved[i].c_str(), 1) : unsetenv(names[i]);
}

}  // namespace
