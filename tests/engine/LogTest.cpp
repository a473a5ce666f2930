#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Log = engine::Log;
namespace fs = std::filesystem;

namespace {

using Line = std::pair<Log::Level, std::string>;

// A file that cannot be opened reads as empty text, so a check that a line is absent would also
// pass for a missing file; the tests pair it with a check for a line that must be there.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets its own folder and leaves the log as a fresh process has it: stderr, Info level,
// no capture.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running at the same time out of each
    // other's folders.
    folder_ = fs::temp_directory_path() /
              ("lanesplit-log-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override {
    // The capture holds a pointer to this fixture, so it must go before the fixture does; Init
    // then moves the log off its file before the folder is deleted.
    Log::SetCapture(nullptr);
    Log::Init("", Log::Level::Info);
    fs::remove_all(folder_);
  }
  void Capture() {
    Log::SetCapture([this](Log::Level level, std::string_view text) {
      // The text arrives as a view, so it is copied to outlast the call.
      lines_.emplace_back(level, std::string(text));
    });
  }

  fs::path folder_;
  std::vector<Line> lines_;
};

TEST_F(LogTest, CaptureSeesFormattedLinesAtEveryLevelWhateverTheOutputLevel) {
  Log::Init("", Log::Level::Error);
  Capture();
  Log::Debug("cue {} at volume {:.1f}", "BtnSoundPlay", 0.5);
  Log::Info("plain");
  Log::Warn("{}-{}", 1, 2);
  Log::Error("boom");
  Log::Write(Log::Level::Info, "written directly");
  // Off serves as a threshold, not as a line's level, so this line does not even reach the
  // capture.
  Log::Write(Log::Level::Off, "never a line");

  const std::vector<Line> expected = {{Log::Level::Debug, "cue BtnSoundPlay at volume 0.5"},
                                      {Log::Level::Info, "plain"},
                                      {Log::Level::Warn, "1-2"},
                                      {Log::Level::Error, "boom"},
                                      {Log::Level::Info, "written directly"}};
  EXPECT_EQ(lines_, expected);

  Log::SetCapture(nullptr);
  Log::Info("after the capture is removed");
  EXPECT_EQ(lines_.size(), expected.size());
}

TEST_F(LogTest, FileGetsLinesAtOrAboveTheLevelAndItsFolderIsCreated) {
  const fs::path file = folder_ / "nested" / "deeper" / "game.log";
  Log::Init(file.string(), Log::Level::Info);
  Log::Debug("hidden debug");
  Log::Info("shown info {}", 1);
  Log::SetLevel(Log::Level::Warn);
  EXPECT_EQ(Log::GetLevel(), Log::Level::Warn);
  Log::Info("hidden info");
  Log::Warn("shown warning");
  Log::SetLevel(Log::Level::Off);
  Log::Error("hidden error");

  // Read while the log is still open: lines must reach the file without waiting for a close.
  const std::string text = ReadFile(file);
  EXPECT_NE(text.find("shown info 1"), std::string::npos) << text;
  EXPECT_NE(text.find("shown warning"), std::string::npos) << text;
  for (const char* hidden : {"hidden debug", "hidden info", "hidden error"}) {
    EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
  }
  EXPECT_NE(text.find("[warning] shown warning"), std::string::npos) << "level tag missing";
}

