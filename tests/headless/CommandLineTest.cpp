// The built `lanesplit` program run the way a user or a CI job runs it: exit codes, stdout JSON,
// the data folder it creates and the profile it keeps between runs.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputRecording.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Result {
  int exitCode = -1;
  std::string out;
  std::string err;
  std::vector<std::string> lines;  // stdout, split
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("lanesplit-cli-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path WriteScript(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p;
  }

  // `env` is a prefix of VAR=value words for env(1); arguments are passed as written.
  Result Run(const std::string& args, const std::string& env = "") {
    const fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
    const std::string command = "env " + env + " '" + std::string(LANESPLIT_BINARY) + "' " + args +
                                " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    Result r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
    return r;
  }

  std::string DataArgs() const { return "--data-dir '" + (dir_ / "data").string() + "'"; }

  fs::path dir_;
};

// The first ride ever asks for the control scheme and remembers it has; marking that up front
// makes every run of the script start from the same profile.
const char* const kScript = R"(seed 5
set int Coins 7
set string Name Rider
set string _FirstTimeStartGme _NotFirstTime
load 2
seconds 1
dump profile
hash
)";

TEST_F(CommandLine, ScriptPrintsJsonKeepsTheProfileAndRepeats) {
  const fs::path script = WriteScript("run.txt", kScript);
  const Result first = Run("--headless --script '" + script.string() + "' " + DataArgs());
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(first.lines.size(), 2u) << first.out;
  const json profile = json::parse(first.lines[0]);
  EXPECT_EQ(profile.at("profile").at("Coins"), 7);
  EXPECT_EQ(profile.at("profile").at("Name"), "Rider");
  const json hash = json::parse(first.lines[1]);
  EXPECT_TRUE(hash.at("frame").is_number_integer());
  EXPECT_TRUE(hash.at("hash").is_string());

  EXPECT_TRUE(fs::exists(dir_ / "data" / "profile.db"));
  EXPECT_TRUE(fs::exists(dir_ / "data" / "lanesplit.log"));

  // A second process with the same seed repeats the run exactly.
  const Result again = Run("--script '" + script.string() + "' " + DataArgs());
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, first.out);

  // The profile outlives the process.
  const fs::path dump = WriteScript("dump.txt", "dump profile\n");
  // The advert controller of every scene reads the device id as it starts.
  const fs::path ride = WriteScript("ride.txt", "load 2\nframes 1\ndump profile\n");
  const Result later = Run("--headless --script '" + dump.string() + "' " + DataArgs());
  ASSERT_EQ(later.exitCode, 0) << later.err;
  ASSERT_EQ(later.lines.size(), 1u);
  EXPECT_EQ(json::parse(later.lines[0]).at("profile").at("Coins"), 7);
}

