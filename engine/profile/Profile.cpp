#include "engine/profile/Profile.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Written into the database header so a profile is told apart from any other SQLite file.
constexpr int kApplicationId = 0x4C53504C;  // "LSPL"
constexpr int kSchemaVersion = 1;

// Floats are kept as their 32-bit pattern in ivalue, because SQLite turns NaN into NULL and stores
// whole-number REALs as integers, which would read -0.0 back as +0.0. fvalue holds the same float
// as a REAL only so the file stays readable with the sqlite3 shell; nothing reads it back.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE profile("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  ivalue INTEGER,"
    "  fvalue REAL,"
    "  svalue TEXT);"
    "PRAGMA application_id = 1280528460;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1280528460, "kCreateSchema spells the application id out");

constexpr const char* kSelectOne = "SELECT type, ivalue, svalue FROM profile WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, type, ivalue, svalue FROM profile ORDER BY key";
// Changes whenever another connection (another copy of the game, the sqlite3 shell) commits.
constexpr const char* kDataVersion = "PRAGMA data_version";
constexpr const char* kUpsert =
    "INSERT INTO profile(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
    "fvalue = excluded.fvalue, svalue = excluded.svalue";

const char* TypeName(Profile::Type type) {
  switch (type) {
    case Profile::Type::Int:
      return "int";
    case Profile::Type::Float:
      return "float";
    case Profile::Type::String:
      return "string";
  }
  return "unknown";
}

// One decoded row. A row whose type or value makes no sense (a hand-edited file) decodes to
// nothing.
struct Value {
  Profile::Type type = Profile::Type::Int;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

// Whether writing `b` over `a` would store nothing new. Floats compare by their bits, as they
// are stored, so -0.0 over 0.0 (or a NaN over another NaN) is still written.
bool SameValue(const Value& a, const Value& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case Profile::Type::Int:
      return a.intValue == b.intValue;
    case Profile::Type::Float:
      return std::bit_cast<uint32_t>(a.floatValue) == std::bit_cast<uint32_t>(b.floatValue);
    case Profile::Type::String:
      return a.stringValue == b.stringValue;
  }
  return false;
}

std::optional<Value> DecodeRow(sqlite3_stmt* stmt, int typeColumn) {
  const int ivalue = typeColumn + 1;
  const int svalue = typeColumn + 2;
  Value v;
  const sqlite3_int64 raw = sqlite3_column_int64(stmt, ivalue);
  switch (sqlite3_column_int(stmt, typeColumn)) {
    case static_cast<int>(Profile::Type::Int):
      if (sqlite3_column_type(stmt, ivalue) != SQLITE_INTEGER || raw < INT32_MIN || raw > INT32_MAX)
        return std::nullopt;
      v.type = Profile::Type::Int;
      v.intValue = static_cast<int>(raw);
      return v;
    case static_cast<int>(Profile::Type::Float):
      if (sqlite3_column_type(stmt, ivalue) != SQLITE_INTEGER || raw < 0 || raw > UINT32_MAX)
        return std::nullopt;
      v.type = Profile::Type::Float;
      v.floatValue = std::bit_cast<float>(static_cast<uint32_t>(raw));
      return v;
    case static_cast<int>(Profile::Type::String): {
      if (sqlite3_column_type(stmt, svalue) != SQLITE_TEXT) return std::nullopt;
      v.type = Profile::Type::String;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, svalue));
      v.stringValue.assign(text, static_cast<size_t>(sqlite3_column_bytes(stmt, svalue)));
      return v;
    }
    default:
      return std::nullopt;
  }
}

// How an attempt to open a file went. Only NotAProfile justifies moving the file aside: a locked
// or unreadable file may be a perfectly good profile that must not be touched.
enum class Outcome { Ok, NotAProfile, Failed };

struct Attempt {
  Outcome outcome = Outcome::Ok;
  std::string reason;
};

Outcome Classify(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::NotAProfile
                                                               : Outcome::Failed;
}

class Store {
 public:
  ~Store() { CloseDb(); }

  // Recursive so that the reads and writes of a transaction's change can take it again.
  std::recursive_mutex mutex;

  bool FileBacked() const { return fileBacked_; }

