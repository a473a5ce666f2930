#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/profile/Profile.h"

using engine::Profile;
namespace Log = engine::Log;
namespace fs = std::filesystem;

namespace {

// Takes the raw bytes, so a file can be compared exactly before and after Open. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The stream is a temporary that dies at the end of this statement, so the bytes are flushed and
  // the file is closed before the caller goes on.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Builds a SQLite file the way some other program would, to feed Open things that are not ours.
void MakeDatabase(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  // ASSERT_* needs a function returning void, and a failure here leaves this helper, not the test
  // that called it.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real profile with enough keys to span several database pages.
void MakeLargeProfile(const fs::path& path) {
  ASSERT_TRUE(Profile::Open(path.string()));
  for (int i = 0; i < 300; ++i) {
    // Values are 40 copies of one letter, cycling through the alphabet: i = 27 gives 27 % 26 = 1,
    // so 'b'. The values alone come to 300 * 40 = 12000 bytes, which is what spreads the rows over
    // several pages.
    Profile::SetString("Bike_" + std::to_string(i) + "_Body_Color", std::string(40, 'a' + i % 26));
  }
  // Callers go on to cut or overwrite the file, so no connection may still be holding it.
  Profile::Close();
}

// Gives a test a private folder, a profile path inside it and a record of what was logged. It
// starts with no profile open, so a test that skips Open works on the in-memory profile.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store outlives a single test, so keys left in memory by an earlier one would otherwise
    // show up here.
    Profile::Close();
    // The process id and test name keep test processes running at the same time out of each
    // other's folders. A folder left behind under the same name is deleted before use.
    folder_ = fs::temp_directory_path() /
              ("lanesplit-profile-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = folder_ / "profile.db";
    // The callback keeps a pointer to this fixture, so it must be removed before the fixture is
    // destroyed; TearDown does that.
    Log::SetCapture([this](Log::Level level, std::string_view text) {
      lines_.emplace_back(level, std::string(text));
    });
  }

  void TearDown() override {
    Log::SetCapture(nullptr);
    // Closed before the folder is deleted, so that SQLite is not left with an open connection to a
    // removed file.
    Profile::Close();
    fs::remove_all(folder_);
  }

  // The level must match exactly and the text may appear anywhere in the line, so a warning does
  // not satisfy a search for an error.
  bool Logged(Log::Level level, const std::string& fragment) const {
    for (const auto& [lineLevel, text] : lines_) {
      if (lineLevel == level && text.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  // Files the profile was moved aside to (not their journals).
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      const bool journal = name.ends_with("-wal") || name.ends_with("-shm");
      // A name like profile.db.corrupt-1 counts, while profile.db.corrupt-1-wal does not.
      // Directory order is unspecified, so callers check that there is exactly one result before
      // using the first.
      if (name.starts_with("profile.db.corrupt-") && !journal) found.push_back(entry.path());
    }
    return found;
  }

  fs::path folder_;
  // SetUp does not create this file; a test decides whether Open finds something here.
  fs::path path_;
  // Log lines in the order they arrived. Tests that loop over cases clear it, so that a line from
  // an earlier case cannot satisfy a later check.
  std::vector<std::pair<Log::Level, std::string>> lines_;
};

TEST_F(ProfileTest, FreshProfileAnswersDefaults) {
  ASSERT_TRUE(Profile::Open(path_.string()));
  EXPECT_TRUE(Profile::IsOpen());
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_EQ(Profile::GetInt("Coin_"), 0);
  EXPECT_EQ(Profile::GetInt("TotalBikeBuy", 1), 1);
  EXPECT_EQ(Profile::GetFloat("level", 1.0f), 1.0f);
  EXPECT_EQ(Profile::GetFloat("Score_One_Way"), 0.0f);
  EXPECT_EQ(Profile::GetString("_FirstTimeStartGme"), "");
  EXPECT_EQ(Profile::GetString("HaveAd_icon", "0"), "0");
  // Reading with a default must not store that default, so the profile still has no entries after
  // the reads above.
  EXPECT_TRUE(Profile::All().empty());
}

// Every value comes back exactly, including across closing and reopening the file, and keys
// that look like SQL or LIKE patterns are plain keys.
TEST_F(ProfileTest, ValuesSurviveReopenBitForBit) {
  // As LIKE patterns, "a_c" would also match "abc", and "a%" would match both. Their values
  // differ, so a lookup that mixes them up returns the wrong number.
  const std::pair<std::string, int> ints[] = {{"Coin_", 123456}, {"min", INT_MIN},
                                              {"max", INT_MAX},  {"neg", -1},
                                              {"zero", 0},       {"a_c", 1},
                                              {"abc", 2},        {"a%", 3},
                                              {"", 4},           {"'; DROP TABLE profile; --", 5}};
  // These are values that a conversion through text or a plain comparison tends to lose: negative
  // zero, the smallest denormal, infinity and a NaN with its own payload bits. "whole" has no
  // fraction but must still come back as a float.
  const std::pair<std::string, float> floats[] = {
      {"level", 3.75f},
      {"third", 1.0f / 3.0f},
      {"tenth", 0.1f},
      {"negzero", -0.0f},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"huge", FLT_MAX},
      {"lowest", -FLT_MAX},
      {"inf", INFINITY},
      {"nan", std::bit_cast<float>(0x7fc12345u)},
      {"whole", 16777216.0f}};
  // The "nul" entry passes its length of 3 explicitly, because building it from the literal alone
  // would stop at the zero byte and keep just "a".
  const std::pair<std::string, std::string> strings[] = {{"empty", ""},
                                                         {"paint", "0.5 0.25 1 1"},
                                                         {"utf8", "Überholen \xe2\x9c\x93"},
                                                         {"nul", std::string("a\0b", 3)},
                                                         {"quotes", "it's \"quoted\""},
                                                         {"long", std::string(100000, 'x')}};

  const auto verify = [&](const char* when) {
    SCOPED_TRACE(when);
    // The fallback 77 is not among the stored values, so a missing key cannot pass by returning
    // its default. The same goes for the float and string fallbacks below.
    for (const auto& [key, v] : ints) EXPECT_EQ(Profile::GetInt(key, 77), v) << key;
    for (const auto& [key, v] : floats) {
      // Bits are compared because == would accept 0.0 for -0.0 and would reject a NaN even when it
      // came back intact.
      EXPECT_EQ(std::bit_cast<uint32_t>(Profile::GetFloat(key, 77.0f)), std::bit_cast<uint32_t>(v))
          << key;
    }
    for (const auto& [key, v] : strings) EXPECT_EQ(Profile::GetString(key, "default"), v) << key;
  };

  // Neither "new" nor "folder" exists yet, so Open has to create the missing parent folders.
  ASSERT_TRUE(Profile::Open((folder_ / "new" / "folder" / "profile.db").string()));
  for (const auto& [key, v] : ints) Profile::SetInt(key, v);
  for (const auto& [key, v] : floats) Profile::SetFloat(key, v);
  for (const auto& [key, v] : strings) Profile::SetString(key, v);
  verify("before closing");

  Profile::Close();
  EXPECT_FALSE(Profile::IsOpen());
  ASSERT_TRUE(Profile::Open((folder_ / "new" / "folder" / "profile.db").string()));
  verify("after reopening");
  // The three lists share no key, so 10 + 10 + 6 = 26 entries are expected; fewer would mean that
  // two keys were merged.
  EXPECT_EQ(Profile::All().size(), std::size(ints) + std::size(floats) + std::size(strings));
}

TEST_F(ProfileTest, ReadingWithAnotherTypeAnswersTheDefault) {
  Profile::SetInt("TotalNose", 3);
  Profile::SetFloat("nose", 2.5f);
  Profile::SetString("Bike_7_Body_Color", "1 0 0 1");

  struct Case {
    const char* key;
    // Returns true when the wrong-typed read gave the fallback. The fallbacks differ from the
    // stored values, so a silent conversion is caught: the int 3 read as a float would give 3.0,
    // not -1.0.
    std::function<bool()> readsDefault;
  };
  const Case cases[] = {
      {"TotalNose", [] { return Profile::GetFloat("TotalNose", -1.0f) == -1.0f; }},
      {"TotalNose", [] { return Profile::GetString("TotalNose", "d") == "d"; }},
      {"nose", [] { return Profile::GetInt("nose", -1) == -1; }},
      {"nose", [] { return Profile::GetString("nose") == ""; }},
      {"Bike_7_Body_Color", [] { return Profile::GetInt("Bike_7_Body_Color", 9) == 9; }},
      {"Bike_7_Body_Color", [] { return Profile::GetFloat("Bike_7_Body_Color", 9.0f) == 9.0f; }},
  };
  for (const Case& c : cases) {
    // Two cases in a row use the same key, so the debug line of the first must not count for the
    // second.
    lines_.clear();
    EXPECT_TRUE(c.readsDefault()) << c.key;
    EXPECT_TRUE(Logged(Log::Level::Debug, c.key)) << "no debug line for " << c.key;
  }
  // The right type still reads the value: a wrong-typed read changes nothing.
  EXPECT_EQ(Profile::GetInt("TotalNose"), 3);
  EXPECT_EQ(Profile::GetFloat("nose"), 2.5f);
  EXPECT_EQ(Profile::GetString("Bike_7_Body_Color"), "1 0 0 1");
}

TEST_F(ProfileTest, WritingAnotherTypeReplacesTheKeysType) {
  Profile::SetInt("App_ID", 4);
  Profile::SetString("App_ID", "four");
  // A key has one value with one type. Once the string is stored the old 4 is gone, and an int
  // read falls back to -1.
  EXPECT_EQ(Profile::GetInt("App_ID", -1), -1);
  EXPECT_EQ(Profile::GetString("App_ID"), "four");
  const std::vector<Profile::Entry> all = Profile::All();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].type, Profile::Type::String);
}