TEST_F(CommandLine, ScriptErrorExitsNonZeroAndNamesTheLine) {
  const fs::path script = WriteScript("bad.txt", "load 2\nframes 2\npress Nowhere/Button\nhash\n");
  const Result r = Run("--headless --script '" + script.string() + "' " + DataArgs());
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("line 3: `press Nowhere/Button`"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
}

TEST_F(CommandLine, HeadlessDemonstrationPrintsALinePerSimulatedSecondThenTheResults) {
  // Between the per-second lines come lines about what happened (the control choice, "GO").
  auto perSecond = [](const Result& r) {
    return std::count_if(r.lines.begin(), r.lines.end(), [](const std::string& l) {
      return l.find(" speed ") != std::string::npos;
    });
  };
  const Result r = Run("--headless --seconds 3 --seed 1 " + DataArgs());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(perSecond(r), 3) << r.out;
  ASSERT_GE(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[r.lines.size() - 2].rfind("results: ", 0), 0u) << r.out;
  EXPECT_EQ(r.lines.back().rfind("state hash: ", 0), 0u) << r.out;
  const Result byFrames = Run("--headless --frames 45 " + DataArgs());
  ASSERT_EQ(byFrames.exitCode, 0) << byFrames.err;
  EXPECT_EQ(perSecond(byFrames), 2) << "one at 30 frames and one at the end\n" << byFrames.out;
}

// The demonstration speaks as a player would, and its run ends the way a run on the road ends,
// so a stretch of high speed still open when the time is up counts in the results.
TEST_F(CommandLine, HeadlessDemonstrationSpeaksThePlayersWordsAndCountsTheOpenStretch) {
  const Result r = Run("--headless --seconds 20 --seed 1 " + DataArgs());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  bool countdown = false, riding = false;
  for (const std::string& line : r.lines) {
    countdown |= line.find(" countdown ") != std::string::npos;
    riding |= line.find(" riding ") != std::string::npos;
    for (const char* state : {" none ", " move ", " pause ", " gameOver "})
      EXPECT_EQ(line.find(state), std::string::npos) << line;
  }
  EXPECT_TRUE(countdown && riding) << r.out;
  ASSERT_GE(r.lines.size(), 2u);
  const std::string& results = r.lines[r.lines.size() - 2];
  EXPECT_EQ(results.find(" 0.0 s fast"), std::string::npos) << "20 s flat out: " << results;
  EXPECT_NE(results.find(" s fast"), std::string::npos) << results;
}

// Info lines go to the log file in the data folder; the terminal stays quiet unless asked.
TEST_F(CommandLine, TerminalShowsOnlyWarningsUnlessAskedWhileTheFileKeepsEverything) {
  const Result quiet = Run("--headless --frames 40 --seed 2 " + DataArgs());
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_TRUE(quiet.err.empty()) << quiet.err;
  const std::string log = ReadFile(dir_ / "data" / "lanesplit.log");
  EXPECT_NE(log.find("[info] random seed 2"), std::string::npos) << log;

  const std::string script =
      "--script '" + WriteScript("s.txt", "set int Seen 1\n").string() + "' ";
  for (const char* ask : {"--verbose", "--log-level info"}) {
    const Result loud = Run(std::string(ask) + " --seed 2 " + script + DataArgs());
    EXPECT_NE(loud.err.find("[info] random seed 2"), std::string::npos) << ask << loud.err;
  }
  const Result none = Run("--log-level off " + script + DataArgs());
  EXPECT_TRUE(none.err.empty()) << none.err;
}

TEST_F(CommandLine, DataFolderDefaultsToTheXdgFolderThenHome) {
  const std::string d = dir_.string();
  struct Case {
    std::string env;
    fs::path expected;
  } cases[] = {
      {"XDG_DATA_HOME='" + d + "/xdg'", dir_ / "xdg" / "lanesplit"},
      {"-u XDG_DATA_HOME HOME='" + d + "/home'", dir_ / "home" / ".local" / "share" / "lanesplit"},
      // A relative XDG path is not trusted.
      {"XDG_DATA_HOME=relative HOME='" + d + "/home2'",
       dir_ / "home2" / ".local" / "share" / "lanesplit"},
  };
  const fs::path script = WriteScript("s.txt", "set int Seen 1\n");
  for (const Case& c : cases) {
    const Result r = Run("--script '" + script.string() + "'", c.env);
    EXPECT_EQ(r.exitCode, 0) << c.env << "\n" << r.err;
    EXPECT_TRUE(fs::exists(c.expected / "profile.db")) << c.env;
    EXPECT_TRUE(fs::exists(c.expected / "lanesplit.log")) << c.env;
  }
}

TEST_F(CommandLine, BadOptionsAreRefused) {
  const char* const cases[] = {
      "--frames -3",
      "--frames 0",
      "--screenshot shot.png",
      "--frames 3 --seconds 2",
      "--size 12",
      "--size 800x",
      "--log-level loud",
      "--script /nonexistent/script.txt",
      "--scene 99 --headless --frames 1",
      "--no-such-option",
      "--autopilot reckless",
      "--crash-after -2",
      "--crash-after nan",
      "--crash-after 1e40",
      "--seconds nan --headless",
      "--seconds inf --headless",
      "--config ''",
      "--replay '' --headless",
      "--record ''",
      "--seed -1 --headless --frames 1",
      "--seed 18446744073709551616 --headless --frames 1",
      "--seed 0x10 --headless --frames 1",
  };
  for (const char* args : cases) {
    const Result r = Run(std::string(args) + " " + DataArgs());
    EXPECT_NE(r.exitCode, 0) << args;
    EXPECT_FALSE(r.err.empty()) << args;
  }
}

// An empty folder name is not "the default folder": the player's real profile is not touched.
TEST_F(CommandLine, AnEmptyDataFolderIsRefused) {
  const std::string home = (dir_ / "home").string();
  const Result r = Run("--headless --frames 1 --data-dir ''",
                       "HOME='" + home + "' XDG_DATA_HOME='" + home + "'");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("--data-dir: must not be empty"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "home" / "lanesplit"));
}