  Attempt OpenFile(const std::string& path) {
    CloseDb();
    // Until the file is known to be ours nothing may change it: it is moved aside as it was
    // found, with any write-ahead log still beside it, so no checkpoint on close and no journal
    // mode switch before every check has passed.
    Attempt attempt = OpenDb(path);
    if (attempt.outcome == Outcome::Ok) {
      sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      attempt = CheckProfile(path);
    }
    if (attempt.outcome == Outcome::Ok) attempt = Prepare();
    if (attempt.outcome == Outcome::Ok) attempt = Configure();
    if (attempt.outcome != Outcome::Ok) {
      CloseDb();
      return attempt;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    fileBacked_ = true;
    return attempt;
  }

  void CloseDb() {
    cache_.clear();
    changedInTransaction_.clear();
    for (sqlite3_stmt** stmt : {&selectOne_, &selectAll_, &upsert_, &dataVersion_}) {
      sqlite3_finalize(*stmt);
      *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);  // rolls back a transaction still open
    db_ = nullptr;
    fileBacked_ = false;
    if (depth_ > 0) failed_ = true;
  }

  // The connection every operation uses; falls back to a fresh in-memory profile when no file is
  // open. Null only if even that failed (out of memory), and callers then answer defaults.
  sqlite3* Db() {
    if (!db_) OpenMemory();
    return db_;
  }

  // The value under `key`, from memory once it has been read or written: the game asks for some
  // keys at every sound cue, and a query each time was a good part of a headless ride.
  std::optional<Value> Lookup(const std::string& key) {
    if (!Db()) return std::nullopt;
    if (const auto known = cache_.find(key); known != cache_.end()) return known->second;
    sqlite3_stmt* stmt = selectOne_;
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    std::optional<Value> found;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      found = DecodeRow(stmt, 0);
      if (!found) Log::Warn("profile key '{}' holds a damaged value; answering the default", key);
      cache_.emplace(key, found);
    } else if (rc == SQLITE_DONE) {
      cache_.emplace(key, std::nullopt);
    } else {
      Log::Error("cannot read profile key '{}': {}", key, sqlite3_errmsg(db_));
      // A change computed from a default that stands in for an unreadable value must not land.
      if (depth_ > 0) failed_ = true;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return found;
  }

  void Save(const std::string& key, const Value& value) {
    if (!Db()) return;
    // What is remembered is compared with the value, so it must still be what the file holds.
    if (depth_ == 0) ForgetOthersChanges();
    if (depth_ > 0 && (failed_ || sqlite3_get_autocommit(db_))) {
      // The transaction already failed, or SQLite rolled it back on an error (disk full, I/O):
      // a write now would land on its own, half a change.
      failed_ = true;
      Log::Error("profile key '{}' not saved: its transaction has failed", key);
      return;
    }
    if (auto previous = Lookup(key); previous && previous->type != value.type) {
      Log::Debug("profile key '{}' changes from {} to {}", key, TypeName(previous->type),
                 TypeName(value.type));
    } else if (previous && SameValue(*previous, value)) {
      // Already in the file (or in this transaction): a commit would only cost a disk sync.
      return;
    }
    sqlite3_stmt* stmt = upsert_;
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(stmt, 2, static_cast<int>(value.type));
    switch (value.type) {
      case Profile::Type::Int:
        sqlite3_bind_int64(stmt, 3, value.intValue);
        break;
      case Profile::Type::Float:
        sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(value.floatValue));
        sqlite3_bind_double(stmt, 4, value.floatValue);
        break;
      case Profile::Type::String:
        sqlite3_bind_text64(stmt, 5, value.stringValue.data(), value.stringValue.size(),
                            SQLITE_STATIC, SQLITE_UTF8);
        break;
    }
    // A single statement outside BEGIN is its own transaction: with synchronous=FULL the
    // commit is on disk by the time step returns.
    if (depth_ > 0) changedInTransaction_.push_back(key);
    if (sqlite3_step(stmt) == SQLITE_DONE) {
      cache_.insert_or_assign(key, value);
    } else {
      Log::Error("cannot save profile key '{}': {}", key, sqlite3_errmsg(db_));
      cache_.erase(key);  // read again from the file, whatever it now holds
      if (depth_ > 0) failed_ = true;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }

  // Opens the outermost transaction; inner ones only count. False when it could not begin.
  bool Begin() {
    if (!Db()) return false;
    if (depth_++ > 0) return true;
    failed_ = false;
    // IMMEDIATE takes the write lock now, so what the change reads cannot be changed under it by
    // another copy of the game before it writes.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      Log::Error("cannot start a profile transaction: {}", sqlite3_errmsg(db_));
      depth_ = 0;
      return false;
    }
    // Holding the write lock: what the change reads is the file as it is now.
    ForgetOthersChanges();
    return true;
  }

