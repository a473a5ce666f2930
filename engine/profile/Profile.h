#pragma once
// The player's persistent profile: string keys mapped to a 32-bit int, a 32-bit float or a string.
// One SQLite database file in the data folder holds it; every set is committed and synced to disk
// before it returns, so a crash or a killed app never loses a coin that was already counted. A set
// of the very value the file already holds under that type is already durable and writes nothing.
//
// Values read or written are kept in memory, so asking again (as the sound does at every cue)
// costs no query; callers still ask each time they need a value, so a change shows at once. A
// transaction that does not land forgets what it wrote. Another connection's commits (another
// copy of the game) are noticed before each write and at the start of each transaction, which
// then read the file afresh; a plain read between them may answer what this copy last saw.
//
// Each key has one type, the type it was last written with. Reading it as another type answers the
// caller's default (and logs a debug line), as does reading a key that was never written.
//
// Until Open is called the profile lives in memory, so code under test can use it freely.
// A file that is not a profile (not a database, someone else's database, or damaged) is renamed to
// "<file>.corrupt-<UTC timestamp>" beside it, a warning is logged, and a fresh profile starts.
//
// A change of several keys that belong together (banking a run, a purchase) goes through
// Transaction, so a crash or a failed write leaves either all of it or none of it in the file.
//
// All members are safe to call from any thread; a transaction keeps other threads' calls waiting
// until it ends.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Profile {
 public:
  enum class Type { Int = 1, Float = 2, String = 3 };

  struct Entry {
    std::string key;
    Type type = Type::Int;
    int intValue = 0;         // meaningful when type is Int
    float floatValue = 0.0f;  // meaningful when type is Float
    std::string stringValue;  // meaningful when type is String
  };

  // Opens the profile file, creating it and its folder when missing. True when the file is in use
  // (possibly as a fresh profile after a damaged one was moved aside); false when it cannot be
  // used at all (the path is not writable, the file is locked, it could not be moved aside), in
  // which case an error is logged and the profile carries on in memory.
  static bool Open(const std::string& filePath);

  // Closes the file. Later calls work on a new, empty in-memory profile.
  static void Close();

  // True while a profile file opened by Open is in use; false when working in memory.
  static bool IsOpen();

  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0.0f);
  static std::string GetString(const std::string& key, const std::string& def = "");

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);

  // Every key with its type and value, sorted by key (byte order), for dumping the profile.
  static std::vector<Entry> All();

  // Runs `change` as one transaction and answers whether it landed. Every Set that `change` makes
  // is committed together, synced to disk, when it returns; reads inside it see its own writes.
  // If a write fails, the commit fails or `change` throws, nothing of it lands (the exception is
  // passed on) and the profile reads as it did before. A Transaction inside another one joins it
  // and lands or fails with the outer one.
  //
  //   const bool paid = Profile::Transaction([&] {
  //     Profile::SetInt("Coin_", coins - price);
  //     Profile::SetInt("Bike_Lock_2", 1);
  //   });
  //
  // `change` should only read and write the profile and do plain arithmetic: it holds the
  // profile's lock, so waiting on another thread that uses the profile would never end.
  static bool Transaction(const std::function<void()>& change);

  // Copies what the write-ahead log holds into the profile file itself (the next commit then
  // starts the log afresh), so a committed value no longer depends on the log (whose damage SQLite
  // cannot tell from a log that ends early). Called at natural pauses: a scene load, the app going
  // to the background. Does nothing in memory or inside a transaction; a failure is logged and
  // loses nothing.
  static void Checkpoint();
};

}  // namespace engine