// Whatever sits where the game reads a file, the run ends with a clear line and the profile
// keeps what it held.
TEST_F(CommandLine, FilesThatAreNotRegularFilesAreRefusedAndTheProfileIsKept) {
  const fs::path data = dir_ / "data";
  const fs::path seed = WriteScript("seed.txt", "set int Coin_ 77\n");
  const fs::path dump = WriteScript("dump.txt", "dump profile\n");
  // The advert controller of every scene reads the device id as it starts.
  const fs::path ride = WriteScript("ride.txt", "load 2\nframes 1\ndump profile\n");
  ASSERT_EQ(Run("--script '" + seed.string() + "' " + DataArgs()).exitCode, 0);

  const struct {
    const char* what;
    std::string args;
    const char* fifo;  // a FIFO put in the data folder under this name first, if any
    bool fails;
    const char* says;
  } cases[] = {
      {"settings from a device", "--config /dev/zero --script '" + dump.string() + "'", nullptr,
       false, "settings: cannot read \"/dev/zero\" (is a character device"},
      {"a script from a device", "--script /dev/urandom", nullptr, true,
       "cannot read scenario script \"/dev/urandom\": is a character device"},
      {"a FIFO as the device id", "--script '" + ride.string() + "'", "device-id", false,
       "(is a FIFO, not a regular file); using an id for this run only"},
      {"a FIFO as the log", "--script '" + dump.string() + "'", "lanesplit.log", false,
       "(it is not a regular file); logging to stderr only"},
      {"a recording from a device", "--headless --replay /dev/zero", nullptr, true,
       "cannot replay /dev/zero: cannot be read (is a character device"},
      {"a FIFO as a recording", "--headless --replay '" + (data / "ride.rec").string() + "'",
       "ride.rec", true, "cannot be read (is a FIFO, not a regular file)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fifo) {
      fs::remove(data / c.fifo);
      ASSERT_EQ(mkfifo((data / c.fifo).c_str(), 0600), 0);
    }
    const Result r = Run(c.args + " " + DataArgs());
    if (c.fifo) fs::remove(data / c.fifo);
    EXPECT_EQ(r.exitCode != 0, c.fails) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    const Result after = Run("--script '" + dump.string() + "' " + DataArgs());
    ASSERT_EQ(after.lines.size(), 1u) << after.err;
    if (!c.fails) {
      ASSERT_FALSE(r.lines.empty()) << r.err;
      EXPECT_EQ(json::parse(r.lines.back())["profile"]["Coin_"], 77);
    }
    EXPECT_EQ(json::parse(after.lines[0])["profile"]["Coin_"], 77);
  }
}

// The window's size is written like the profile's other files, to a fresh file renamed over the
// name: a FIFO there (which loading already refuses) is replaced, not opened and waited on at exit.
TEST_F(CommandLine, AFifoWhereTheWindowSizeIsKeptIsReplacedAtExit) {
  const fs::path data = dir_ / "data";
  fs::create_directories(data);
  ASSERT_EQ(mkfifo((data / "window.json").c_str(), 0600), 0);
  // `timeout` only ends a hang, so the run fails instead of waiting for ctest's limit. The GL
  // driver a sanitized window run unloads leaves allocations the leak check cannot place.
  const Result r = Run("--frames 3 --size 640x480 " + DataArgs(),
                       "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 timeout 60");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(fs::is_regular_file(data / "window.json")) << r.err;
  const json remembered = json::parse(ReadFile(data / "window.json"));
  EXPECT_EQ(remembered["width"], 640);
  EXPECT_EQ(remembered["height"], 480);
  for (const auto& e : fs::directory_iterator(data))
    EXPECT_EQ(e.path().filename().string().find("window.json."), std::string::npos)
        << "no temporary file is left: " << e.path();
}