  // Ends one level; the outermost commits, or rolls back when `ok` is false or anything inside
  // failed. Answers whether the change landed (inner levels: whether it may still land).
  bool End(bool ok) {
    if (!ok) failed_ = true;
    if (--depth_ > 0) return !failed_;
    const bool open = db_ && !sqlite3_get_autocommit(db_);
    if (!open) {
      Log::Error("profile transaction was lost before its commit; nothing of it was saved");
      ForgetTransactionWrites();
      return false;
    }
    if (!failed_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
      changedInTransaction_.clear();
      return true;
    }
    if (!failed_) Log::Error("cannot commit a profile transaction: {}", sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    ForgetTransactionWrites();
    Log::Warn("profile transaction rolled back; the profile is as it was before it");
    return false;
  }

  std::vector<Profile::Entry> All() {
    std::vector<Profile::Entry> entries;
    if (!Db()) return entries;
    sqlite3_stmt* stmt = selectAll_;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      Profile::Entry entry;
      entry.key.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
      std::optional<Value> value = DecodeRow(stmt, 1);
      if (!value) {
        Log::Warn("profile key '{}' holds a damaged value; left out of the listing", entry.key);
        continue;
      }
      entry.type = value->type;
      entry.intValue = value->intValue;
      entry.floatValue = value->floatValue;
      entry.stringValue = std::move(value->stringValue);
      entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) Log::Error("cannot list the profile: {}", sqlite3_errmsg(db_));
    sqlite3_reset(stmt);
    return entries;
  }

 private:
  Attempt Fail(Outcome outcome, std::string reason) { return {outcome, std::move(reason)}; }

  Attempt FailWith(int rc, const char* what) {
    return Fail(Classify(rc), std::string(what) + ": " + sqlite3_errmsg(db_));
  }

  Attempt OpenDb(const std::string& path) {
    const int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return FailWith(rc, "cannot open");
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game holding the file briefly should not make this one give up.
    sqlite3_busy_timeout(db_, 2000);
    if (sqlite3_db_readonly(db_, "main") == 1) return Fail(Outcome::Failed, "file is read-only");
    return {};
  }

  // Runs a statement that answers one value in its first row.
  int QueryInt(const char* sql, int& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW) {
        out = sqlite3_column_int(stmt, 0);
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(stmt);
    return rc;
  }

