#include "platform/services/Settings.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/data/DataReader.h"
#include "platform/system/UserFolders.h"

namespace platform {

namespace {

Settings& CurrentStore() {
  static Settings settings;
  return settings;
}

using engine::DataReader;

// A number of seconds or an amount: finite and not negative.
template <class T>
void Amount(const DataReader& r, const char* name, T& out) {
  // Read into a local first, so `out` keeps its value on either early return: -2 for
  // loadDelaySeconds warns and leaves 2.0, while 0 is accepted.
  double d = 0.0;
  if (!r.Read(name, d)) return;
  if (d < 0.0) {
    r.Warn(name, fmt::format("must not be negative; keeping {}", out));
    return;
  }
  out = static_cast<T>(d);
}

void ReadAdverts(const DataReader& r, AdvertSettings& a) {
  r.Read("applicationId", a.applicationId);
  r.Read("rewardedUnitId", a.rewardedUnitId);
  Amount(r, "loadDelaySeconds", a.loadDelaySeconds);
  r.Read("loadFails", a.loadFails);
  r.Read("failureMessage", a.failureMessage);
  Amount(r, "videoSeconds", a.videoSeconds);
  Amount(r, "rewardAmount", a.rewardAmount);
  r.Read("rewardType", a.rewardType);
}

// Identifiers by name: every member a string.
void ReadIds(const DataReader& r, std::map<std::string, std::string>& out) {
  // Names are not checked here. A value that is no string adds no entry, so the game's own
  // identifier stands for that name.
  for (const std::string& key : r.Keys()) {
    std::string value;
    if (r.Read(key.c_str(), value)) out[key] = value;
  }
}

void ReadGameServices(const DataReader& r, GameServicesSettings& g) {
  r.Read("signInFails", g.signInFails);
  Amount(r, "signInDelaySeconds", g.signInDelaySeconds);
  r.Read("playerName", g.playerName);
  ReadIds(r.Object("ids"), g.ids);
}

void ReadTester(const DataReader& r, TesterSettings& t) {
  r.ReadChoice("openScreen", t.openScreen, {"advert", "leaderboards", "achievements"});
}

}  // namespace

const Settings& Settings::Current() { return CurrentStore(); }

// Assigns into the same object: a reference from Current stays valid and shows the new values, but
// pointers into its strings or map may not survive.
void Settings::SetCurrent(const Settings& settings) { CurrentStore() = settings; }

namespace {

// False when the text as a whole could not be used (then `s` keeps every default).
bool ParseInto(const std::string& text, const std::string& origin, Settings& s) {
  const DataReader r = DataReader::FromText(text, "settings " + origin);
  if (!r.ok()) {
    engine::Log::Error("settings {}: cannot be read; using the default settings", origin);
    return false;
  }
  ReadAdverts(r.Object("adverts"), s.adverts);
  ReadGameServices(r.Object("gameServices"), s.gameServices);
  r.Read("connectivityCheckUrl", s.connectivityCheckUrl);
  r.Read("storePageUrl", s.storePageUrl);
  r.Read("developerPageUrl", s.developerPageUrl);
  ReadTester(r.Object("tester"), s.tester);
  r.Finish();
  // True even if single values were turned down and kept their defaults.
  return true;
}

}  // namespace

Settings Settings::Parse(const std::string& text, const std::string& origin) {
  Settings s;
  ParseInto(text, origin, s);
  return s;
}

Settings Settings::Load(const std::string& path, bool mustExist) {
  std::error_code ec;
  // This form of exists does not throw; a path that cannot be looked up counts as missing. The
  // empty path from DefaultPath ends here too.
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    if (mustExist)
      engine::Log::Warn("settings: no file at \"{}\"; using the default settings", path);
    else
      engine::Log::Info("settings: no file at \"{}\"; using the default settings", path);
    return Settings{};
  }
  const engine::FileRead file = engine::ReadRegularFile(path, engine::kMaxTextFileBytes);
  if (!file.ok) {
    engine::Log::Error("settings: cannot read \"{}\" ({}); using the default settings", path,
                       file.error);
    return Settings{};
  }
  Settings s;
  if (ParseInto(file.bytes, "\"" + path + "\"", s))
    engine::Log::Info("settings: read \"{}\"", path);
  return s;
}

std::string Settings::DefaultPath() {
  const std::filesystem::path folder = UserFolders::Current().settings;
  return folder.empty() ? "" : (folder / "settings.json").string();
}

}  // namespace platform