// A recording replayed without a window: refused when made under other rules, cut short or
// damaged; otherwise the same results and state hash every time, and the player's profile is
// left alone.
TEST_F(CommandLine, ReplayRefusesForeignOrDamagedRecordingsAndRepeatsAGoodOne) {
  engine::InputRecording r;
  for (const auto& [name, value] :
       std::vector<std::pair<std::string, std::string>>{{"rules", "0-0000000000000000"},
                                                        {"seed", "5"},
                                                        {"scene", "2"},
                                                        {"mode", "-1"},
                                                        {"city", "-1"},
                                                        {"bike", "-1"},
                                                        {"autopilot", "1"},
                                                        {"crashAfter", "-1"},
                                                        {"width", "1280"},
                                                        {"height", "720"},
                                                        {"settings", ""}})
    r.SetMeta(name, value);
  for (int i = 0; i < 200; ++i) r.Add(engine::RecordedStep{engine::InputFrame{}, 1280, 720, ""});
  const fs::path file = dir_ / "ride.rec";
  auto replay = [&] {
    std::ofstream(file, std::ios::binary) << r.Serialize();
    return Run("--headless --replay '" + file.string() + "' " + DataArgs());
  };

  const Result foreign = replay();
  EXPECT_EQ(foreign.exitCode, 1);
  const std::string plays = "this one plays ";
  const size_t at = foreign.err.find(plays);
  ASSERT_NE(at, std::string::npos) << foreign.err;
  EXPECT_NE(foreign.err.find("other rules"), std::string::npos) << foreign.err;
  r.SetMeta("rules",
            foreign.err.substr(at + plays.size(), foreign.err.find('\n', at) - at - plays.size()));

  const Result first = replay();  // its outcome is not in the file yet: it differs, and says so
  EXPECT_EQ(first.exitCode, 3) << first.err;
  ASSERT_GE(first.lines.size(), 2u) << first.out;
  const std::string results = first.lines[first.lines.size() - 2];
  const std::string hash = first.lines.back();
  ASSERT_EQ(results.rfind("results: ", 0), 0u) << first.out;
  ASSERT_EQ(hash.rfind("state hash: ", 0), 0u) << first.out;
  r.results = results.substr(9);
  r.stateHash = std::stoull(hash.substr(12), nullptr, 16);
  for (int run = 0; run < 2; ++run) {
    const Result same = replay();
    EXPECT_EQ(same.exitCode, 0) << same.err;
    ASSERT_GE(same.lines.size(), 2u) << same.out;
    EXPECT_EQ(same.lines.back(), hash);
    EXPECT_EQ(same.lines[same.lines.size() - 2], results);
  }
  EXPECT_FALSE(fs::exists(dir_ / "data" / "profile.db")) << "a replay opened the player's profile";

  const std::string good = r.Serialize();
  std::string flipped = good;
  flipped[good.find("step ") + 5] = '7';
  for (const auto& [text, says] : std::vector<std::pair<std::string, std::string>>{
           {good.substr(0, good.size() * 2 / 3), "cut short"}, {flipped, "damaged"}}) {
    std::ofstream(file, std::ios::binary) << text;
    const Result bad = Run("--headless --replay '" + file.string() + "' " + DataArgs());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("cannot replay"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find(says), std::string::npos) << bad.err;
    EXPECT_TRUE(bad.out.empty()) << bad.out;
  }
}