  // The whole check, every page and every row: a profile is small, so this costs a few
  // milliseconds at start-up, and a damaged file is caught here instead of failing a read later.
  Attempt IntegrityCheck(const std::string& path) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return FailWith(rc, "cannot read");
    }
    rc = sqlite3_step(stmt);
    std::string verdict;
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      verdict = text ? text : "";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return FailWith(rc, "cannot check");
    if (verdict != "ok") return Fail(Outcome::NotAProfile, "integrity check failed: " + verdict);

    // SQLite only ever writes and truncates the file in whole pages. A file cut inside a page
    // reads its missing tail as zeros, which the check above cannot always tell from free space.
    int pageSize = 0;
    if (QueryInt("PRAGMA page_size", pageSize) != SQLITE_OK || pageSize <= 0)
      return FailWith(SQLITE_CORRUPT, "cannot read the page size");
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size % static_cast<std::uintmax_t>(pageSize) != 0) {
      return Fail(Outcome::NotAProfile, "file of " + std::to_string(size) +
                                            " bytes is not made of whole " +
                                            std::to_string(pageSize) + "-byte pages (cut short?)");
    }
    return {};
  }

  Attempt CheckProfile(const std::string& path) {
    if (Attempt check = IntegrityCheck(path); check.outcome != Outcome::Ok) return check;
    int applicationId = 0;
    int version = 0;
    int objects = 0;
    int rc = QueryInt("PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = QueryInt("PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryInt("SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return FailWith(rc, "cannot read the header");

    // An empty database is a profile that was never written, e.g. created just before a crash.
    if (applicationId == 0 && version == 0 && objects == 0) return CreateSchema();
    if (applicationId != kApplicationId)
      return Fail(Outcome::NotAProfile, "not a profile database");
    if (version != kSchemaVersion) {
      return Fail(Outcome::NotAProfile, "unknown profile version " + std::to_string(version));
    }
    return {};
  }

  Attempt CreateSchema() {
    const int rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      Attempt failed = FailWith(rc, "cannot create the profile");
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return failed;
    }
    return {};
  }

  Attempt Configure() {
    // WAL with FULL sync: each commit is synced before it returns, and a crash mid-write leaves
    // the previous state intact.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &stmt, nullptr);
    std::string mode;
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      mode = text ? text : "";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return FailWith(rc, "cannot set the journal mode");
    if (mode != "wal") {
      // Still safe (rollback journal with full sync), only slower.
      Log::Warn("profile: write-ahead log unavailable, using journal mode '{}'", mode);
    }
    rc = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FailWith(rc, "cannot set synchronous mode");
    return {};
  }

  Attempt Prepare() {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {{kSelectOne, &selectOne_},
                                                                 {kSelectAll, &selectAll_},
                                                                 {kUpsert, &upsert_},
                                                                 {kDataVersion, &dataVersion_}};
    for (const auto& [sql, stmt] : statements) {
      const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
      if (rc == SQLITE_OK) continue;
      // Our markers but not our table: the file is not a usable profile.
      if ((rc & 0xff) == SQLITE_ERROR)
        return FailWith(SQLITE_CORRUPT, "profile table is malformed");
      return FailWith(rc, "cannot prepare");
    }
    return {};
  }

  // Another connection committed since this one last looked: everything remembered may be old.
  void ForgetOthersChanges() {
    if (!dataVersion_) return;
    int version = seenDataVersion_;
    if (sqlite3_step(dataVersion_) == SQLITE_ROW) version = sqlite3_column_int(dataVersion_, 0);
    sqlite3_reset(dataVersion_);
    if (version != seenDataVersion_) cache_.clear();
    seenDataVersion_ = version;
  }

  // A transaction that did not land: its keys are read again from the file, which holds the
  // values from before it.
  void ForgetTransactionWrites() {
    for (const std::string& key : changedInTransaction_) cache_.erase(key);
    changedInTransaction_.clear();
  }

  void OpenMemory() {
    CloseDb();
    Attempt attempt = OpenDb(":memory:");
    if (attempt.outcome == Outcome::Ok) attempt = CreateSchema();
    if (attempt.outcome == Outcome::Ok) attempt = Prepare();
    if (attempt.outcome != Outcome::Ok) {
      Log::Error("cannot start an in-memory profile: {}", attempt.reason);
      CloseDb();
    }
  }

  sqlite3* db_ = nullptr;
  int depth_ = 0;        // nesting of Transaction calls now running
  bool failed_ = false;  // something in the running transaction failed: it must not commit
  sqlite3_stmt* selectOne_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* dataVersion_ = nullptr;
  bool fileBacked_ = false;
  // Every key read or written since the file was opened, as the file holds it (nothing: no
  // usable value). Reads answer from here; writes go to the file first, then here.
  std::unordered_map<std::string, std::optional<Value>> cache_;
  int seenDataVersion_ = -1;  // PRAGMA data_version when last looked at
  // Keys the running transaction wrote, forgotten if it does not land.
  std::vector<std::string> changedInTransaction_;
};

Store& GetStore() {
  static Store store;
  return store;
}

std::string UtcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames the file (and any journal beside it, which SQLite would otherwise replay into the fresh
// profile) to "<file>.corrupt-<timestamp>", keeping it for inspection. Answers the new name, or
// nothing when the file could not be moved.
std::optional<std::string> MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::string aside = path + ".corrupt-" + UtcTimestamp();
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) {
    aside = path + ".corrupt-" + UtcTimestamp() + "-" + std::to_string(n);
  }
  fs::rename(path, aside, ec);
  if (ec) {
    Log::Error("cannot move the damaged profile '{}' aside: {}", path, ec.message());
    return std::nullopt;
  }
  for (const char* sidecar : {"-wal", "-shm", "-journal"}) {
    if (fs::exists(path + sidecar, ec)) fs::rename(path + sidecar, aside + sidecar, ec);
  }
  return aside;
}

}  // namespace