TEST_F(ProfileTest, AllListsEveryKeyWithItsTypeSortedByKey) {
  ASSERT_TRUE(Profile::Open(path_.string()));
  Profile::SetFloat("level", 2.5f);
  Profile::SetInt("Coin_", 500);
  Profile::SetString("_FirstTimeStartGme", "_NotFirstTime");
  Profile::SetInt("Bike_Lock_2", 1);
  Profile::SetInt("Coin_", 650);  // an update must not add a second row

  const std::vector<Profile::Entry> all = Profile::All();
  ASSERT_EQ(all.size(), 4u);
  // Keys sort by byte value, with capitals before '_' and '_' before lowercase: 'B' is 0x42, 'C'
  // 0x43, '_' 0x5F and 'l' 0x6C. An order that ignored case would put "_FirstTimeStartGme" first.
  EXPECT_EQ(all[0].key, "Bike_Lock_2");
  EXPECT_EQ(all[1].key, "Coin_");
  EXPECT_EQ(all[1].type, Profile::Type::Int);
  EXPECT_EQ(all[1].intValue, 650);
  EXPECT_EQ(all[2].key, "_FirstTimeStartGme");
  EXPECT_EQ(all[2].type, Profile::Type::String);
  EXPECT_EQ(all[2].stringValue, "_NotFirstTime");
  EXPECT_EQ(all[3].key, "level");
  EXPECT_EQ(all[3].type, Profile::Type::Float);
  EXPECT_EQ(all[3].floatValue, 2.5f);
}

