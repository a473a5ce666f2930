// Files of the data folder: names that could leave the folder are refused, the rest read as they
// are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HostLogCapture.h"
#include "engine/core/Time.h"
#include "platform/localservices/FolderDataFiles.h"

using platform::FolderDataFiles;
using servicestest::HostLogCapture;
namespace fs = std::filesystem;

namespace {

TEST(DataFileNames, StayInsideTheFolder) {
  struct Case {
    std::string name;
    bool ok;
  };
  const Case cases[] = {
      {"Icon0", true},
      {"ads/texture1", true},
      {"./Icon0", true},
      {"..Icon", true},  // only a whole ".." part climbs
      {"Icon..", true},
      {"", false},
      {"/Icon0", false},
      {"/etc/passwd", false},
      {"..", false},
      {"../Icon0", false},
      {"ads/../../Icon0", false},
      {"ads/..", false},
      {"ads/", false},
      {"..\\Icon0", false},
      {std::string("Icon0\0.png", 10), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(platform::IsDataFileName(c.name, &why), c.ok);
    EXPECT_EQ(why.empty(), c.ok);
  }
}

struct FolderDataFilesTest : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("lanesplit-data-" + std::to_string(getpid()));
  fs::path data = root / "data";
  FolderDataFiles files{data.string()};
  HostLogCapture log;

  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(data / "ads");
    Write(data / "Icon0", std::string("\x89PNG\0\r\n", 7));
    Write(data / "ads" / "texture1", "picture");
    Write(data / "empty", "");
    Write(root / "secret", "outside");
  }
  void TearDown() override {
    engine::Application::dataPath = nullptr;
    fs::remove_all(root);
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
};

TEST_F(FolderDataFilesTest, ReadsFilesInsideTheFolderByteForByte) {
  EXPECT_TRUE(files.Exists("Icon0"));
  EXPECT_EQ(files.ReadAllBytes("Icon0"), Bytes(std::string("\x89PNG\0\r\n", 7)));
  EXPECT_EQ(files.ReadAllBytes("ads/texture1"), Bytes("picture"));
  EXPECT_EQ(files.ReadAllBytes("empty"), std::vector<uint8_t>{});
  EXPECT_EQ(log.Count("data files"), 0);
}

TEST_F(FolderDataFilesTest, MissingFilesAndFoldersAreNotThere) {
  EXPECT_FALSE(files.Exists("Icon1"));
  EXPECT_FALSE(files.Exists("ads"));
  EXPECT_EQ(log.Count("data files"), 0) << "looking for a file that is not there is normal";
  EXPECT_EQ(files.ReadAllBytes("Icon1"), std::nullopt);
  EXPECT_EQ(files.ReadAllBytes("ads"), std::nullopt);
  EXPECT_EQ(log.Count("no file", engine::Log::Level::Warn), 2);
}

TEST_F(FolderDataFilesTest, EscapesAreRefusedEvenWhenTheTargetExists) {
  fs::create_symlink(root / "secret", data / "link-out");
  fs::create_symlink(root, data / "folder-out");
  fs::create_symlink(data / "Icon0", data / "link-in");
  const std::string names[] = {"../secret", (root / "secret").string(), "ads/../../secret",
                               "link-out", "folder-out/secret"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    log.Clear();
    EXPECT_FALSE(files.Exists(name));
    EXPECT_EQ(files.ReadAllBytes(name), std::nullopt);
    EXPECT_EQ(log.Count("refused", engine::Log::Level::Warn), 2);
  }
  EXPECT_EQ(files.ReadAllBytes("link-in"), files.ReadAllBytes("Icon0"))
      << "a link that stays inside is fine";
}

TEST_F(FolderDataFilesTest, FollowsTheAppsDataFolderAndRefusesHugeFiles) {
  FolderDataFiles appFiles;
  EXPECT_FALSE(appFiles.Exists("Icon0"));
  EXPECT_EQ(log.Count("no data folder", engine::Log::Level::Warn), 1);
  std::string folder = data.string() + "/";
  engine::Application::dataPath = &folder;
  EXPECT_EQ(appFiles.ReadAllBytes("ads/texture1"), Bytes("picture"));

  fs::resize_file(data / "empty", FolderDataFiles::kMaxFileBytes + 1);  // sparse: costs no disk
  EXPECT_EQ(appFiles.ReadAllBytes("empty"), std::nullopt);
  EXPECT_EQ(log.Count("too large", engine::Log::Level::Warn), 1);
}

}  // namespace