// A player's terminal shows what needs their attention; the file keeps the whole story.
TEST_F(LogTest, TerminalHeldToItsOwnLevelWhileTheFileGetsMore) {
  const fs::path file = folder_ / "game.log";
  Log::Init(file.string(), Log::Level::Info, Log::Level::Warn);
  ::testing::internal::CaptureStderr();
  Log::Debug("debug everywhere hidden");
  Log::Info("info for the file");
  Log::Warn("warning for both");
  Log::SetTerminalLevel(Log::Level::Debug);  // asked for more: the file's level is the floor
  Log::Debug("debug still hidden");
  Log::Info("info now on the terminal too");
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  const std::string text = ReadFile(file);

  EXPECT_EQ(terminal.find("info for the file"), std::string::npos) << terminal;
  EXPECT_NE(terminal.find("warning for both"), std::string::npos) << terminal;
  EXPECT_NE(terminal.find("info now on the terminal too"), std::string::npos) << terminal;
  EXPECT_EQ(terminal.find("debug"), std::string::npos) << terminal;
  for (const char* line : {"info for the file", "warning for both", "info now on the terminal"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(text.find("debug"), std::string::npos) << text;
}

TEST_F(LogTest, InitAgainAppendsToTheNewFileOnly) {
  const fs::path first = folder_ / "first.log";
  const fs::path second = folder_ / "second.log";
  Log::Init(first.string(), Log::Level::Info);
  Log::Info("one");
  Log::Init(second.string(), Log::Level::Info);
  Log::Info("two");
  // Back to the first file, which must then hold "one" and "three", with "two" only in the second.
  Log::Init(first.string(), Log::Level::Info);
  Log::Info("three");

  const std::string firstText = ReadFile(first);
  EXPECT_NE(firstText.find("one"), std::string::npos);
  EXPECT_NE(firstText.find("three"), std::string::npos) << "reopening must append, not truncate";
  EXPECT_EQ(firstText.find("two"), std::string::npos);
  EXPECT_NE(ReadFile(second).find("two"), std::string::npos);
}

TEST_F(LogTest, UnopenableFileFallsBackToStderrWithAnError) {
  fs::create_directories(folder_);
  std::ofstream(folder_ / "plainfile") << "x";
  // Installed before Init so that the error Init itself writes is caught as the first line.
  Capture();
  // The folder of the log would have to be a regular file: it cannot be created.
  Log::Init((folder_ / "plainfile" / "game.log").string(), Log::Level::Info);
  Log::Info("still logging");
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_EQ(lines_[0].first, Log::Level::Error);
  EXPECT_NE(lines_[0].second.find("game.log"), std::string::npos) << lines_[0].second;
  EXPECT_EQ(lines_[1].second, "still logging");
  EXPECT_FALSE(fs::exists(folder_ / "plainfile" / "game.log"));
}

TEST_F(LogTest, IsEnabledFollowsLevelAndCapture) {
  Log::Init("", Log::Level::Warn);
  EXPECT_FALSE(Log::IsEnabled(Log::Level::Info));
  EXPECT_TRUE(Log::IsEnabled(Log::Level::Warn));
  EXPECT_FALSE(Log::IsEnabled(Log::Level::Off));
  Capture();
  // The level is still Warn, so Debug is enabled only because a capture is listening; Off stays
  // disabled even then.
  EXPECT_TRUE(Log::IsEnabled(Log::Level::Debug));
  EXPECT_FALSE(Log::IsEnabled(Log::Level::Off));
}

}  // namespace

namespace {

// A platform's sink (a phone's system log) as the desktop's stderr: it gets the terminal's lines,
// held back to the terminal level, while the file keeps everything.
class KeptSink : public Log::Sink {
 public:
  void Write(Log::Level level, std::string_view line) override {
    lines.emplace_back(level, std::string(line));
  }
  std::vector<Line> lines;
};

TEST_F(LogTest, APlatformSinkTakesTheTerminalsLinesAndTheFileKeepsItsOwn) {
  const fs::path file = folder_ / "game.log";
  auto sink = std::make_shared<KeptSink>();
  Log::Init(file.string(), Log::Level::Debug, Log::Level::Warn);
  Log::SetTerminalSink(sink);
  Log::Info("quiet on the terminal");
  Log::Warn("shown {}", 1);
  Log::Error("and this");
  Log::SetTerminalSink(nullptr);  // stderr again: the sink hears no more
  Log::Error("not for the sink");

  ASSERT_EQ(sink->lines.size(), 2u);
  EXPECT_EQ(sink->lines[0].first, Log::Level::Warn);
  EXPECT_NE(sink->lines[0].second.find("shown 1"), std::string::npos);
  EXPECT_NE(sink->lines[0].second.find("[warning]"), std::string::npos) << "formatted as stderr";
  EXPECT_EQ(sink->lines[0].second.back(), '1') << "one line, no line end";
  EXPECT_EQ(sink->lines[1].first, Log::Level::Error);
  const std::string text = ReadFile(file);
  for (const char* line : {"quiet on the terminal", "shown 1", "and this", "not for the sink"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

}  // namespace
