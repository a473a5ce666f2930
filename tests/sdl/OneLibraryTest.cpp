// The game built as one program with its window driver linked in (as a phone's app loads it, one
// library) opens its window and draws the garage like the desktop's game with its module.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/sdl/TestScene.h"

namespace fs = std::filesystem;

namespace {

TEST(OneLibrary, TheLinkedGameDrawsItsWindow) {
  if (!sdltest::PrepareDisplay()) GTEST_SKIP() << "no display";
  const fs::path dir = sdltest::ShotFolder("one-library");
  const fs::path shot = dir / "garage.png", err = dir / "stderr.txt";
  // The leak check stays with the window tests run in this process: at the end of a whole
  // program with a window, a system library unloaded before exit (its frames unreadable) leaves
  // a few hundred bytes, with the module as without it.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string command = "ASAN_OPTIONS='" + std::string(asan ? asan : "") +
                              ":detect_leaks=0' '" + std::string(LANESPLIT_LINKED_BINARY) +
                              "' --scene 1 --frames 30 --size 640x360 --screenshot '" +
                              shot.string() + "' --data-dir '" + (dir / "data").string() + "' 2>'" +
                              err.string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(err);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
  EXPECT_EQ(text.str().find("window driver"), std::string::npos) << text.str();
  std::error_code ec;
  EXPECT_GT(fs::file_size(shot, ec), 10000u) << "a garage picture, not an empty one";
  fs::remove_all(dir);
}

}  // namespace