// A headless ride heard through the game's own mixer: the file holds the whole run in 16-bit
// stereo, the motor is heard from the countdown on, nothing reaches full scale, and the events
// list names the sounds the ride started (the accelerator's run-up and a close pass at least).
TEST_F(CommandLine, CaptureAudioWritesTheRidesSoundAndItsEvents) {
  const fs::path wav = dir_ / "ride.wav";
  const Result r =
      Run("--headless --seconds 14 --seed 3 --capture-audio '" + wav.string() + "' " + DataArgs(),
          "XDG_CACHE_HOME='" + (dir_ / "cache").string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string bytes = ReadFile(wav);
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  const size_t frames = (bytes.size() - 44) / 4;
  EXPECT_NEAR(static_cast<double>(frames) / 44100.0, 14.2, 0.2);
  int peak = 0;
  std::vector<int> loudestPerSecond;
  for (size_t i = 0; i < frames * 2; ++i) {
    int16_t v;
    std::memcpy(&v, bytes.data() + 44 + 2 * i, 2);
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    if (i / (2 * 44100) >= loudestPerSecond.size()) loudestPerSecond.push_back(0);
    loudestPerSecond.back() = std::max(loudestPerSecond.back(), std::abs(static_cast<int>(v)));
  }
  EXPECT_LT(peak, 32767) << "the limiter keeps every sample under full scale";
  for (size_t s = 0; s < loudestPerSecond.size(); ++s)
    EXPECT_GT(loudestPerSecond[s], 300) << "a silent second at " << s << " s";
  const std::string events = ReadFile(wav.string() + ".events");
  for (const char* source : {"Bike_idle_sound", "BIkeAccelarator_sound_First", "BikePassSound"})
    EXPECT_NE(events.find(source), std::string::npos) << source << "\n" << events;
}

// The ride's running sounds (motor, wind, traffic) follow "Sound" like every cue: switched off,
// a whole ride starts nothing but the music, which follows "Music".
TEST_F(CommandLine, WithSoundOffARideStartsNoSoundAtAll) {
  for (const int sound : {0, 1}) {
    SCOPED_TRACE(sound);
    const fs::path script = WriteScript("ride.txt", fmt::format(R"(seed 9
set string _FirstTimeStartGme _NotFirstTime
set int Sound {}
load 2
seconds 3.5
press Canvas/BottomElement/AccelaratorBtn
seconds 10
)",
                                                                sound));
    const fs::path wav = dir_ / "ride.wav";
    const Result r = Run(
        "--script '" + script.string() + "' --capture-audio '" + wav.string() + "' " + DataArgs(),
        "XDG_CACHE_HOME='" + (dir_ / "cache").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::set<std::string> started;
    std::istringstream events(ReadFile(wav.string() + ".events"));
    for (std::string t, source; events >> t >> source;) started.insert(source);
    started.erase("ShowRoomBackGround");
    if (sound == 0) {
      for (const char* source : {"BIkeAccelarator_sound_First", "Wind", "SoundManager"})
        EXPECT_EQ(started.count(source), 1u) << source;  // SoundManager: the traffic's voices
    } else {
      EXPECT_TRUE(started.empty()) << *started.begin();
    }
  }
}

TEST_F(CommandLine, HelpListsTheOptionsAndTheKeysInPlainWords) {
  const Result r = Run("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* option :
       {"--headless", "--script",     "--seed",      "--data-dir",    "--scene",
        "--frames",   "--seconds",    "--log-level", "--verbose",     "--fullscreen",
        "--size",     "--screenshot", "--autopilot", "--crash-after", "--mode",
        "--city",     "--bike",       "--record",    "--replay",      "--capture-audio"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  // The parser's own notes ("FILE:FILE", "INT:NONNEGATIVE", "Excludes:") mean nothing to a player.
  for (const char* note : {"INT", "FLOAT", "TEXT", ":FILE", "NONNEGATIVE", "Excludes", "Needs"})
    EXPECT_EQ(r.out.find(note), std::string::npos) << note << "\n" << r.out;
  for (const char* key : {"Escape", "Enter", "Tab", "F11", "gamepad", "steer", "boost"})
    EXPECT_NE(r.out.find(key), std::string::npos) << key;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_LE(line.size(), 80u) << "fits a terminal: " << line;
}

}  // namespace

namespace {

// The content is the one --content names, else LANESPLIT_CONTENT_DIR's, else the installed or
// the source tree's; a named folder that holds no data is read as it is (and says so), never
// quietly swapped for other content.
TEST_F(CommandLine, ContentComesFromTheOptionThenTheEnvironment) {
  fs::create_directories(dir_ / "mine" / "data");
  fs::create_directories(dir_ / "env" / "data");
  const std::string mine = (dir_ / "mine").string(), env = (dir_ / "env").string();
  const struct {
    std::string args, env, folder, how;
  } cases[] = {
      {"--content '" + mine + "'", "LANESPLIT_CONTENT_DIR='" + env + "'", mine, "--content"},
      {"", "LANESPLIT_CONTENT_DIR='" + env + "'", env, "LANESPLIT_CONTENT_DIR"},
      {"", "-u LANESPLIT_CONTENT_DIR", LANESPLIT_SOURCE_DIR "/content", "the source tree"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const Result r = Run("--headless --frames 2 --verbose " + c.args + " " + DataArgs(), c.env);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("content: \"" + c.folder + "\" (" + c.how + ")"), std::string::npos)
        << r.err;
    const bool empty = c.how != "the source tree";
    EXPECT_EQ(r.err.find("cannot read \"" + c.folder + "/data/ride.json\"") != std::string::npos,
              empty)
        << r.err;
  }
  const Result missing = Run("--headless --frames 2 --content '" + (dir_ / "none").string() + "'");
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.err.find("--content"), std::string::npos) << missing.err;
}

}  // namespace