// Anything that is not a readable profile is kept aside untouched, and the player gets a fresh
// profile instead of a crash or a half-read one.
TEST_F(ProfileTest, UnusableFilesAreMovedAsideAndAFreshProfileStarts) {
  // One kind of unusable file: a label for failure messages, and a function that creates the file
  // at the given path.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"random bytes",
       [](const fs::path& p) {
         // The fixed seed produces the same bytes on every run, so a failure can be repeated.
         std::mt19937 gen(1);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(gen());
         WriteBytes(p, bytes);
       }},
      {"text file", [](const fs::path& p) { WriteBytes(p, "coins=500\n"); }},
      {"another program's database",
       [](const fs::path& p) {
         // A perfectly valid SQLite file, so being able to open it as a database is not enough to
         // accept it as a profile.
         MakeDatabase(p,
                      "CREATE TABLE scores(name TEXT, points INTEGER);"
                      "INSERT INTO scores VALUES('x', 1);");
       }},
      {"our marker but a newer version",
       [](const fs::path& p) {
         // Has the marker and a profile table, yet must be refused because of its user_version of
         // 2.
         MakeDatabase(p,
                      "CREATE TABLE profile(key TEXT PRIMARY KEY, type INTEGER NOT NULL,"
                      " ivalue INTEGER, fvalue REAL, svalue TEXT);"
                      "PRAGMA application_id = 1280528460; PRAGMA user_version = 2;");
       }},
      {"our marker without our table",
       [](const fs::path& p) {
         // Marker and version alone do not make a profile; the table has to be there too.
         MakeDatabase(p,
                      "CREATE TABLE other(x);"
                      "PRAGMA application_id = 1280528460; PRAGMA user_version = 1;");
       }},
      {"profile cut short",
       [](const fs::path& p) {
         MakeLargeProfile(p);
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
      {"profile cut one byte short",
       [](const fs::path& p) {
         MakeLargeProfile(p);
         // Losing one byte leaves the last page incomplete, although nearly all of the content is
         // still readable.
         fs::resize_file(p, fs::file_size(p) - 1);
       }},
      {"profile with a damaged page",
       [](const fs::path& p) {
         MakeLargeProfile(p);
         std::string bytes = ReadBytes(p);
         ASSERT_GT(bytes.size(), 3u * 4096u);
         // With 4096-byte pages this overwrites bytes 4104 to 8191, which is the second page apart
         // from its first 8 bytes. The file header in the first page stays intact, so the damage
         // cannot be found by looking at the header alone.
         for (size_t i = 4096 + 8; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(p, bytes);
       }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left its profile open and a moved file in the folder. Both must go, or the
    // count of moved files below would be wrong.
    Profile::Close();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    c.make(path_);
    const std::string original = ReadBytes(path_);
    lines_.clear();

    ASSERT_TRUE(Profile::Open(path_.string()));
    EXPECT_TRUE(Profile::IsOpen());
    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of binary bytes.
    EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the moved file must be kept as it was";
    EXPECT_TRUE(Logged(Log::Level::Warn, aside[0].string()));

    EXPECT_TRUE(Profile::All().empty());
    EXPECT_EQ(Profile::GetInt("Coin_", 0), 0);
    // Writing, closing and reopening shows that the replacement file is itself recognised as a
    // valid profile.
    Profile::SetInt("Coin_", 42);
    Profile::Close();
    ASSERT_TRUE(Profile::Open(path_.string()));
    EXPECT_EQ(Profile::GetInt("Coin_"), 42);
    EXPECT_EQ(AsideFiles().size(), 1u) << "a good fresh profile must not be moved aside again";
  }
}

// A foreign database whose last writes still sit in its write-ahead log: the log has to move
// with it, or SQLite would replay it into the fresh profile.
TEST_F(ProfileTest, PendingWriteAheadLogMovesAsideWithItsFile) {
  const fs::path source = folder_ / "foreign.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
  // In WAL mode a commit goes to the "-wal" file first, so the table and its row may not be in the
  // main file yet.
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; CREATE TABLE scores(x);"
                         "INSERT INTO scores VALUES(1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Copied while the connection is open, before closing checkpoints the log away.
  fs::copy_file(source, path_);
  // SQLite finds the log by the database's name plus "-wal", so the copy has to be renamed to
  // match path_.
  fs::copy_file(source.string() + "-wal", path_.string() + "-wal");
  sqlite3_close(db);

  ASSERT_TRUE(Profile::Open(path_.string()));
  const std::vector<fs::path> aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(fs::exists(aside[0].string() + "-wal"));
  EXPECT_TRUE(Profile::All().empty());
  Profile::SetString("k", "v");
  EXPECT_EQ(Profile::GetString("k"), "v");
}

TEST_F(ProfileTest, EmptyFileIsAFreshProfileNotADamagedOne) {
  WriteBytes(path_, "");
  ASSERT_TRUE(Profile::Open(path_.string()));
  // The file must be taken over in place, with nothing moved aside and no warning logged.
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_FALSE(Logged(Log::Level::Warn, "profile"));
  Profile::SetFloat("nose", 4.5f);
  EXPECT_EQ(Profile::GetFloat("nose", 5.0f), 4.5f);
}

TEST_F(ProfileTest, UnusablePathKeepsTheProfileInMemory) {
  WriteBytes(folder_ / "file", "not a folder");
  // The first path needs a folder where a regular file stands, and the second is itself a folder.
  const std::string paths[] = {(folder_ / "file" / "profile.db").string(), folder_.string(), ""};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    lines_.clear();
    EXPECT_FALSE(Profile::Open(path));
    EXPECT_FALSE(Profile::IsOpen());
    EXPECT_TRUE(Logged(Log::Level::Error, "profile"));
    // A failed Open still leaves a working profile. IsOpen being false means that no file backs
    // it, not that sets and gets fail.
    Profile::SetInt("Coin_", 10);
    EXPECT_EQ(Profile::GetInt("Coin_"), 10);
  }
  EXPECT_TRUE(AsideFiles().empty()) << "nothing here is a damaged profile";
}

TEST_F(ProfileTest, WithoutOpenTheProfileWorksInMemory) {
  EXPECT_FALSE(Profile::IsOpen());
  Profile::SetInt("Coin_", 5);
  Profile::SetString("_FirstTimeStartGme", "_NotFirstTime");
  EXPECT_EQ(Profile::GetInt("Coin_"), 5);
  EXPECT_EQ(Profile::All().size(), 2u);
  // Closing the memory profile forgets it, as a new process would.
  Profile::Close();
  EXPECT_EQ(Profile::GetInt("Coin_"), 0);
}

// A value committed before a natural pause (a scene load, the app going to the background) lives
// in the profile file proper: damage to the write-ahead log, which SQLite cannot tell from a log
// that ends early, no longer takes it back when the process was killed afterwards.
TEST_F(ProfileTest, ValuesCommittedBeforeAPauseOutliveADamagedWriteAheadLog) {
  const struct {
    const char* what;
    void (*pause)(engine::Engine&);
  } cases[] = {
      {"a scene load",
       [](engine::Engine& e) {
         engine::SceneManager::Register(1, "Empty", [] {});
         engine::SceneManager::LoadScene(1);
         e.Frame(1.0f / 30);
         e.Frame(1.0f / 30);
       }},
      {"the app going to the background", [](engine::Engine& e) { e.SetApplicationPaused(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Profile::Close();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      Log::SetCapture(nullptr);
      if (!Profile::Open(path_.string())) _exit(2);
      engine::Engine engine;
      Profile::SetInt("Coin_", 1500);
      c.pause(engine);
      kill(getpid(), SIGKILL);
      _exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    // Every byte of the log after its header garbled, as a bad sector or a careless copy would.
    const fs::path wal = path_.string() + "-wal";
    if (fs::exists(wal) && fs::file_size(wal) > 32) {
      std::string bytes = ReadBytes(wal);
      for (size_t i = 32; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
      WriteBytes(wal, bytes);
    }
    ASSERT_TRUE(Profile::Open(path_.string()));
    EXPECT_EQ(Profile::GetInt("Coin_"), 1500);
  }
}

// A set that has returned survives the process dying straight after, without any chance to
// close the file or flush anything.
TEST_F(ProfileTest, SetsSurviveAKilledProcess) {
  Profile::Close();  // the child must not inherit an open connection
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Log::SetCapture(nullptr);
    // The child reports trouble through _exit codes instead of assertions. Returning from the test
    // body would run TearDown in the child and delete the folder that the parent is about to
    // check.
    if (!Profile::Open(path_.string())) _exit(2);
    for (int coins = 1; coins <= 20; ++coins) Profile::SetInt("Coin_", coins * 100);
    Profile::SetFloat("level", 7.25f);
    Profile::SetString("_FirstTimeStartGme", "_NotFirstTime");
    // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save anything.
    kill(getpid(), SIGKILL);
    _exit(3);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Separates the intended death from an ordinary exit, where code 2 means that the child could
  // not open the profile.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  ASSERT_TRUE(Profile::Open(path_.string()));
  // The last of the twenty sets stored 20 * 100 = 2000; a smaller multiple of 100 would mean that
  // later sets were lost.
  EXPECT_EQ(Profile::GetInt("Coin_"), 2000);
  EXPECT_EQ(Profile::GetFloat("level", 1.0f), 7.25f);
  EXPECT_EQ(Profile::GetString("_FirstTimeStartGme"), "_NotFirstTime");
  EXPECT_TRUE(AsideFiles().empty());
}

}  // namespace

namespace {

// Reads PRAGMA data_version on `db`: it changes when another connection commits.
int DataVersion(sqlite3* db) {
  // The number is meaningful when compared with an earlier one from the same connection, so
  // callers keep `db` open between two reads. A result of -1 means that the query failed.
  sqlite3_stmt* stmt = nullptr;
  int version = -1;
  if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    version = sqlite3_column_int(stmt, 0);
  // Finalizing a null statement does nothing, so this also holds when preparing failed.
  sqlite3_finalize(stmt);
  return version;
}

// A set of what the file already holds commits nothing (no disk sync for it); a different value,
// another type or a float of other bits still lands, and so does a value another copy of the game
// changed in between, since the comparison is with the file and not with a remembered copy.
TEST_F(ProfileTest, SettingTheStoredValueWritesNothingYetEveryChangeLands) {
  ASSERT_TRUE(Profile::Open(path_.string()));
  Profile::SetInt("Coin_", 7);
  Profile::SetFloat("Nose", 0.0f);
  Profile::SetString("Color", "1 0 0 1");
  // Stays open through both loops, because it is the observer whose data_version reveals commits
  // made by Profile.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  const std::pair<const char*, std::function<void()>> sets[] = {
      {"int", [] { Profile::SetInt("Coin_", 7); }},
      {"float", [] { Profile::SetFloat("Nose", 0.0f); }},
      {"string", [] { Profile::SetString("Color", "1 0 0 1"); }},
      {"in a transaction", [] { Profile::Transaction([] { Profile::SetInt("Coin_", 7); }); }}};
  for (const auto& [what, set] : sets) {
    const int before = DataVersion(other);
    set();
    EXPECT_EQ(DataVersion(other), before) << what << ": an unchanged value was written";
  }

  // The last two are the subtle ones. -0.0f equals the stored 0.0f under ==, so comparing by value
  // would skip the write. Coin_ holds the int 8 by the time the string "8" is set, so comparing as
  // text would skip that one.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"int", [] { Profile::SetInt("Coin_", 8); }},
      {"negative zero", [] { Profile::SetFloat("Nose", -0.0f); }},
      {"another type", [] { Profile::SetString("Coin_", "8"); }}};
  for (const auto& [what, change] : changes) {
    const int before = DataVersion(other);
    change();
    EXPECT_NE(DataVersion(other), before) << what << ": a change was not written";
  }
  EXPECT_TRUE(std::signbit(Profile::GetFloat("Nose", 1.0f)));
  EXPECT_EQ(Profile::GetString("Coin_"), "8");

  // Changes Color behind Profile's back. The set that follows repeats what Profile itself wrote
  // last, so it lands only if the comparison is made with the file.
  ASSERT_EQ(sqlite3_exec(other, "UPDATE profile SET svalue = '0 0 1 1' WHERE key = 'Color'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  Profile::SetString("Color", "1 0 0 1");
  sqlite3_close(other);
  Profile::Close();
  ASSERT_TRUE(Profile::Open(path_.string()));
  EXPECT_EQ(Profile::GetString("Color"), "1 0 0 1");
}

// Reads come from memory once a key is known, written through to the file at each set; another
// copy of the game's commit is seen by the next transaction, so a purchase never spends coins
// from an old count.
TEST_F(ProfileTest, ReadsAreRememberedWritesGoThroughAndTransactionsSeeOtherCopies) {
  ASSERT_TRUE(Profile::Open(path_.string()));
  EXPECT_EQ(Profile::GetInt("Coin_", -1), -1);  // remembered as missing...
  Profile::SetInt("Coin_", 100);                // ...until it is written
  EXPECT_EQ(Profile::GetInt("Coin_", -1), 100);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  const auto otherReads = [other] {
    sqlite3_stmt* stmt = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(other, "SELECT ivalue FROM profile WHERE key = 'Coin_'", -1, &stmt,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
  };
  EXPECT_EQ(otherReads(), 100) << "a set must be in the file when it returns";

  ASSERT_EQ(sqlite3_exec(other, "UPDATE profile SET ivalue = 40 WHERE key = 'Coin_'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(Profile::GetInt("Coin_"), 100) << "a plain read answers from memory";
  int seen = 0;
  EXPECT_TRUE(Profile::Transaction([&] {
    seen = Profile::GetInt("Coin_");
    Profile::SetInt("Coin_", seen - 30);
  }));
  EXPECT_EQ(seen, 40);
  EXPECT_EQ(otherReads(), 10);
  EXPECT_EQ(Profile::GetInt("Coin_"), 10);
  sqlite3_close(other);
}

// Changes of several keys: all of them land, or none.
TEST_F(ProfileTest, TransactionLandsEveryWriteTogether) {
  ASSERT_TRUE(Profile::Open(path_.string()));
  Profile::SetInt("Coin_", 1000);
  Profile::SetFloat("level", 2.5f);

  int seenInside = 0;
  EXPECT_TRUE(Profile::Transaction([&] {
    // Reads and writes inside the same transaction: 1000 + 656 = 1656.
    Profile::SetInt("Coin_", Profile::GetInt("Coin_") + 656);
    seenInside = Profile::GetInt("Coin_");  // its own write, before the commit
    Profile::SetFloat("level", 3.96f);
    Profile::SetString("Bike_3_Body_Color", "1 0 0 1");
  }));
  EXPECT_EQ(seenInside, 1656);

  // Reopening shows that the writes were committed to the file and not just visible to the
  // connection that made them.
  Profile::Close();
  ASSERT_TRUE(Profile::Open(path_.string()));
  EXPECT_EQ(Profile::GetInt("Coin_"), 1656);
  EXPECT_EQ(Profile::GetFloat("level"), 3.96f);
  EXPECT_EQ(Profile::GetString("Bike_3_Body_Color"), "1 0 0 1");
}

// A change that throws, directly or from a nested transaction, leaves the profile as it was,
// new keys included; the nested one joins the outer one instead of landing early.
TEST_F(ProfileTest, TransactionThatThrowsLeavesNothingBehind) {
  ASSERT_TRUE(Profile::Open(path_.string()));
  Profile::SetInt("Coin_", 1000);
  // The entry count catches a leftover row that the two key checks would miss.
  const auto expectUntouched = [] {
    EXPECT_EQ(Profile::GetInt("Coin_"), 1000);
    EXPECT_EQ(Profile::GetInt("Bike_Lock_2", -1), -1);
    EXPECT_EQ(Profile::All().size(), 1u);
  };

  // The exception has to reach the caller after the writes are undone, so the caller learns that
  // the change did not happen.
  EXPECT_THROW(Profile::Transaction([] {
                 Profile::SetInt("Coin_", 0);
                 Profile::SetInt("Bike_Lock_2", 1);
                 throw std::runtime_error("purchase failed half-way");
               }),
               std::runtime_error);
  expectUntouched();

  EXPECT_THROW(Profile::Transaction([] {
                 // The inner call reports success although nothing is final yet; its write is
                 // still discarded when the outer change throws.
                 EXPECT_TRUE(Profile::Transaction([] { Profile::SetInt("Bike_Lock_2", 1); }));
                 Profile::SetInt("Coin_", 0);
                 throw std::runtime_error("after the inner change");
               }),
               std::runtime_error);
  expectUntouched();

  // The profile is usable afterwards: nothing is left open.
  EXPECT_TRUE(Profile::Transaction([] { Profile::SetInt("Coin_", 7); }));
  Profile::Close();
  ASSERT_TRUE(Profile::Open(path_.string()));
  EXPECT_EQ(Profile::GetInt("Coin_"), 7);
}

// The process dying in the middle of a change leaves the file as it was before the change.
TEST_F(ProfileTest, TransactionKilledHalfWayLeavesThePreviousValues) {
  ASSERT_TRUE(Profile::Open(path_.string()));
  Profile::SetInt("Coin_", 1000);
  Profile::SetFloat("level", 2.5f);
  // Closed before the fork, since an SQLite connection must not be carried into a child process.
  Profile::Close();

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Log::SetCapture(nullptr);
    if (!Profile::Open(path_.string())) _exit(2);
    Profile::Transaction([] {
      Profile::SetInt("Coin_", 1656);
      Profile::SetFloat("level", 3.96f);
      // Runs inside the change, after both writes and before Transaction can commit them.
      kill(getpid(), SIGKILL);
    });
    _exit(3);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

  ASSERT_TRUE(Profile::Open(path_.string()));
  EXPECT_EQ(Profile::GetInt("Coin_"), 1000);
  EXPECT_EQ(Profile::GetFloat("level"), 2.5f);
  // Whatever the interrupted transaction left on disk must be recovered from, not mistaken for a
  // damaged profile.
  EXPECT_TRUE(AsideFiles().empty());
}

// A second connection holding the write lock (another copy of the game) makes the transaction
// give up without running any of its change.
TEST_F(ProfileTest, TransactionThatCannotStartChangesNothing) {
  ASSERT_TRUE(Profile::Open(path_.string()));
  Profile::SetInt("Coin_", 1000);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without needing a write, and keeps it until the
  // ROLLBACK below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  bool ran = false;
  // Failing to start is reported as false, not as an exception, and `ran` shows that the lock is
  // obtained before the change is called.
  EXPECT_FALSE(Profile::Transaction([&] {
    ran = true;
    Profile::SetInt("Coin_", 0);
  }));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(Logged(Log::Level::Error, "transaction"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(Profile::GetInt("Coin_"), 1000);
}

}  // namespace