bool Profile::Open(const std::string& filePath) {
  Store& store = GetStore();
  std::lock_guard lock(store.mutex);
  store.CloseDb();
  if (filePath.empty()) {
    Log::Error("no profile file given; keeping the profile in memory");
    return false;
  }

  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);

  Attempt attempt = store.OpenFile(filePath);
  if (attempt.outcome == Outcome::NotAProfile) {
    const std::optional<std::string> aside = MoveAside(filePath);
    if (!aside) {
      Log::Error("profile '{}' is unusable ({}); keeping the profile in memory", filePath,
                 attempt.reason);
      return false;
    }
    Log::Warn("profile '{}' is unusable ({}); moved it to '{}' and started a fresh profile",
              filePath, attempt.reason, *aside);
    attempt = store.OpenFile(filePath);
  }
  if (attempt.outcome != Outcome::Ok) {
    Log::Error("cannot open profile '{}' ({}); keeping the profile in memory", filePath,
               attempt.reason);
    return false;
  }
  Log::Info("profile opened: {}", filePath);
  return true;
}

void Profile::Close() {
  Store& store = GetStore();
  std::lock_guard lock(store.mutex);
  store.CloseDb();
}

bool Profile::IsOpen() {
  Store& store = GetStore();
  std::lock_guard lock(store.mutex);
  return store.FileBacked();
}

namespace {

// The stored value when it has the wanted type; otherwise nothing, with a debug line for a key
// that exists under another type (usually a typo'd key shared by two features).
std::optional<Value> ReadValue(const std::string& key, Profile::Type wanted) {
  std::optional<Value> value;
  {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    value = store.Lookup(key);
  }
  if (value && value->type != wanted) {
    Log::Debug("profile key '{}' holds a {} but was read as {}; answering the default", key,
               TypeName(value->type), TypeName(wanted));
    return std::nullopt;
  }
  return value;
}

void WriteValue(const std::string& key, const Value& value) {
  Store& store = GetStore();
  std::lock_guard lock(store.mutex);
  store.Save(key, value);
}

}  // namespace

int Profile::GetInt(const std::string& key, int def) {
  const std::optional<Value> value = ReadValue(key, Type::Int);
  return value ? value->intValue : def;
}

float Profile::GetFloat(const std::string& key, float def) {
  const std::optional<Value> value = ReadValue(key, Type::Float);
  return value ? value->floatValue : def;
}

std::string Profile::GetString(const std::string& key, const std::string& def) {
  std::optional<Value> value = ReadValue(key, Type::String);
  return value ? std::move(value->stringValue) : def;
}

void Profile::SetInt(const std::string& key, int value) {
  Value v;
  v.type = Type::Int;
  v.intValue = value;
  WriteValue(key, v);
}

void Profile::SetFloat(const std::string& key, float value) {
  Value v;
  v.type = Type::Float;
  v.floatValue = value;
  WriteValue(key, v);
}

void Profile::SetString(const std::string& key, const std::string& value) {
  Value v;
  v.type = Type::String;
  v.stringValue = value;
  WriteValue(key, v);
}

std::vector<Profile::Entry> Profile::All() {
  Store& store = GetStore();
  std::lock_guard lock(store.mutex);
  return store.All();
}

void Profile::Checkpoint() {
  Store& store = GetStore();
  std::lock_guard lock(store.mutex);
  sqlite3* db = store.FileBacked() ? store.Db() : nullptr;
  // Inside a transaction the log holds what is not committed yet: that waits for the next pause.
  if (!db || !sqlite3_get_autocommit(db)) return;
  // Passive: it copies what it can without waiting for another copy of the game that may be
  // reading the file (a scene load must not stall on it); alone, that is everything.
  const int rc =
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    Log::Warn(
        "profile: the write-ahead log could not be moved into the file ({}); it stays in "
        "the log",
        sqlite3_errmsg(db));
}

bool Profile::Transaction(const std::function<void()>& change) {
  Store& store = GetStore();
  std::lock_guard lock(store.mutex);
  if (!store.Begin()) return false;
  try {
    change();
  } catch (...) {
    store.End(false);
    throw;
  }
  return store.End(true);
}

}  // namespace engine
