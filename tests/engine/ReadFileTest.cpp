// Whole-file reads of paths the game is pointed at: only regular files within the bound, and
// never a wait on a FIFO or an endless read from a device.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/ReadFile.h"

namespace fs = std::filesystem;

namespace {

TEST(ReadFileTest, OnlyRegularFilesWithinTheBoundAreRead) {
  const fs::path dir =
      fs::temp_directory_path() / ("lanesplit-readfile-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "ten.txt", std::ios::binary) << "0123456789";
  std::ofstream(dir / "empty.txt", std::ios::binary);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "ten.txt", dir / "link.txt");

  const struct {
    std::string path;
    std::size_t bound;
    bool ok, missing;
    const char* says;  // part of the error, when not ok
  } cases[] = {
      {(dir / "ten.txt").string(), 10, true, false, ""},
      {(dir / "link.txt").string(), 10, true, false, ""},
      {(dir / "empty.txt").string(), 10, true, false, ""},
      {(dir / "ten.txt").string(), 9, false, false,
       "too large to read (10 bytes, more than the 9 allowed)"},
      {(dir / "nothing.txt").string(), 10, false, true, "no such file"},
      {"", 10, false, true, "no path"},
      {(dir / "folder").string(), 10, false, false, "a folder"},
      {(dir / "fifo").string(), 10, false, false, "a FIFO"},       // would block an ordinary open
      {"/dev/zero", 1 << 20, false, false, "a character device"},  // would never end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const engine::FileRead read = engine::ReadRegularFile(c.path, c.bound);
    EXPECT_EQ(read.ok, c.ok) << read.error;
    EXPECT_EQ(read.missing, c.missing);
    if (c.ok) {
      EXPECT_EQ(read.bytes, c.path.ends_with("empty.txt") ? "" : "0123456789");
    } else {
      EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
      EXPECT_TRUE(read.bytes.empty());
    }
  }
  fs::remove_all(dir);
}

}  // namespace
